#pragma once

// kv-drive-sim as a process of its own, for benchmarks that count this process's CPU time:
// the simulator's serving and pacing thread is then not counted with the program's.
#include <QProcess>
#include <QString>
#include <QStringList>

#include <chrono>
#include <string>

namespace tarvo::bench {

class SimulatorProcess {
 public:
  // A KV-300 drive sending its bytes at the pace of a `baud` line, without the simulator's
  // own link watch.
  explicit SimulatorProcess(int baud)
      : SimulatorProcess(QStringList{QStringLiteral("--model"), QStringLiteral("KV-300"),
                                     QStringLiteral("--realtime"), QStringLiteral("--baud"),
                                     QString::number(baud), QStringLiteral("--no-link")}) {}

  // kv-drive-sim started with `arguments`.
  explicit SimulatorProcess(const QStringList& arguments) {
    m_process.start(QStringLiteral(KV_DRIVE_SIM_PATH), arguments);
    // The first line of its output is where it is reached: the device path, or with
    // --listen the network address.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!m_process.canReadLine() && m_process.state() != QProcess::NotRunning &&
           std::chrono::steady_clock::now() < deadline) {
      m_process.waitForReadyRead(100);
    }
    if (m_process.canReadLine()) {
      m_device = QString::fromUtf8(m_process.readLine()).trimmed().toStdString();
    }
  }

  ~SimulatorProcess() {
    if (m_process.state() == QProcess::NotRunning) {
      return;
    }
    m_process.write("quit\n");
    m_process.closeWriteChannel();
    if (!m_process.waitForFinished(3000)) {
      m_process.kill();
      m_process.waitForFinished(3000);
    }
  }

  SimulatorProcess(const SimulatorProcess&) = delete;
  SimulatorProcess& operator=(const SimulatorProcess&) = delete;

  // Where the drive is reached (a device path, or "tcp://127.0.0.1:40123" with --listen);
  // empty when the simulator did not start.
  [[nodiscard]] const std::string& device() const { return m_device; }

 private:
  QProcess m_process;
  std::string m_device;
};

}  // namespace tarvo::bench

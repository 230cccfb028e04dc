#pragma once

// kv-drive-sim as a process of its own, for benchmarks that count this process's CPU time:
// the simulator's pacing thread is then not counted with the program's.
#include <QProcess>
#include <QString>
#include <QStringList>

#include <chrono>
#include <string>

namespace tarvo::bench {

// A KV-300 drive sending its bytes at the pace of a `baud` line, without the simulator's
// own link watch.
class SimulatorProcess {
 public:
  explicit SimulatorProcess(int baud) {
    m_process.start(
        QStringLiteral(KV_DRIVE_SIM_PATH),
        {QStringLiteral("--model"), QStringLiteral("KV-300"), QStringLiteral("--realtime"),
         QStringLiteral("--baud"), QString::number(baud), QStringLiteral("--no-link")});
    // The first line of its output is the device path.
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

  // Empty when the simulator did not start.
  [[nodiscard]] const std::string& device() const { return m_device; }

 private:
  QProcess m_process;
  std::string m_device;
};

}  // namespace tarvo::bench

#pragma once

#include <QByteArray>
#include <QPointer>
#include <QString>
#include <QTimer>

#include <chrono>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "runtime/link/serial_port.h"
#include "sim/drive_access.h"
#include "sim/drive_exchange.h"
#include "sim/simulator_options.h"

// A simulated drive wired straight into the loader's port interface, for fast and
// deterministic window tests: no pseudo-terminal, no thread. InProcessPort hands the
// bytes the bus sends to the drive's exchange at once and delivers the reply from the
// event loop, after the delays the fault rules ask for (multiplied by the drive's time
// scale, so a test can shrink them together with a shortened response wait).
namespace tarvo::sim {

class InProcessPort;

class InProcessDrive : public DriveAccess {
 public:
  // `timeScale` multiplies every delay of the fault rules (delay ms, split gaps).
  // Realtime pacing in `options` is ignored.
  explicit InProcessDrive(const SimulatorOptions& options, double timeScale = 1.0);
  // An attached port behaves as if the adapter had been pulled.
  ~InProcessDrive() override;

  // "inprocess:KV-300#3": unique per drive, the name a port opens it by.
  [[nodiscard]] const QString& deviceName() const { return m_deviceName; }
  [[nodiscard]] std::string devicePath() const { return m_deviceName.toStdString(); }
  [[nodiscard]] double timeScale() const { return m_timeScale; }

  // The adapter is pulled: an attached port closes and reports the link lost once;
  // later opens fail.
  void unplug();
  [[nodiscard]] bool pluggedIn() const { return m_pluggedIn; }
  [[nodiscard]] bool attached() const { return !m_port.isNull(); }

 protected:
  void withExchange(const std::function<void(DriveExchange&)>& action) const override;

 private:
  friend class InProcessPort;

  // The port's side: one port at a time, as a serial device opens once.
  bool attach(InProcessPort* port);
  void detach(const InProcessPort* port);
  // Bytes from the port; the replies they complete, delays already scaled.
  std::vector<ReplyShape> receive(std::span<const std::uint8_t> bytes);

  std::unique_ptr<DriveExchange> m_exchange;
  double m_timeScale;
  QString m_deviceName;
  bool m_pluggedIn = true;
  QPointer<InProcessPort> m_port;
};

class InProcessPort : public link::SerialPort {
  Q_OBJECT

 public:
  // Finds the drive a device name stands for; nullptr when there is none.
  using DriveResolver = std::function<InProcessDrive*(const QString& device)>;

  explicit InProcessPort(DriveResolver resolver, QObject* parent = nullptr);
  ~InProcessPort() override;

  bool open(const link::PortSettings& settings) override;
  void close() override;
  [[nodiscard]] bool isOpen() const override { return m_drive != nullptr; }
  [[nodiscard]] QString lastError() const override { return m_lastError; }
  [[nodiscard]] int baudRate() const override { return m_baud; }

  bool send(std::span<const std::uint8_t> bytes) override;
  [[nodiscard]] QByteArray readAll() override;
  void flushInput() override;
  void flushOutput() override;

 private:
  friend class InProcessDrive;

  // The drive went away (pulled or destroyed): close and report it from the event loop.
  void loseDrive(const QString& reason);
  // Puts the reply's chunks on the line after what is already on its way.
  void schedule(const ReplyShape& shape);
  // Moves the chunks that are due into the input and says so; waits for the next one.
  void deliverDueChunks();

  struct Chunk {
    std::chrono::steady_clock::time_point due;
    QByteArray bytes;
  };

  DriveResolver m_resolver;
  InProcessDrive* m_drive = nullptr;  // the attached drive; it detaches itself on its end
  QString m_lastError;
  int m_baud = 9600;
  QByteArray m_input;
  // Reply chunks still on the wire, in the order they arrive. Replies leave one after
  // another: the next starts when the last chunk of the one before has arrived.
  std::deque<Chunk> m_onTheWire;
  QTimer m_wire;
};

}  // namespace tarvo::sim

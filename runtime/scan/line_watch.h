#pragma once

#include <QObject>
#include <QPointer>

#include <QCoroTask>

#include <chrono>
#include <memory>
#include <optional>
#include <vector>

#include "runtime/link/drive_link.h"
#include "runtime/link/serial_port.h"
#include "runtime/scan/line_scan.h"

// A line watched from a window: the stations of a range asked once, then every drive
// found read again (its alarm and version) round after round, so that the window shows
// each drive as it is now. One transaction at a time on the one port; stop() ends the
// watch after the transaction in flight.
namespace tarvo::scan {

// The rest between two rounds of reading the drives found.
inline constexpr std::chrono::milliseconds kRefreshPause{1000};

class LineWatch : public QObject {
  Q_OBJECT

 public:
  explicit LineWatch(std::unique_ptr<link::SerialPort> port, QObject* parent = nullptr);
  ~LineWatch() override;
  LineWatch(const LineWatch&) = delete;
  LineWatch& operator=(const LineWatch&) = delete;

  // Opens the port (closing it first if open); false when it does not open.
  bool open(const link::PortSettings& settings);
  void close();
  [[nodiscard]] const link::SerialPort& port() const { return *m_port; }

  // Asks stations first..last, then keeps reading the drives found until stop(). Does
  // nothing while a watch runs.
  void start(int first, int last);
  // Asks the watch to end and completes once the transaction in flight is done.
  QCoro::Task<> stop();
  [[nodiscard]] bool running() const { return m_running; }

 Q_SIGNALS:
  // The station about to be asked (the scan's progress).
  void stationAsked(int station);
  // A drive found, or one read again (the same station): what it answered now.
  void driveSeen(const tarvo::scan::ScannedDrive& drive);
  // Every station of the range has been asked; `found` drives answered.
  void rangeDone(int found);
  // The port went away (adapter pulled, connection closed): the watch has ended.
  void portLost();
  void finished();

 private:
  link::DriveLink& talkAs(const models::ModelProfile& profile);
  static QCoro::Task<> run(QPointer<LineWatch> self, int first, int last);
  // Ends the run: reports the end once.
  void ended();
  // The port went away (the run then ends, said once); false while it is open.
  bool endIfPortLost();

  std::unique_ptr<link::SerialPort> m_port;
  std::unique_ptr<link::DriveLink> m_drive;
  std::optional<std::chrono::milliseconds> m_chosenWait;  // the port settings' reply wait
  LineScanner m_scanner;
  std::vector<ScannedDrive> m_found;
  bool m_running = false;
  bool m_stopRequested = false;
};

}  // namespace tarvo::scan

#pragma once

#include <QObject>
#include <QString>
#include <QTimer>

#include <QCoroTask>

#include <chrono>
#include <cstdint>
#include <memory>

#include "apps/loader/link_settings_choice.h"
#include "link/link_watch.h"
#include "models/model_profile.h"
#include "runtime/link/drive_link.h"
#include "runtime/link/serial_port.h"
#include "status/status_reader.h"

// The link of one loader to its drive: the port, the drive interface and the status
// reader, the link watch and the lost-link report, with the steps of connecting and
// going off-line. The main window asks the user and shows the results; everything that
// touches the link is here.
namespace tarvo::loader {

// The port settings a connection opens with. Parity is applied as picked; software flow
// control never is, because XON/XOFF would swallow those byte values inside binary
// frames.
link::PortSettings portSettingsFor(const PortChoice& choice);

// The failures of a connection that the user is told about, once per connection.
enum class LinkFailure : std::uint8_t {
  LinkLost,       // no answer (three timeouts, the link watch) or the port went away
  BadReplyLimit,  // more than six bad replies in a row: the loader went off-line
};

class LoaderSession : public QObject {
  Q_OBJECT

 public:
  // `responseWait`: how long a request waits for its reply. Tests shorten it together
  // with the simulated drive's delays; real runs use link::kResponseWait.
  LoaderSession(const models::ModelProfile& profile, std::unique_ptr<link::SerialPort> port,
                std::chrono::milliseconds responseWait, QObject* parent = nullptr);
  // Stops the status reader before the link and the port go.
  ~LoaderSession() override;

  [[nodiscard]] const models::ModelProfile& profile() const { return m_profile; }
  [[nodiscard]] link::DriveLink& drive() { return *m_drive; }
  [[nodiscard]] bool portOpen() const { return m_port->isOpen(); }
  [[nodiscard]] bool statusRunning() const { return m_statusReader.running(); }

  // From a successful connection until going off-line.
  [[nodiscard]] bool connected() const { return m_connected; }

  // Opens the port; on failure the reason is in portError() and, for the failures the
  // user can fix (permission, a device held by another program), in openFailure().
  bool openPort(const link::PortSettings& settings);
  [[nodiscard]] QString portError() const { return m_port->lastError(); }
  [[nodiscard]] link::OpenFailure openFailure() const { return m_port->lastOpenFailure(); }
  void closePort() { m_port->close(); }
  // Drops a partial reply and whatever the port holds in either direction.
  void clearLink();
  // The connection is made: the lost-link report is armed again, the status reader
  // starts, and with `watchLink` the link watch samples whether the drive answers.
  void beginOnLine(bool watchLink);

  // Pages and alarm commands take the link: the status reader ends after the
  // transaction it is in.
  QCoro::Task<> stopStatus();
  // ... and give it back: a new status reader starts, if there is a connection to read.
  void startStatus();
  // A page has the link: the link watch stops for good (it samples the status traffic).
  void stopLinkWatch() { m_linkWatchTimer.stop(); }

  // KV-300: after a P2, P7 or P8 page closes the terminal labels are renamed again.
  void pageClosed(int groupNumber) { m_statusReader.pageClosed(groupNumber); }
  // What the status reading knows of the input terminals: their states at the last
  // good read and the functions assigned to them.
  [[nodiscard]] const link::TerminalBits& lastTerminals() const {
    return m_statusReader.lastTerminals();
  }
  [[nodiscard]] const status::TerminalAssignmentState& terminalAssignments() const {
    return m_statusReader.assignments();
  }

  // Stops the status reader and the link watch, closes the port and forgets the
  // station; the next connection starts afresh.
  QCoro::Task<> goOffLine();
  // The program ends: nothing more goes on the wire and the port closes.
  void shutDown();

 Q_SIGNALS:
  void cycleCompleted(const tarvo::status::StatusCycle& cycle);
  void statusItemRead(const tarvo::status::StatusText& text);
  void powerLamp(bool on);
  // Tell the user about `failure`. Emitted once per connection for the first failure,
  // whoever noticed it; a bad-reply limit is reported after the loader has gone
  // off-line, so nothing more goes on the wire while the message is up.
  void failureToReport(tarvo::loader::LinkFailure failure);
  // The status reading has ended on a lost link: the user may connect again.
  void linkDown();
  // The bad-reply limit took the loader off-line.
  void wentOffLine();
  // A warning of the link for the user; the connection goes on.
  void warningToShow(tarvo::link::LinkWarning warning);

 private:
  void onReaderLostLink();
  void onPortLost();
  void onLinkWatchTick();
  void onBadReplyLimit();
  void reportOnce(LinkFailure failure);

  const models::ModelProfile& m_profile;
  std::unique_ptr<link::SerialPort> m_port;
  std::chrono::milliseconds m_standardResponseWait{};
  std::unique_ptr<link::DriveLink> m_drive;
  status::StatusReader m_statusReader;
  bool m_connected = false;
  bool m_failureReported = false;

  QTimer m_linkWatchTimer;
  link::LinkWatchCounter m_linkWatch;
  std::uint64_t m_bytesAtLastTick = 0;
};

}  // namespace tarvo::loader

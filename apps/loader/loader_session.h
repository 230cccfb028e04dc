#pragma once

#include <QObject>
#include <QString>

#include <QCoroTask>

#include <cstdint>

#include "apps/loader/link_settings_choice.h"
#include "link/port/com_port.h"
#include "link/port/rtu_bus.h"
#include "models/model_profile.h"
#include "status/status_reader.h"

// The link of one register-protocol loader to its drive: the port, the bus with its one
// TransactionState, and the status reader, with the steps of connecting and going
// off-line. The main window asks the user and shows the results; everything that
// touches the port is here.
namespace tarvo::loader {

// The port settings a connection opens with. Parity is applied as picked; software flow
// control never is, because XON/XOFF would swallow those byte values inside binary
// frames.
link::PortSettings portSettingsFor(const PortChoice& choice);

class LoaderSession : public QObject {
  Q_OBJECT

 public:
  explicit LoaderSession(const models::ModelProfile& profile, QObject* parent = nullptr);
  // Stops the status reader before the bus and the port go.
  ~LoaderSession() override;

  [[nodiscard]] const models::ModelProfile& profile() const { return m_profile; }
  [[nodiscard]] link::ComPort& port() { return m_port; }
  [[nodiscard]] link::RtuBus& bus() { return m_bus; }
  [[nodiscard]] status::TThread_ST_ALS_READ& statusReader() { return m_statusReader; }

  // From a successful connection until going off-line.
  [[nodiscard]] bool connected() const { return m_connected; }

  // Opens the port; on failure the reason is in port().lastError().
  bool openPort(const link::PortSettings& settings);
  // Drops a partial reply and whatever the port holds in either direction.
  void clearLink();
  // The station the user picked: later requests go to it.
  void useStation(std::uint8_t station);
  // One drive on the line: asks it for its address (the one-byte query, sent twice).
  // True when it answered; the bus then addresses that station.
  QCoro::Task<bool> findStation();
  // The connection is made: clears the lost-link state and starts the status reader.
  void beginOnLine();

  // Pages and alarm commands take the bus: the status reader ends after the
  // transaction it is in.
  QCoro::Task<> stopStatus();
  // ... and give it back: a new status reader starts, if there is a connection to read.
  void startStatus();

  // Stops the status reader, closes the port and forgets the station; the next
  // connection starts afresh.
  QCoro::Task<> goOffLine();
  // The lost link has been reported: the counters start again, the port is flushed.
  void acknowledgeLinkLoss();

 Q_SIGNALS:
  void cycleCompleted(const tarvo::status::StatusCycle& cycle);
  void powerLamp(bool on);
  // Three timeouts in a row ended the status reader.
  void linkLost();
  // Too many bad replies in a row.
  void errorLimitReached();
  // The port itself failed and was closed (adapter pulled, other end gone).
  void portLost();

 private:
  const models::ModelProfile& m_profile;
  link::ComPort m_port;
  link::RtuBus m_bus;
  status::TThread_ST_ALS_READ m_statusReader;
  bool m_connected = false;
};

}  // namespace tarvo::loader

#include "apps/loader/loader_session.h"

#include "link/port/run_and_wait.h"

namespace tarvo::loader {
namespace {

QSerialPort::Parity qtParity(models::Parity parity) {
  switch (parity) {
    case models::Parity::Even:
      return QSerialPort::EvenParity;
    case models::Parity::Mark:
      return QSerialPort::MarkParity;
    case models::Parity::Odd:
      return QSerialPort::OddParity;
    case models::Parity::Space:
      return QSerialPort::SpaceParity;
    case models::Parity::None:
      break;
  }
  return QSerialPort::NoParity;
}

}  // namespace

link::PortSettings portSettingsFor(const PortChoice& choice) {
  link::PortSettings settings;
  settings.device = choice.devicePath.empty()
                        ? link::deviceForPortNumber(choice.settings.portNumber)
                        : QString::fromStdString(choice.devicePath);
  settings.baud = static_cast<int>(choice.settings.baudRate);
  settings.dataBits = choice.settings.dataBits;
  settings.stopBits = choice.settings.stopBits;
  settings.parity = qtParity(choice.settings.parity);
  settings.flow = QSerialPort::NoFlowControl;
  return settings;
}

LoaderSession::LoaderSession(const models::ModelProfile& profile, QObject* parent)
    : QObject(parent),
      m_profile(profile),
      m_bus(*profile.link.rtuRegisters, m_port),
      m_statusReader(profile, m_bus) {
  connect(&m_statusReader, &status::TThread_ST_ALS_READ::cycleCompleted, this,
          &LoaderSession::cycleCompleted);
  connect(&m_statusReader, &status::TThread_ST_ALS_READ::powerLamp, this,
          &LoaderSession::powerLamp);
  // Reports leave the reader's loop before the window shows a message about them.
  connect(&m_statusReader, &status::TThread_ST_ALS_READ::linkLost, this, &LoaderSession::linkLost,
          Qt::QueuedConnection);
  connect(&m_bus, &link::RtuBus::errorLimitReached, this, &LoaderSession::errorLimitReached);
  connect(&m_port, &link::ComPort::portLost, this, &LoaderSession::portLost, Qt::QueuedConnection);
}

LoaderSession::~LoaderSession() {
  if (m_statusReader.running()) {
    link::runAndWait(m_statusReader.stop());
  }
}

bool LoaderSession::openPort(const link::PortSettings& settings) {
  return m_port.open(settings);
}

void LoaderSession::clearLink() {
  m_bus.state().ReplyText.clear();
  m_port.flushInput();
  m_port.flushOutput();
}

void LoaderSession::useStation(std::uint8_t station) {
  m_bus.state().StationQueryPending = false;
  m_bus.state().StationAddress = station;
}

QCoro::Task<bool> LoaderSession::findStation() {
  QPointer<LoaderSession> self(this);
  bool found = false;
  for (int attempt = 0; attempt < models::kStationQueryAttempts && !found; ++attempt) {
    found = co_await m_bus.queryStation(m_profile.link.station.stationQueryByte);
    if (!self) {
      co_return false;
    }
  }
  co_return found;
}

void LoaderSession::beginOnLine() {
  m_bus.state().LinkLost = false;
  m_bus.state().TimeoutCount = 0;
  m_connected = true;
  m_statusReader.restartLabelRefresh();
  m_statusReader.start();
}

QCoro::Task<> LoaderSession::stopStatus() {
  return m_statusReader.stop();
}

void LoaderSession::startStatus() {
  // Off-line, or the port failed under a page: there is nothing to read from.
  if (m_connected && m_port.isOpen()) {
    m_statusReader.start();
  }
}

QCoro::Task<> LoaderSession::goOffLine() {
  QPointer<LoaderSession> self(this);
  if (m_connected) {
    co_await m_statusReader.stop();
    if (!self) {
      co_return;
    }
    m_connected = false;
  }
  m_port.close();
  m_bus.state().StationQueryPending = true;
}

void LoaderSession::acknowledgeLinkLoss() {
  m_bus.state().TimeoutCount = 0;
  m_bus.state().LinkLost = false;
  m_port.flushInput();
  m_port.flushOutput();
}

}  // namespace tarvo::loader

#include "apps/loader/loader_session.h"

#include <QPointer>

#include "link/station_address.h"
#include "runtime/drivelinks/make_drive_link.h"
#include "runtime/link/com_port.h"
#include "runtime/link/run_and_wait.h"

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
  settings.responseWaitMs = choice.responseWaitMs;
  return settings;
}

LoaderSession::LoaderSession(const models::ModelProfile& profile,
                             std::unique_ptr<link::SerialPort> port,
                             std::chrono::milliseconds responseWait, QObject* parent)
    : QObject(parent),
      m_profile(profile),
      m_port(std::move(port)),
      m_drive(link::makeDriveLink(profile, *m_port)),
      m_statusReader(profile, *m_drive),
      m_linkWatch(profile.link.linkWatch.decisionTicks, profile.link.linkWatch.emptyTicksForLoss) {
  m_drive->setResponseWait(responseWait);
  m_standardResponseWait = responseWait;
  connect(&m_statusReader, &status::StatusReader::cycleCompleted, this,
          &LoaderSession::cycleCompleted);
  connect(&m_statusReader, &status::StatusReader::powerLamp, this, &LoaderSession::powerLamp);
  connect(&m_statusReader, &status::StatusReader::itemRead, this, &LoaderSession::statusItemRead);
  // Reports leave the reader's loop before the window shows a message about them.
  connect(&m_statusReader, &status::StatusReader::linkLost, this, &LoaderSession::onReaderLostLink,
          Qt::QueuedConnection);
  connect(m_drive.get(), &link::DriveLink::errorLimitReached, this,
          &LoaderSession::onBadReplyLimit);
  connect(m_drive.get(), &link::DriveLink::linkWarning, this, &LoaderSession::warningToShow);
  connect(m_port.get(), &link::SerialPort::portLost, this, &LoaderSession::onPortLost,
          Qt::QueuedConnection);

  const models::LinkWatch& watch = profile.link.linkWatch;
  if (watch.available) {
    m_linkWatchTimer.setObjectName(
        QString::fromUtf8(watch.timerName.data(), static_cast<qsizetype>(watch.timerName.size())));
    m_linkWatchTimer.setInterval(watch.interval);
    connect(&m_linkWatchTimer, &QTimer::timeout, this, &LoaderSession::onLinkWatchTick);
  }
}

LoaderSession::~LoaderSession() {
  m_linkWatchTimer.stop();
  if (m_statusReader.running()) {
    link::runAndWait(m_statusReader.stop());
  }
}

bool LoaderSession::openPort(const link::PortSettings& settings) {
  // A wait the user chose for this port replaces the standard one (and a network's
  // allowance, which the port then leaves out).
  m_drive->setResponseWait(settings.responseWaitMs > 0
                               ? std::chrono::milliseconds(settings.responseWaitMs)
                               : m_standardResponseWait);
  return m_port->open(settings);
}

void LoaderSession::clearLink() {
  m_drive->clearLink();
}

void LoaderSession::beginOnLine(bool watchLink) {
  m_drive->clearLinkLoss();
  m_connected = true;
  m_failureReported = false;
  m_statusReader.restartLabelRefresh();
  m_statusReader.start();
  if (watchLink && m_profile.link.linkWatch.available) {
    m_linkWatch.restart();
    m_bytesAtLastTick = m_drive->lineActivity().bytesReceived;
    m_linkWatchTimer.start();
  }
}

QCoro::Task<> LoaderSession::stopStatus() {
  return m_statusReader.stop();
}

void LoaderSession::startStatus() {
  // Off-line, or the port failed under a page: there is nothing to read from.
  if (m_connected && m_port->isOpen()) {
    m_statusReader.start();
  }
}

QCoro::Task<> LoaderSession::goOffLine() {
  QPointer<LoaderSession> self(this);
  m_linkWatchTimer.stop();
  if (m_connected) {
    co_await m_statusReader.stop();
    if (!self) {
      co_return;
    }
    m_connected = false;
  }
  m_port->close();
}

void LoaderSession::shutDown() {
  m_linkWatchTimer.stop();
  if (m_connected) {
    link::runAndWait(m_statusReader.stop());
  }
  m_port->close();
}

void LoaderSession::reportOnce(LinkFailure failure) {
  if (!m_failureReported) {
    m_failureReported = true;
    Q_EMIT failureToReport(failure);
  }
}

void LoaderSession::onBadReplyLimit() {
  // Only a connection's first failure counts: limits reached while going off-line (the
  // reader finishes its transaction first) or after it are not news.
  if (!m_connected || m_failureReported) {
    return;
  }
  m_failureReported = true;
  // Off-line first, then the message: a modal message box runs an event loop, and a
  // reader left polling inside it would pile up limit after limit.
  link::runAndWait(goOffLine());
  Q_EMIT wentOffLine();
  Q_EMIT failureToReport(LinkFailure::BadReplyLimit);
}

void LoaderSession::onReaderLostLink() {
  m_linkWatchTimer.stop();
  reportOnce(LinkFailure::LinkLost);
  // The loss has been reported: the count starts again and what is left on the line goes.
  m_drive->clearLinkLoss();
  m_drive->clearLink();
  Q_EMIT linkDown();
}

void LoaderSession::onPortLost() {
  if (!m_connected) {
    return;
  }
  // The port closed itself: no reply can come, so the status reader is ended here
  // rather than left to count timeouts.
  link::runAndWait(m_statusReader.stop());
  onReaderLostLink();
}

void LoaderSession::onLinkWatchTick() {
  if (m_drive->linkLost()) {
    m_linkWatchTimer.stop();
    return;
  }
  // A tick is silent when no reply byte arrived since the previous one. (Whether a reply
  // happens to be half received at the tick says little: on a fast link complete
  // replies leave nothing behind, and a healthy drive would look dead.)
  const link::LineActivity activity = m_drive->lineActivity();
  const bool silent = activity.bytesReceived == m_bytesAtLastTick && !activity.replyInProgress;
  m_bytesAtLastTick = activity.bytesReceived;
  switch (m_linkWatch.tick(silent)) {
    case link::LinkWatchVerdict::LinkLost:
      m_linkWatchTimer.stop();
      // The status reader ends at its next cycle and reports the link down.
      m_drive->markLinkLost();
      reportOnce(LinkFailure::LinkLost);
      break;
    case link::LinkWatchVerdict::LinkAlive:
      m_linkWatchTimer.stop();
      break;
    case link::LinkWatchVerdict::KeepWatching:
      break;
  }
}

}  // namespace tarvo::loader

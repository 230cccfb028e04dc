/*
 * Connects a simulated drive to a port object in the same process. InProcessPort::open resolves a
 * device name to an InProcessDrive and attaches to it, send() feeds the bytes through the drive's
 * exchange, and each reply comes back as timed chunks queued in m_onTheWire. A single-shot timer
 * moves those chunks into the input buffer. The drive holds the port through a QPointer and the
 * port holds the drive through a raw pointer. Whichever side ends first cuts both: the drive
 * through loseDrive, the port through detach in close.
 */
#include "runtime/sim/in_process_drive.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <utility>

namespace tarvo::sim {
namespace {

using Clock = std::chrono::steady_clock;

// What open() reports for a device that is not there, in the words of the system's own
// serial ports, so a window shows the same message as with a missing adapter.
const QString kNoSuchDevice = QStringLiteral("No such file or directory");
const QString kDeviceBusy = QStringLiteral("Device or resource busy");
const QString kAdapterPulled = QStringLiteral("The serial adapter was removed");
const QString kDriveGone = QStringLiteral("The simulated drive was shut down");

// The counter is shared by all models, so the third drive made in the process ends in "#3"
// whatever its model, and two drives of one model never share a name.
QString uniqueDeviceName(models::Model model) {
  static std::atomic<int> drivesMade{0};
  const std::string_view name = models::modelName(model);
  return QStringLiteral("inprocess:%1#%2")
      .arg(QString::fromLatin1(name.data(), static_cast<qsizetype>(name.size())))
      .arg(++drivesMade);
}

// Example: 200 ms at scale 0.1 gives 20 ms; the max keeps the result non-negative even for a
// negative scale.
int scaledMs(int ms, double scale) {
  return std::max(0, static_cast<int>(std::lround(ms * scale)));
}

}  // namespace

// --- InProcessDrive ---

InProcessDrive::InProcessDrive(const SimulatorOptions& options, double timeScale)
    : DriveAccess(options.model),
      m_exchange(std::make_unique<DriveExchange>(options)),
      m_timeScale(timeScale),
      m_deviceName(uniqueDeviceName(options.model)) {}

InProcessDrive::~InProcessDrive() {
  if (InProcessPort* port = m_port.data()) {
    // The link is cut here first; loseDrive then nulls the port's pointer before closing, so the
    // port's close() does not call detach on a drive being destroyed.
    m_port.clear();
    port->loseDrive(kDriveGone);
  }
}

void InProcessDrive::withExchange(const std::function<void(DriveExchange&)>& action) const {
  action(*m_exchange);
}

void InProcessDrive::unplug() {
  m_pluggedIn = false;
  if (InProcessPort* port = m_port.data()) {
    m_port.clear();
    port->loseDrive(kAdapterPulled);
  }
}

bool InProcessDrive::attach(InProcessPort* port) {
  // Open has already reported an unplugged drive as missing, so a false here reaches it as busy.
  if (!m_pluggedIn || !m_port.isNull()) {
    return false;
  }
  m_port = port;
  return true;
}

void InProcessDrive::detach(const InProcessPort* port) {
  // Only the attached port detaches; a stale port closing later leaves a newer attachment in
  // place.
  if (m_port.data() == port) {
    m_port.clear();
  }
}

std::vector<ReplyShape> InProcessDrive::receive(std::span<const std::uint8_t> bytes) {
  std::vector<ReplyShape> replies;
  for (const std::uint8_t byte : bytes) {
    // A byte that completes no reply, or a reply whose send is false, yields nothing.
    std::optional<ReplyShape> shape = m_exchange->take(byte, Clock::now());
    if (shape && shape->send) {
      shape->delayMs = scaledMs(shape->delayMs, m_timeScale);
      shape->gapMs = scaledMs(shape->gapMs, m_timeScale);
      replies.push_back(std::move(*shape));
    }
  }
  return replies;
}

// --- InProcessPort ---

InProcessPort::InProcessPort(DriveResolver resolver, QObject* parent)
    : link::SerialPort(parent), m_resolver(std::move(resolver)) {
  m_wire.setSingleShot(true);
  m_wire.setTimerType(Qt::PreciseTimer);
  connect(&m_wire, &QTimer::timeout, this, &InProcessPort::deliverDueChunks);
}

InProcessPort::~InProcessPort() {
  InProcessPort::close();
}

bool InProcessPort::open(const link::PortSettings& settings) {
  close();
  m_lastError.clear();
  // A port without a resolver finds no device at all.
  InProcessDrive* drive = m_resolver ? m_resolver(settings.device) : nullptr;
  if (drive == nullptr || !drive->pluggedIn()) {
    m_lastError = kNoSuchDevice;
    return false;
  }
  if (!drive->attach(this)) {
    m_lastError = kDeviceBusy;
    return false;
  }
  m_drive = drive;
  m_baud = settings.baud;
  return true;
}

void InProcessPort::close() {
  if (m_drive != nullptr) {
    m_drive->detach(this);
    m_drive = nullptr;
  }
  m_wire.stop();
  m_onTheWire.clear();
  m_input.clear();
}

bool InProcessPort::send(std::span<const std::uint8_t> bytes) {
  if (m_drive == nullptr) {
    return false;
  }
  for (const ReplyShape& reply : m_drive->receive(bytes)) {
    schedule(reply);
  }
  return true;
}

QByteArray InProcessPort::readAll() {
  return std::exchange(m_input, QByteArray());
}

void InProcessPort::flushInput() {
  // Only what has arrived: a reply still on its way arrives later, as on a real line.
  m_input.clear();
}

void InProcessPort::flushOutput() {
  // Nothing waits to go out: send() hands the bytes to the drive at once.
}

void InProcessPort::loseDrive(const QString& reason) {
  if (m_drive == nullptr) {
    return;
  }
  // Must be null before close(), which would otherwise call detach on a drive that has already
  // cleared its side.
  m_drive = nullptr;  // already detached by the drive
  close();
  // Reported from the event loop, so no handler runs inside the drive's unplug() or
  // destructor.
  QTimer::singleShot(0, this, [this, reason] { Q_EMIT portLost(reason); });
}

void InProcessPort::schedule(const ReplyShape& shape) {
  const auto now = Clock::now();
  // Example: if the previous reply's last chunk is due in 30 ms and this reply's delayMs is 10,
  // its first chunk is due in 40 ms; each later chunk adds gapMs, and an empty chunk adds its gap
  // but is not queued.
  const auto lineFree = m_onTheWire.empty() ? now : std::max(now, m_onTheWire.back().due);
  auto due = lineFree + std::chrono::milliseconds(shape.delayMs);
  const bool wasIdle = m_onTheWire.empty();
  for (std::size_t i = 0; i < shape.chunks.size(); ++i) {
    if (i > 0) {
      due += std::chrono::milliseconds(shape.gapMs);
    }
    const auto& chunk = shape.chunks[i];
    if (chunk.empty()) {
      continue;
    }
    m_onTheWire.push_back(Chunk{due, QByteArray(reinterpret_cast<const char*>(chunk.data()),
                                                static_cast<qsizetype>(chunk.size()))});
  }
  // A running timer already waits for an earlier chunk, due no later than these, so it is only
  // started from idle.
  if (wasIdle && !m_onTheWire.empty()) {
    // Even a reply without delay arrives from the event loop, never inside send().
    const auto wait = std::chrono::ceil<std::chrono::milliseconds>(m_onTheWire.front().due - now);
    m_wire.start(static_cast<int>(std::max<std::chrono::milliseconds::rep>(0, wait.count())));
  }
}

void InProcessPort::deliverDueChunks() {
  const auto now = Clock::now();
  bool arrived = false;
  // Every chunk due by now is delivered in one pass, with one bytesAvailable for all of them.
  while (!m_onTheWire.empty() && m_onTheWire.front().due <= now) {
    m_input.append(m_onTheWire.front().bytes);
    m_onTheWire.pop_front();
    arrived = true;
  }
  if (!m_onTheWire.empty()) {
    const auto wait = std::chrono::ceil<std::chrono::milliseconds>(m_onTheWire.front().due - now);
    // ceil rounds up so the timer never fires before the chunk is due: 2.3 ms left gives a 3 ms
    // wait.
    m_wire.start(static_cast<int>(wait.count()));
  }
  if (arrived) {
    Q_EMIT bytesAvailable();
  }
}

}  // namespace tarvo::sim

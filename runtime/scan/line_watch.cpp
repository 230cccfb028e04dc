/*
 * Runs a LineWatch's one coroutine: it walks a station range through the LineScanner, then reads
 * every found drive again, round after round, until a stop or a lost port. The scanner reaches the
 * port only through talkAs, which rebuilds the single link held in m_drive for each model. start()
 * hands run() a QPointer so that, after every co_await, the coroutine can see that the object was
 * destroyed. stop() only sets a flag and waits for finished(), which ended() emits on every exit
 * of run() that finds the object still alive.
 */
#include "runtime/scan/line_watch.h"

#include <QCoroSignal>

#include "runtime/drivelinks/make_drive_link.h"
#include "runtime/link/pause.h"

namespace tarvo::scan {
namespace {

// With kRefreshPause at 1000 ms, a rest is 20 such steps, so a stop waits at most about 50 ms of
// rest.
constexpr std::chrono::milliseconds kRestStep{50};

}  // namespace

LineWatch::LineWatch(std::unique_ptr<link::SerialPort> port, QObject* parent)
    : QObject(parent),
      m_port(std::move(port)),
      m_scanner(
          [this](const models::ModelProfile& profile) -> link::DriveLink& {
            // m_port and m_drive are declared before m_scanner, so both exist by the time the
            // scanner can call back here.
            return talkAs(profile);
          },
          probeProfile(), kStationProbeWait) {}

LineWatch::~LineWatch() {
  m_stopRequested = true;
  m_drive.reset();  // the link goes before the port it talks over
  m_port->close();
}

bool LineWatch::open(const link::PortSettings& settings) {
  // Drops the old link before the port reopens, so no link outlives the old connection.
  close();
  m_chosenWait = settings.responseWaitMs > 0
                     ? std::optional(std::chrono::milliseconds(settings.responseWaitMs))
                     : std::nullopt;
  return m_port->open(settings);
}

void LineWatch::close() {
  m_drive.reset();
  if (m_port->isOpen()) {
    m_port->close();
  }
}

link::DriveLink& LineWatch::talkAs(const models::ModelProfile& profile) {
  // Replaces the previous link, so a reference returned by an earlier call is stale after this
  // one.
  link::remakeDriveLink(m_drive, profile, *m_port, m_chosenWait);
  return *m_drive;
}

void LineWatch::start(int first, int last) {
  if (m_running) {
    return;
  }
  // Set before run(), which executes up to its first co_await at once: with first > last it emits
  // rangeDone(0), finds m_found empty and calls ended() before returning, which clears this again.
  m_running = true;
  m_stopRequested = false;
  m_found.clear();
  run(QPointer<LineWatch>(this), first, last);
}

QCoro::Task<> LineWatch::stop() {
  m_stopRequested = true;
  if (!m_running) {
    co_return;
  }
  co_await qCoro(this, &LineWatch::finished);
}

void LineWatch::ended() {
  m_running = false;
  Q_EMIT finished();
}

bool LineWatch::endIfPortLost() {
  if (m_scanner.portOpen()) {
    return false;
  }
  // Cleared before portLost so that handlers of that signal already see running() false.
  m_running = false;
  Q_EMIT portLost();
  ended();
  return true;
}

QCoro::Task<> LineWatch::run(QPointer<LineWatch> self, int first, int last) {
  for (int station = first; station <= last; ++station) {
    // Checked between stations only, so the station in flight is always finished.
    if (!self || self->m_stopRequested) {
      break;
    }
    Q_EMIT self->stationAsked(station);
    const std::optional<ScannedDrive> found = co_await self->m_scanner.scanStation(station);
    // The watch may have been destroyed during the await; nothing is touched or emitted then.
    if (!self) {
      co_return;
    }
    if (self->endIfPortLost()) {
      co_return;
    }
    if (found) {
      self->m_found.push_back(*found);
      Q_EMIT self->driveSeen(*found);
    }
  }
  if (!self) {
    co_return;
  }
  // A stop part-way through the range skips rangeDone.
  if (!self->m_stopRequested) {
    Q_EMIT self->rangeDone(static_cast<int>(self->m_found.size()));
  }
  // Round after round, each drive found read again, with a rest between rounds.
  while (self && !self->m_stopRequested && !self->m_found.empty()) {
    for (std::size_t i = 0; self && !self->m_stopRequested && i < self->m_found.size(); ++i) {
      ScannedDrive now = co_await self->m_scanner.refresh(self->m_found[i]);
      if (!self) {
        co_return;
      }
      if (self->endIfPortLost()) {
        co_return;
      }
      self->m_found[i] = now;
      Q_EMIT self->driveSeen(now);
    }
    // The rest is taken in short steps so that a stop does not wait it out.
    for (auto rested = std::chrono::milliseconds(0);
         self && !self->m_stopRequested && rested < kRefreshPause; rested += kRestStep) {
      co_await link::pauseAtLeast(kRestStep);
    }
  }
  if (self) {
    self->ended();
  }
}

}  // namespace tarvo::scan

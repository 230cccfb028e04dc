/*
 * Runs one read over and over on a coroutine until a stop is asked for, the object is deleted, or,
 * with endsOnLostLink, the link is lost. start launches run with a guarded pointer. stop sets the
 * flag and waits in runAndWait for finished. The destructor only sets the flag: the coroutine
 * returns once it sees the pointer null after its read.
 */
#include "testop/read_loop.h"

#include <QCoroSignal>
#include <QCoroTimer>

#include <chrono>

#include "runtime/link/run_and_wait.h"

namespace tarvo::testop {
namespace {

// With the port closed every read fails at once: the loop pauses instead of spinning.
constexpr std::chrono::milliseconds kClosedPortPause{200};

}  // namespace

ReadLoop::ReadLoop(link::DriveLink& drive, bool endsOnLostLink, QObject* parent)
    : QObject(parent), m_drive(drive), m_endsOnLostLink(endsOnLostLink) {}

ReadLoop::~ReadLoop() {
  m_stopRequested = true;
}

void ReadLoop::start() {
  if (m_running) {
    return;
  }
  m_running = true;
  m_stopRequested = false;
  run(QPointer<ReadLoop>(this));
}

void ReadLoop::stop() {
  m_stopRequested = true;
  if (!m_running) {
    return;
  }
  link::runAndWait(
      [](ReadLoop* loop) -> QCoro::Task<> { co_await qCoro(loop, &ReadLoop::finished); }(this));
}

QCoro::Task<> ReadLoop::run(QPointer<ReadLoop> self) {
  link::DriveLink& drive = self->m_drive;
  bool lost = false;
  while (self && !self->m_stopRequested) {
    if (self->m_endsOnLostLink && drive.linkLost()) {
      drive.clearLinkLoss();
      drive.clearLink();
      lost = true;
      break;
    }
    const bool read = co_await self->readOnce();
    if (!self) {
      co_return;
    }
    // A failed read on an open port is retried at once; only a closed port adds the pause.
    if (!read && !drive.portOpen()) {
      co_await QCoro::sleepFor(kClosedPortPause);
    }
  }
  if (self) {
    self->m_running = false;
    Q_EMIT self->finished();
    if (lost) {
      Q_EMIT self->linkLost();
    }
  }
}

}  // namespace tarvo::testop

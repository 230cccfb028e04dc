/*
 * Runs the status loop as a coroutine that keeps reading the drive until it is asked to stop or
 * the link is lost. start launches run with a guarded pointer, and run repeats cycle. Each cycle
 * reads, in order, the terminal assignments (only when the profile has them), the status block and
 * the terminal bits, then decides the alarm and, where the decision asks for it, reads the present
 * alarm. Everything goes into one StatusCycle report. After every await the QPointer is checked,
 * so a reader destroyed mid-read ends the coroutine without touching its members.
 */
#include "status/status_reader.h"

#include <QCoroSignal>
#include <QCoroTimer>

#include <chrono>
#include <span>

#include "status/alarm_commands.h"
#include "status/alarm_texts.h"

namespace tarvo::status {
namespace {

// A cycle in which the port took no request (it is closed) waits this long before the
// next, so the loop never spins and freezes the window.
constexpr std::chrono::milliseconds kIdlePause{50};

}  // namespace

StatusReader::StatusReader(const models::ModelProfile& profile, link::DriveLink& drive,
                           QObject* parent)
    : QObject(parent), m_profile(profile), m_drive(drive), m_assignments(profile.status) {}

StatusReader::~StatusReader() = default;

void StatusReader::start() {
  if (m_running) {
    return;
  }
  m_running = true;
  m_stopRequested = false;
  // The task is not awaited, so start returns as soon as run reaches its first suspension; the
  // QPointer lets run notice if the reader is destroyed.
  run(QPointer<StatusReader>(this));
}

QCoro::Task<> StatusReader::stop() {
  m_stopRequested = true;
  if (!m_running) {
    co_return;
  }
  // run emits finished on both of its exit paths, so this wait always ends once the current cycle
  // is over.
  co_await qCoro(this, &StatusReader::finished);
}

QCoro::Task<> StatusReader::run(QPointer<StatusReader> self) {
  // The stop flag is checked only between cycles, so a stop takes effect after the cycle in
  // progress has completed.
  while (self && !self->m_stopRequested) {
    if (self->m_drive.linkLost()) {
      // Cleared before the signals, so handlers of linkLost or finished see running() false and a
      // stop() they call returns at once.
      self->m_running = false;
      Q_EMIT self->linkLost();
      Q_EMIT self->finished();
      co_return;
    }
    co_await self->cycle();
    if (!self) {
      co_return;
    }
    // With the port closed every request fails at once: pause, or the loop would spin.
    if (!self->m_drive.portOpen()) {
      co_await QCoro::sleepFor(kIdlePause);
    }
  }
  if (self) {
    self->m_running = false;
    Q_EMIT self->finished();
  }
}

QCoro::Task<> StatusReader::cycle() {
  QPointer<StatusReader> self(this);
  const models::StatusProfile& status = m_profile.status;
  StatusCycle report;

  // On for the status block read and off after it, so the lamp lights once per cycle.
  Q_EMIT powerLamp(true);
  if (status.assignments.available) {
    const auto outputs = co_await m_drive.readTerminalAssignments(link::TerminalSide::Outputs);
    if (!self) {
      co_return;
    }
    if (outputs) {
      // These are the previous cycle's output bits: readTerminals comes later in this cycle.
      m_assignments.takeOutputCodes(*outputs, m_terminals.outputs);
    }
    const auto inputs = co_await m_drive.readTerminalAssignments(link::TerminalSide::Inputs);
    if (!self) {
      co_return;
    }
    if (inputs) {
      m_assignments.takeInputCodes(*inputs, m_terminals.inputs);
    }
    report.labels = m_assignments.nextLabelRefresh();
  }

  // Takes self by value so an item arriving after the reader is gone is dropped; the bound check
  // guards a block longer than the item list.
  const auto itemArrived = [self, &status](std::size_t k, const link::DriveValue& value) {
    if (self && k < status.items.size() && status.items[k].shown()) {
      const models::StatusItem& item = status.items[k];
      Q_EMIT self->itemRead(StatusText{k, item.valueControl, statusItemText(item, value)});
    }
  };
  const auto block = co_await m_drive.readStatusBlock(itemArrived);
  if (!self) {
    co_return;
  }
  if (block) {
    report.texts = statusTexts(status, *block);
  }
  Q_EMIT powerLamp(false);

  const auto terminals = co_await m_drive.readTerminals();
  if (!self) {
    co_return;
  }
  if (terminals) {
    // Replaced only on a good read; after a failed read the previous bits stay and feed the alarm
    // decision and the next cycle's assignments.
    m_terminals = *terminals;
    report.inputLamps = inputLampStates(status, m_terminals.inputs);
    report.outputLamps = outputLampStates(status, m_terminals.outputs);
  }

  const AlarmDecision decision =
      decideAlarm(m_profile, m_terminals.outputs, m_assignments.states());
  report.alarmLamp = decision.alarmLamp;
  report.servoOnLamp = decision.servoOnLamp;
  if (decision.step == AlarmStep::ReadPresentAlarm) {
    const std::optional<PresentAlarm> alarm = co_await readPresentAlarm(m_profile.alarms, m_drive);
    if (!self) {
      co_return;
    }
    if (alarm) {
      report.alarmText = alarm->text;
      report.remedyIndex = alarm->remedyIndex;
    }
  } else {
    // Otherwise the decision supplies the text itself, without another read.
    report.alarmText = decision.text;
  }
  Q_EMIT cycleCompleted(report);
}

}  // namespace tarvo::status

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

std::span<const float> valuesOf(const link::TransactionState& state, std::size_t count) {
  return {state.Values.data(), count};
}

}  // namespace

TThread_ST_ALS_READ::TThread_ST_ALS_READ(const models::ModelProfile& profile, link::RtuBus& bus,
                                         QObject* parent)
    : QObject(parent), m_profile(profile), m_bus(bus), m_assignments(profile.status) {}

TThread_ST_ALS_READ::~TThread_ST_ALS_READ() = default;

void TThread_ST_ALS_READ::start() {
  if (m_running) {
    return;
  }
  m_running = true;
  m_stopRequested = false;
  run(QPointer<TThread_ST_ALS_READ>(this));
}

QCoro::Task<> TThread_ST_ALS_READ::stop() {
  m_stopRequested = true;
  if (!m_running) {
    co_return;
  }
  co_await qCoro(this, &TThread_ST_ALS_READ::finished);
}

QCoro::Task<> TThread_ST_ALS_READ::run(QPointer<TThread_ST_ALS_READ> self) {
  while (self && !self->m_stopRequested) {
    if (self->m_bus.state().LinkLost) {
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
    if (!self->m_bus.port().isOpen()) {
      co_await QCoro::sleepFor(kIdlePause);
    }
  }
  if (self) {
    self->m_running = false;
    Q_EMIT self->finished();
  }
}

QCoro::Task<> TThread_ST_ALS_READ::cycle() {
  QPointer<TThread_ST_ALS_READ> self(this);
  link::TransactionState& state = m_bus.state();
  const models::StatusProfile& status = m_profile.status;
  StatusCycle report;

  Q_EMIT powerLamp(true);
  if (status.assignments.available) {
    const auto outputs =
        co_await m_bus.read(status.assignments.outputCodeRegister,
                            static_cast<std::uint16_t>(status.assignments.outputCount));
    if (!self) {
      co_return;
    }
    if (outputs.valid) {
      m_assignments.takeOutputCodes(valuesOf(state, status.assignments.outputCount),
                                    state.OutputBits);
    }
    const auto inputs =
        co_await m_bus.read(status.assignments.inputCodeRegister,
                            static_cast<std::uint16_t>(status.assignments.inputCount));
    if (!self) {
      co_return;
    }
    if (inputs.valid) {
      m_assignments.takeInputCodes(valuesOf(state, status.assignments.inputCount), state.InputBits);
    }
    report.labels = m_assignments.nextLabelRefresh();
  }

  const auto block = co_await m_bus.read(status.firstRegister, status.registerCount);
  if (!self) {
    co_return;
  }
  if (block.valid) {
    report.texts = statusTexts(status, valuesOf(state, status.registerCount));
  }
  Q_EMIT powerLamp(false);

  const auto io = co_await m_bus.read(m_profile.link.rtuRegisters->ioStatusRegister, 1);
  if (!self) {
    co_return;
  }
  if (io.valid) {
    report.inputLamps = inputLampStates(status, state.InputBits);
    report.outputLamps = outputLampStates(status, state.OutputBits);
  }

  const AlarmDecision decision = decideAlarm(m_profile, state.OutputBits, m_assignments.states());
  report.alarmLamp = decision.alarmLamp;
  report.servoOnLamp = decision.servoOnLamp;
  if (decision.step == AlarmStep::ReadPresentAlarm) {
    const std::optional<PresentAlarm> alarm =
        co_await TThread_Alarm_Present(m_profile.alarms, m_bus);
    if (!self) {
      co_return;
    }
    if (alarm) {
      report.alarmText = alarm->text;
      report.remedyIndex = alarm->remedyIndex;
    }
  } else {
    report.alarmText = decision.text;
  }
  Q_EMIT cycleCompleted(report);
}

}  // namespace tarvo::status

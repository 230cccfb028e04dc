// The drive model's motor: the speed it is told to run at (jog, position teaching,
// automatic jog, simulation), how the speed follows it as time advances, and the pulse
// counts and load that come with it.
#include "sim/drive_model.h"

#include <algorithm>
#include <cmath>

#include "sim/drive_cells.h"

namespace tarvo::sim {
namespace {

constexpr double kPulsesPerRevolution = 10000.0;
constexpr double kSpeedTimeConstant = 0.2;   // seconds
constexpr double kTeachingJogSpeed = 100.0;  // rpm

}  // namespace

std::optional<double> DriveModel::quantityValue(StatusQuantity quantity) const {
  switch (quantity) {
    case StatusQuantity::MotorSpeed:
      return m_speed;
    case StatusQuantity::CommandSpeed:
      return targetSpeed();
    case StatusQuantity::CommandPulses:
      return std::round(m_commandPulses);
    case StatusQuantity::FeedbackPulses:
      return std::round(m_feedbackPulses);
    case StatusQuantity::PulseError:
      return std::round(m_commandPulses) - std::round(m_feedbackPulses);
    case StatusQuantity::LoadRate:
      return m_load;
    case StatusQuantity::MaxLoadRate:
      return m_maxLoad;
    case StatusQuantity::Constant:
      break;
  }
  return std::nullopt;
}

double DriveModel::testRowValue(const models::TestParameterRow& row) const {
  if (models::usesCharacterLink(m_profile.model)) {
    const auto found = m_textCells.find(textKey(row.letter, row.number));
    return found != m_textCells.end() ? found->second.value : 0.0;
  }
  return read(row.descriptor.registerAddress).value_or(0.0);
}

// The automatic jog programme: speed i for time i, round and round.
DriveModel::AutoJogProgramme DriveModel::autoJogProgramme() const {
  AutoJogProgramme programme;
  for (const models::TestParameterRow& row : m_profile.testOperation.autoJog.rows) {
    (isSpeedRow(row) ? programme.speeds : programme.times).push_back(testRowValue(row));
  }
  return programme;
}

double DriveModel::targetSpeed() const {
  if (m_presentAlarm != m_profile.alarms.noAlarmCode) {
    return 0.0;
  }
  const models::TestOperationProfile& tests = m_profile.testOperation;
  if (m_jogEnabled && m_jogDirection != 0) {
    // Position teaching (no jog page) jogs at a fixed speed.
    const double jogSpeed = tests.jog.available ? testRowValue(tests.jog.speed) : kTeachingJogSpeed;
    return m_jogDirection * std::fabs(jogSpeed);
  }
  if (m_autoJogMode != 0) {
    const AutoJogProgramme programme = autoJogProgramme();
    if (!programme.speeds.empty()) {
      return programme.speeds[m_autoJogStep % programme.speeds.size()];
    }
  }
  if (m_simulation) {
    return 1500.0 * std::sin(m_clock / 2.0);
  }
  return 0.0;
}

void DriveModel::advance(double seconds) {
  if (seconds <= 0.0) {
    return;
  }
  m_clock += seconds;
  // Automatic jog: move on to the next step when its time is up.
  if (m_autoJogMode != 0) {
    const AutoJogProgramme programme = autoJogProgramme();
    if (!programme.times.empty()) {
      const double stepTime =
          std::max(0.1, programme.times[m_autoJogStep % programme.times.size()]);
      if (m_clock - m_autoJogStepStart >= stepTime) {
        ++m_autoJogStep;
        m_autoJogStepStart = m_clock;
      }
    }
  }
  const double target = targetSpeed();
  const double previous = m_speed;
  m_speed += (target - m_speed) * std::min(1.0, seconds / kSpeedTimeConstant);
  if (std::fabs(m_speed) < 0.05 && target == 0.0) {
    m_speed = 0.0;
  }
  m_commandPulses += target / 60.0 * kPulsesPerRevolution * seconds;
  m_feedbackPulses += m_speed / 60.0 * kPulsesPerRevolution * seconds;
  const double acceleration = std::fabs(m_speed - previous) / seconds;  // rpm per second
  m_load = std::clamp(
      5.0 + std::fabs(m_speed) / 200.0 + acceleration / 500.0 + 2.0 * std::sin(m_clock * 3.0) + 2.0,
      0.0, 300.0);
  m_maxLoad = std::max(m_maxLoad, m_load);
}

}  // namespace tarvo::sim

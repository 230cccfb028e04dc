/*
 * Implements the parameter pages' bus steps as coroutines on one RtuBus. Each holds a QPointer to
 * the bus and checks it after every co_await, since the bus can be deleted while a reply is
 * awaited. Values are then taken from the bus's TransactionState, which the read fills.
 */
#include "params/bus_workers.h"

#include <QPointer>

#include <cmath>
#include <vector>

#include "link/value_codec.h"
#include "params/page_logic.h"

namespace tarvo::params {

QCoro::Task<std::optional<std::vector<std::string>>> TThread_Pn_READ(
    const models::ParameterGroup& group, link::RtuBus& bus) {
  QPointer<link::RtuBus> guard(&bus);
  // The group is read in one request of as many registers as it has descriptors, and the span over
  // Values uses the same count.
  const auto count = static_cast<std::uint16_t>(group.descriptors.size());
  const link::BusReply reply = co_await bus.read(group.firstRegister(), count);
  if (!guard || !reply.valid) {
    co_return std::nullopt;
  }
  co_return groupTexts(group.descriptors, std::span<const float>(bus.state().Values.data(), count));
}

QCoro::Task<std::optional<bool>> TThread_CHK_SOVOEN(const models::ServoOnInputCheck& check,
                                                    link::RtuBus& bus) {
  QPointer<link::RtuBus> guard(&bus);
  link::TransactionState& state = bus.state();
  std::vector<std::optional<int>> codes;
  if (check.rule == models::ServoOnRule::AssignedInput) {
    const link::BusReply assignments =
        co_await bus.read(check.assignmentRegister, check.assignmentCount);
    if (!guard || !assignments.valid) {
      co_return std::nullopt;
    }
    for (std::uint16_t i = 0; i < check.assignmentCount; ++i) {
      // The codes are whole numbers; shown with their (zero) decimals and read back.
      const double code = std::nearbyint(state.Values[i]);
      // A non-finite value gives no code, which matches no function.
      codes.push_back(std::isfinite(code) ? std::optional<int>(static_cast<int>(code))
                                          : std::nullopt);
    }
  }
  const link::BusReply io = co_await bus.read(state.Registers.ioStatusRegister, 1);
  if (!guard || !io.valid) {
    co_return std::nullopt;
  }
  switch (check.rule) {
    case models::ServoOnRule::AssignedInput:
      // Inputs are paired by position, so code i names input bit i. Only an input whose code is
      // the servo-on function sets ServoOn; with none such, ServoOn keeps its previous value.
      for (std::size_t input = 0; input < codes.size() && input < state.InputBits.size(); ++input) {
        if (codes[input] == check.servoOnFunction) {
          state.ServoOn = state.InputBits[input] == 1;
        }
      }
      break;
    case models::ServoOnRule::FixedInput:
      // An index past the read bits counts as off.
      state.ServoOn =
          check.inputIndex < state.InputBits.size() && state.InputBits[check.inputIndex] == 1;
      break;
    // With no rule the io read still happens, but no state can be told from it.
    case models::ServoOnRule::NotGiven:
      co_return std::nullopt;
  }
  co_return state.ServoOn;
}

QCoro::Task<std::optional<std::string>> TThread_Read_Again(link::RtuBus& bus) {
  QPointer<link::RtuBus> guard(&bus);
  link::TransactionState& state = bus.state();
  // A WriteCount of 0 still reads one register.
  const std::uint16_t count = state.WriteCount == 0 ? 1 : state.WriteCount;
  const link::BusReply reply = co_await bus.read(state.Register, count);
  if (!guard || !reply.valid) {
    co_return std::nullopt;
  }
  co_return link::numberToDisplayText(state.Values[0], state.CurrentDescriptor.Decimals);
}

}  // namespace tarvo::params

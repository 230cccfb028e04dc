#pragma once

#include <QCoroTask>

#include <cstdint>

#include "link/bus_error.h"

namespace tarvo::models {
// A command of the model's test operation profile (models/test_operation_profile.h).
struct TestCommand;
}  // namespace tarvo::models

namespace tarvo::link {

// The test pages' commands: jog, automatic jog, simulation and input forcing.
class TestCommands {
 public:
  // A test command (jog, automatic jog, simulation) acknowledged by the drive.
  virtual QCoro::Task<BusAck> sendCommand(models::TestCommand command) = 0;
  // The input-forcing word: one bit per input terminal.
  virtual QCoro::Task<BusAck> forceInputs(std::uint16_t forceWord) = 0;

 protected:
  ~TestCommands() = default;
};

}  // namespace tarvo::link

#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "models/model.h"
#include "sim/fault_plan.h"

// What a simulated drive is made of, whichever line it sits on (pseudo-terminal or in
// process): model, station, scripted faults and, for the pseudo-terminal, its pacing.
namespace tarvo::sim {

struct SimulatorOptions {
  models::Model model = models::Model::Kv300;
  std::uint8_t station = 1;
  // Realtime pacing: bytes leave at `baud` (10 bit times per byte) after `turnaroundMs`.
  bool realtime = false;
  int baud = 9600;
  int turnaroundMs = 0;
  std::vector<FaultRule> faults;
  std::uint32_t seed = 1;
  // Modbus TCP: a request no drive of the line answers gets the exception most gateways
  // send then (11, "gateway target device failed to respond") instead of silence.
  bool gatewayExceptions = false;
  // Called with one line per transaction when set (on the pseudo-terminal drive, on
  // its serving thread).
  std::function<void(const std::string&)> log;
};

}  // namespace tarvo::sim

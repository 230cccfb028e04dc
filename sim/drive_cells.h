#pragma once

#include <string>
#include <string_view>

#include "asciilink/ascii_frames.h"
#include "link/parameter_descriptor.h"
#include "models/test_operation_profile.h"

// What the files of the drive model share about its cells: the values they start from
// (taken from the model tables) and the keys of the character-link cells.
namespace tarvo::sim {

double clampTo(double value, const link::ParameterDescriptor& descriptor);

// An in-range starting value: 0 where the range allows it, else the nearer limit.
double defaultFor(const link::ParameterDescriptor& descriptor);
double defaultFor(const asciilink::AsciiParameterRecord& record);

// A steady value for a status item that does not follow the motor, within `descriptor`.
double constantFor(std::string_view name, const link::ParameterDescriptor& descriptor);

// An automatic jog row holds a speed (else a step time).
bool isSpeedRow(const models::TestParameterRow& row);

// "C07": the key of parameter `number` of group `letter` on the character link.
std::string textKey(char letter, int number);

}  // namespace tarvo::sim

#pragma once

#include "asciilink/ascii_parameter_record.h"
#include "link/parameter_descriptor.h"

// One parameter as the drive link addresses it, whichever table it comes from (a page
// row, a test page's row): the register-protocol descriptor, or the character-link
// record with the item letter and number. A small value, copied into every bus step.
namespace tarvo::models {

struct ParameterTarget {
  link::ParameterDescriptor descriptor{};    // register protocol
  asciilink::AsciiParameterRecord record{};  // character link: limits and decimal places
  char letter = 0;                           // character link: item letter
  int number = 0;                            // character link: parameter number 1..99
};

}  // namespace tarvo::models

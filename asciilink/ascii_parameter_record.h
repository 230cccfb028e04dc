#pragma once

namespace tarvo::asciilink {

// One parameter of the character-link model: the limits a written value must lie
// within (inclusive) and the number of decimal places it is rounded to before sending.
// The parameter's address comes from its page and row, not from this record.
struct AsciiParameterRecord {
  double Minimum = 0.0;
  double Maximum = 0.0;
  double Decimals = 0.0;  // a whole number 0, 1 or 2
};

}  // namespace tarvo::asciilink

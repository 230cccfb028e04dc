/*
 * Shared cell helpers: range clamping, in-range starting values for register and character-link
 * cells, steady values for status items found by substring of their lower-cased names, the
 * speed-or-time split of automatic jog rows, and the three-character keys of character-link cells.
 */
#include "sim/drive_cells.h"

#include <algorithm>
#include <cctype>

namespace tarvo::sim {
namespace {

std::string lowerCase(std::string_view text) {
  std::string result(text);
  for (char& c : result) {
    // tolower gets an unsigned char value, because a negative char is outside its allowed input.
    c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  }
  return result;
}

bool contains(const std::string& text, std::string_view part) {
  return text.find(part) != std::string::npos;
}

}  // namespace

double clampTo(double value, const link::ParameterDescriptor& descriptor) {
  // The float limits of the descriptor are widened to double; a value outside them comes back as
  // the nearer limit.
  return std::clamp(value, static_cast<double>(descriptor.minimum),
                    static_cast<double>(descriptor.maximum));
}

double defaultFor(const link::ParameterDescriptor& descriptor) {
  // For example, range 10..200 gives 10, range -50..50 gives 0.
  return clampTo(0.0, descriptor);
}

double defaultFor(const asciilink::AsciiParameterRecord& record) {
  return std::clamp(0.0, record.Minimum, record.Maximum);
}

double constantFor(std::string_view name, const link::ParameterDescriptor& descriptor) {
  const std::string n = lowerCase(name);
  double value = 0.0;
  // The first matching substring wins, so the order of these tests decides the value: a name with
  // both "version" and "lim" gets 1.05.
  if (contains(n, "version")) {
    value = 1.05;
  } else if (contains(n, "inertia")) {
    value = 1.0;
  } else if (contains(n, "trq") || contains(n, "torque lim")) {
    // "ccw" contains "cw", so the test excludes it: "cw trq lim" gives -300 and "ccw trq lim"
    // gives 300, both then clamped to the descriptor.
    value = contains(n, "cw trq") && !contains(n, "ccw") ? -300.0 : 300.0;
  } else if (contains(n, "lim")) {
    value = contains(n, "cw") && !contains(n, "ccw") ? -3000.0 : 3000.0;
  } else if (contains(n, "display")) {
    // Display items start at the low end of their range.
    value = descriptor.minimum;
  }
  return clampTo(value, descriptor);
}

bool isSpeedRow(const models::TestParameterRow& row) {
  // The match ignores case: "Jog Speed" is a speed row.
  return contains(lowerCase(row.text.name), "speed");
}

std::string textKey(char letter, int number) {
  std::string key(1, letter);
  // Assumes 0..99: group 'C', number 7 gives "C07"; a number outside that range gives characters
  // that are not digits.
  key += static_cast<char>('0' + number / 10);
  key += static_cast<char>('0' + number % 10);
  return key;
}

}  // namespace tarvo::sim

/*
 * Looks up a model's file profile and derives from it the parameter file's line count and the
 * report's parameter-number text.
 */
#include "models/file_profile.h"

#include "models/model_profile.h"

namespace tarvo::models {
namespace {

std::string twoDigits(int number) {
  std::string text = std::to_string(number);
  // Pads one-digit numbers only: 7 gives "07", while 12 stays "12".
  return text.size() < 2 ? "0" + text : text;
}

}  // namespace

const FileProfile& fileProfile(Model model) {
  return modelProfile(model).files;
}

int parameterFileLineCount(const FileProfile& profile) {
  int lines = 0;
  for (const FileSection& section : profile.sections) {
    // Each section adds its header line, so sections of 5 and 9 values give 16 lines.
    lines += 1 + section.valueCount;
  }
  return lines;
}

std::string reportNumberText(ReportNumberStyle style, int group, int index) {
  switch (style) {
    case ReportNumberStyle::TwoDigitGroup:
      return "P" + twoDigits(group) + "-" + twoDigits(index);
    case ReportNumberStyle::BlankOneDigit:
      return " P" + std::to_string(group) + "-" + twoDigits(index);
    case ReportNumberStyle::Plain:
      return "P" + std::to_string(group) + "-" + twoDigits(index);
  }
  return {};
}

}  // namespace tarvo::models

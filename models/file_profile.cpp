#include "models/file_profile.h"

namespace tarvo::models {
namespace {

// What a value outside the enumeration gets: nothing to read, write or report.
constexpr FileProfile kEmptyFileProfile{};

std::string twoDigits(int number) {
  std::string text = std::to_string(number);
  return text.size() < 2 ? "0" + text : text;
}

}  // namespace

const FileProfile& fileProfile(Model model) {
  switch (model) {
    case Model::Kv300:
      return kv300::fileProfile();
    case Model::Kv200S:
      return kv200s::fileProfile();
    case Model::Kv200:
      return kv200::fileProfile();
    case Model::Kv100:
      return kv100::fileProfile();
  }
  return kEmptyFileProfile;
}

int parameterFileLineCount(const FileProfile& profile) {
  int lines = 0;
  for (const FileSection& section : profile.sections) {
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
  }
  return {};
}

}  // namespace tarvo::models

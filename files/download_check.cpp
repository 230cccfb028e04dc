/*
 * Checks a parameter file's values before a download and reports the first value that would be
 * refused. downloadValueText and readDownloadFile turn a lone decimal comma into a point.
 * checkFileValue grades one value either through the register encoder or through the character
 * link's write builder, chosen by the group's letter. checkRun walks a span of one section's
 * values and turns the first verdict other than Accepted into a DownloadCheck with its message,
 * while checkDownload picks the spans for each section: two for a catalogued motor, one whole
 * section otherwise.
 */
#include "files/download_check.h"

#include <algorithm>
#include <optional>

#include "asciilink/ascii_frames.h"
#include "link/number_text.h"
#include "link/value_codec.h"
#include "params/write_report.h"

namespace tarvo::files {
namespace {

// The text is encoded as for a real write, and any refusal other than OutOfRange counts as
// NotANumber.
ValueVerdict registerVerdict(const link::ParameterDescriptor& descriptor, std::string_view text) {
  const link::EncodedValue encoded = link::encodeForWrite(descriptor, text);
  if (encoded.ok()) {
    return ValueVerdict::Accepted;
  }
  return encoded.refusal == link::ValueRefusal::OutOfRange ? ValueVerdict::OutOfRange
                                                           : ValueVerdict::NotANumber;
}

ValueVerdict characterVerdict(const asciilink::AsciiParameterRecord& record,
                              std::string_view text) {
  // For a record without decimal places, a text such as "2.5" parses as a decimal but not as an
  // integer, so it is refused before the request builder can accept it.
  if (record.Decimals == 0.0 && link::parseDecimal(text) && !link::parseInteger(text)) {
    return ValueVerdict::NotANumber;  // the write would round it: not the file's value
  }
  // A default address is used because only the builder's error matters here; the built frame is
  // thrown away.
  switch (asciilink::buildWriteRequest(asciilink::AsciiAddress{}, text, record).error) {
    case asciilink::WriteBuildError::None:
      return ValueVerdict::Accepted;
    case asciilink::WriteBuildError::WrongData:
      return ValueVerdict::OutOfRange;
    case asciilink::WriteBuildError::VerifyDataError:
      return ValueVerdict::NotANumber;
  }
  // Reached only when the builder returns an error value the switch does not list.
  return ValueVerdict::NotANumber;
}

bool allDigits(std::string_view text) {
  return std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// "P3-08 Accel Time[ms]", as the refusals that name a parameter begin.
std::string parameterName(const models::ParameterRow& row) {
  return params::plainCode(row) + " " + std::string(row.name);
}

std::string refusalOf(ValueVerdict verdict, const models::ParameterRow& row,
                      const std::string& text) {
  // Callers pass only AmbiguousComma or RunsCommand, so every other verdict gets the command text.
  if (verdict == ValueVerdict::AmbiguousComma) {
    return parameterName(row) + ": \"" + text +
           "\" may hold a thousands separator or a decimal comma; write the value with a "
           "decimal point and without thousands separators";
  }
  return parameterName(row) + ": the file holds " + text +
         ", which would run the command during the download; a download never runs a "
         "command parameter, so the file must hold 0 there";
}

// The check of a run of one section's values, [first, first + count) by 0-based position.
struct RunCheck {
  const models::ParameterGroup& group;
  const std::vector<std::string>& texts;
  std::string_view message;
  bool appendsNumber = false;
};

std::optional<DownloadCheck> checkRun(const RunCheck& run, std::size_t first, std::size_t count) {
  for (std::size_t i = first; i < first + count; ++i) {
    // A position beyond the file's texts is checked as an empty text, which checkFileValue grades
    // OutOfRange.
    const std::string text = i < run.texts.size() ? run.texts[i] : std::string();
    // A position beyond the group's rows is OutOfRange without a check. AmbiguousComma and
    // RunsCommand therefore come only from checkFileValue, so rows[i] below is read only for an
    // existing row.
    const ValueVerdict verdict = i < run.group.rows.size()
                                     ? checkFileValue(run.group, run.group.rows[i], text)
                                     : ValueVerdict::OutOfRange;
    if (verdict == ValueVerdict::Accepted) {
      continue;
    }
    DownloadCheck refused;
    refused.group = run.group.number;
    // Position 0 becomes index 1, matching the xx of Pn-xx.
    refused.index = static_cast<int>(i) + 1;
    if (verdict == ValueVerdict::AmbiguousComma || verdict == ValueVerdict::RunsCommand) {
      refused.message = refusalOf(verdict, run.group.rows[i], text);
    } else if (verdict == ValueVerdict::NotANumber) {
      refused.message = std::string(models::kDownloadInvalidDataMessage);
    } else {
      // Out of range, an empty text or a position past the rows all use the run's message; with
      // appendsNumber, index 5 appends "5".
      refused.message = std::string(run.message);
      if (run.appendsNumber) {
        refused.message += std::to_string(refused.index);
      }
    }
    return refused;
  }
  return std::nullopt;
}

}  // namespace

std::string downloadValueText(std::string_view fileText) {
  std::string text(fileText);
  // "0,5" becomes "0.5"; "1,500" stays because its comma is ambiguous; "1,2,3" has two commas and
  // "1.000,5" has a point, so both stay unchanged.
  if (std::count(text.begin(), text.end(), ',') == 1 && text.find('.') == std::string::npos &&
      !commaIsAmbiguous(text)) {
    std::replace(text.begin(), text.end(), ',', '.');
  }
  return text;
}

bool commaIsAmbiguous(std::string_view text) {
  // The blanks and one sign are dropped, so " -2,000" is judged like "2,000".
  text = link::trimBlanks(text);
  if (!text.empty() && (text.front() == '+' || text.front() == '-')) {
    text.remove_prefix(1);
  }
  const std::size_t comma = text.find(',');
  // A comma first (",500") or after more than three digits ("1234,5") cannot be thousands
  // grouping.
  if (comma == std::string_view::npos || comma == 0 || comma > 3) {
    return false;
  }
  const std::string_view whole = text.substr(0, comma);
  const std::string_view fraction = text.substr(comma + 1);
  // whole is non-empty because comma is at least 1, so front() is always valid here.
  return whole.front() != '0' && allDigits(whole) && fraction.size() == 3 && allDigits(fraction);
}

SectionTexts readDownloadFile(const models::FileProfile& profile, std::string_view bytes) {
  // Each value is rewritten in place after readParameterFile has split the file into sections.
  SectionTexts sections = readParameterFile(profile, bytes);
  for (auto& section : sections) {
    for (auto& text : section) {
      text = downloadValueText(text);
    }
  }
  return sections;
}

ValueVerdict checkFileValue(const models::ParameterGroup& group, const models::ParameterRow& row,
                            std::string_view text) {
  if (text.empty()) {
    return ValueVerdict::OutOfRange;
  }
  // This runs before either encoder, so "1,500" is refused here even though downloadValueText left
  // it unchanged.
  if (commaIsAmbiguous(text)) {
    return ValueVerdict::AmbiguousComma;
  }
  // A non-zero group letter selects the character link's record; letter 0 selects the register
  // descriptor.
  const ValueVerdict verdict = group.letter != 0 ? characterVerdict(row.record, text)
                                                 : registerVerdict(row.descriptor, text);
  // Only an accepted value is tested: on a command row "1" becomes RunsCommand while "0" stays
  // Accepted.
  if (verdict == ValueVerdict::Accepted && row.runsCommand() && link::parseDecimal(text) != 0.0) {
    return ValueVerdict::RunsCommand;
  }
  return verdict;
}

DownloadCheck checkDownload(const models::FileProfile& profile,
                            std::span<const models::ParameterGroup> groups,
                            const SectionTexts& sections) {
  const models::DownloadProfile& download = profile.download;
  // A section the file lacks is checked as empty texts, so its first value, if it has values, is
  // refused as out of range.
  const std::vector<std::string> noTexts;
  for (std::size_t s = 0; s < profile.sections.size(); ++s) {
    const models::FileSection& section = profile.sections[s];
    const models::ParameterGroup* group = models::findGroup(groups, section.group);
    const std::vector<std::string>& texts = s < sections.size() ? sections[s] : noTexts;
    // A section whose group the model lacks, or that has no group write entry, refuses the whole
    // file with index 0.
    if (group == nullptr || s >= download.groupWrites.size()) {
      DownloadCheck refused;
      refused.group = section.group;
      refused.message = std::string(models::kDownloadInvalidDataMessage);
      return refused;
    }
    const models::DownloadGroupWrite& write = download.groupWrites[s];
    const auto count = static_cast<std::size_t>(section.valueCount);
    std::optional<DownloadCheck> refused;
    // The motor rule applies to the first section only, and its runs never append a number to
    // their messages.
    if (s == 0 && motorIsCatalogued(sections)) {
      const models::DownloadMotorRule& rule = download.motorRule;
      refused = checkRun({*group, texts, rule.motorIdMessage}, 0, 1);
      if (!refused) {
        // The tail run starts at the 1-based tailFirstIndex; for example, 10 with a count of 3
        // checks positions 9 to 11, that is P1-10 to P1-12.
        refused = checkRun({*group, texts, rule.tailMessage},
                           static_cast<std::size_t>(rule.tailFirstIndex - 1),
                           static_cast<std::size_t>(rule.tailCount));
      }
    } else {
      refused =
          checkRun({*group, texts, write.checkMessage, write.appendsParameterNumber}, 0, count);
    }
    // The first refusal ends the check, and later sections are not looked at.
    if (refused) {
      return *refused;
    }
  }
  // passed is set only after every section has been checked without a refusal.
  DownloadCheck passed;
  passed.passed = true;
  return passed;
}

}  // namespace tarvo::files

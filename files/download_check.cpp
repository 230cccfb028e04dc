#include "files/download_check.h"

#include <algorithm>
#include <optional>

#include "asciilink/ascii_frames.h"
#include "link/number_text.h"
#include "link/value_codec.h"

namespace tarvo::files {
namespace {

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
  if (record.Decimals == 0.0 && link::parseDecimal(text) && !link::parseInteger(text)) {
    return ValueVerdict::NotANumber;  // the write would round it: not the file's value
  }
  switch (asciilink::buildWriteRequest(asciilink::AsciiAddress{}, text, record).error) {
    case asciilink::WriteBuildError::None:
      return ValueVerdict::Accepted;
    case asciilink::WriteBuildError::WrongData:
      return ValueVerdict::OutOfRange;
    case asciilink::WriteBuildError::VerifyDataError:
      return ValueVerdict::NotANumber;
  }
  return ValueVerdict::NotANumber;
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
    const std::string text = i < run.texts.size() ? run.texts[i] : std::string();
    const ValueVerdict verdict = i < run.group.rows.size()
                                     ? checkFileValue(run.group, run.group.rows[i], text)
                                     : ValueVerdict::OutOfRange;
    if (verdict == ValueVerdict::Accepted) {
      continue;
    }
    DownloadCheck refused;
    refused.group = run.group.number;
    refused.index = static_cast<int>(i) + 1;
    if (verdict == ValueVerdict::NotANumber) {
      refused.message = std::string(models::kDownloadInvalidDataMessage);
    } else {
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
  if (std::count(text.begin(), text.end(), ',') == 1 && text.find('.') == std::string::npos) {
    std::replace(text.begin(), text.end(), ',', '.');
  }
  return text;
}

SectionTexts readDownloadFile(const models::FileProfile& profile, std::string_view bytes) {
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
  return group.letter != 0 ? characterVerdict(row.record, text)
                           : registerVerdict(row.descriptor, text);
}

DownloadCheck checkDownload(const models::FileProfile& profile,
                            std::span<const models::ParameterGroup> groups,
                            const SectionTexts& sections) {
  const models::DownloadProfile& download = profile.download;
  const std::vector<std::string> noTexts;
  for (std::size_t s = 0; s < profile.sections.size(); ++s) {
    const models::FileSection& section = profile.sections[s];
    const models::ParameterGroup* group = models::findGroup(groups, section.group);
    const std::vector<std::string>& texts = s < sections.size() ? sections[s] : noTexts;
    if (group == nullptr || s >= download.groupWrites.size()) {
      DownloadCheck refused;
      refused.group = section.group;
      refused.message = std::string(models::kDownloadInvalidDataMessage);
      return refused;
    }
    const models::DownloadGroupWrite& write = download.groupWrites[s];
    const auto count = static_cast<std::size_t>(section.valueCount);
    std::optional<DownloadCheck> refused;
    if (s == 0 && motorIsCatalogued(sections)) {
      const models::DownloadMotorRule& rule = download.motorRule;
      refused = checkRun({*group, texts, rule.motorIdMessage}, 0, 1);
      if (!refused) {
        refused = checkRun({*group, texts, rule.tailMessage},
                           static_cast<std::size_t>(rule.tailFirstIndex - 1),
                           static_cast<std::size_t>(rule.tailCount));
      }
    } else {
      refused =
          checkRun({*group, texts, write.checkMessage, write.appendsParameterNumber}, 0, count);
    }
    if (refused) {
      return *refused;
    }
  }
  DownloadCheck passed;
  passed.passed = true;
  return passed;
}

}  // namespace tarvo::files

#pragma once

#include <span>
#include <string_view>

#include "models/file_profile.h"

// The parameter file tools of the English loaders (KV-200S, KV-200, KV-100): the upload
// and viewer texts and the report sheet's buttons and number style. Their downloads show
// the English texts of file_profile.h.
namespace tarvo::models::english_loaders {

// A report sheet numbered " P1-01", without marks or name cells.
constexpr ReportTemplate report(std::span<const ReportGroupRows> leftBlock,
                                std::span<const ReportGroupRows> rightBlock,
                                std::span<const ReportCell> numberExceptions,
                                std::span<const std::string_view> inputLabels,
                                std::span<const std::string_view> outputLabels) {
  return ReportTemplate{
      .buttons = kEnglishReportButtons,
      .leftBlock = leftBlock,
      .rightBlock = rightBlock,
      .numberStyle = ReportNumberStyle::BlankOneDigit,
      .numberExceptions = numberExceptions,
      .marks = {},
      .names = {},
      .inputLabels = inputLabels,
      .outputLabels = outputLabels,
  };
}

constexpr FileProfile fileProfile(std::span<const FileSection> sections,
                                  const DownloadProfile& download, const ReportTemplate& report) {
  return FileProfile{
      .available = true,
      .sections = sections,
      .upload = kEnglishUploadTexts,
      .viewer = kEnglishViewerTexts,
      .download = download,
      .report = report,
  };
}

}  // namespace tarvo::models::english_loaders

#pragma once

#include <optional>
#include <string>
#include <string_view>

// The file name a save dialog offers: the drive's model, its station where the model has
// station addresses, the date, and what the file is ("KV-300_station1_2026-12-13.lpa",
// "KV-300_station1_2026-12-13_report.pdf").
namespace tarvo::files {

// `date` as "yyyy-MM-dd"; `tail` is appended as given (".lpa", "_report").
std::string suggestedFileName(std::string_view model, std::optional<int> station,
                              std::string_view date, std::string_view tail);

}  // namespace tarvo::files

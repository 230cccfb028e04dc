#pragma once

#include <cstddef>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "link/drive_value.h"
#include "models/status_profile.h"

// The value texts of the main window's St items, from one status read.
namespace tarvo::status {

// One value text to show: `control` is the item's display ("STextSt_01").
struct StatusText {
  std::size_t item = 0;  // index of the item in the profile's St list
  std::string_view control;
  std::string text;
};

// The text of one register-protocol St item: the value rounded to the nearest whole
// number for the pulse counts and percentages the drive shows that way, otherwise
// rounded to the item's decimals in the shortest general format.
std::string statusItemText(const models::StatusItem& item, float value);

// The text of one St item as read: the drive's own text where it sends text (the
// character link), otherwise statusItemText of the number.
std::string statusItemText(const models::StatusItem& item, const link::DriveValue& value);

// The texts of a status block read: value k of the block belongs to item k. Items
// without a display (KV-300 St-17, the I/O status word) are skipped, as are items past
// the end of `values`.
std::vector<StatusText> statusTexts(const models::StatusProfile& profile,
                                    std::span<const link::DriveValue> values);

}  // namespace tarvo::status

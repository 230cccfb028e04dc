/*
 * Turns the values of one status read into display texts, one per shown item. A text the drive
 * sent is used as it is; a number is formatted either as a whole number or rounded to the item's
 * decimals.
 */
#include "status/status_texts.h"

#include <algorithm>

#include "link/value_codec.h"

namespace tarvo::status {

std::string statusItemText(const models::StatusItem& item, float value) {
  if (item.wholeNumber) {
    return link::wholeNumberText(value);
  }
  return link::numberToDisplayText(value, item.descriptor.roundingExponent);
}

// Text from the character link is passed through unformatted.
std::string statusItemText(const models::StatusItem& item, const link::DriveValue& value) {
  return value.isText() ? value.text : statusItemText(item, value.number);
}

std::vector<StatusText> statusTexts(const models::StatusProfile& profile,
                                    std::span<const link::DriveValue> values) {
  std::vector<StatusText> texts;
  // Values past the item list are ignored, and items past the values get no text. Each text keeps
  // its index k, so hidden items that are skipped do not shift later items.
  const std::size_t count = std::min(profile.items.size(), values.size());
  texts.reserve(count);
  for (std::size_t k = 0; k < count; ++k) {
    const models::StatusItem& item = profile.items[k];
    if (!item.shown()) {
      continue;
    }
    texts.push_back(StatusText{k, item.valueControl, statusItemText(item, values[k])});
  }
  return texts;
}

}  // namespace tarvo::status

// The drive model as the character link sees it: the text cells of the parameters and
// test settings, and the value texts of parameter, status, I/O, alarm and monitor reads,
// with the text writes that set them.
#include "sim/drive_model.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "asciilink/ascii_frames.h"
#include "link/number_text.h"
#include "sim/drive_cells.h"

namespace tarvo::sim {
namespace {

// Pads on the left up to width. Text that is already as long as width, or longer, is returned
// unchanged.
std::string rightAligned(std::string text, std::size_t width) {
  if (text.size() < width) {
    text.insert(0, width - text.size(), ' ');
  }
  return text;
}

// Codes are clamped to 0..99 before printing, e.g. 7 gives "07", 123 gives "99" and -1 gives "00".
std::string twoDigits(int code) {
  const int clamped = std::clamp(code, 0, 99);
  return {static_cast<char>('0' + clamped / 10), static_cast<char>('0' + clamped % 10)};
}

}  // namespace

// Cells are keyed by letter and number, and the first definition wins. The jog speed starts at 100
// and the auto jog rows at 500 (speed) or 1 (time), clamped to each record's limits, matching the
// register map's defaults.
void DriveModel::buildCharacterLinkMap() {
  auto addText = [this](char letter, int number, const asciilink::AsciiParameterRecord& record,
                        double value) {
    const std::string key = textKey(letter, number);
    if (m_textCells.count(key) == 0) {
      m_textCells.emplace(key, TextCell{record, value, value});
    }
  };
  for (const models::ParameterGroup& group : m_profile.groups) {
    for (const models::ParameterRow& row : group.rows) {
      addText(group.letter, row.number(), row.record, defaultFor(row.record));
    }
  }
  const models::TestOperationProfile& tests = m_profile.testOperation;
  if (tests.jog.available) {
    addText(tests.jog.speed.letter, tests.jog.speed.number, tests.jog.speed.record,
            std::clamp(100.0, tests.jog.speed.record.Minimum, tests.jog.speed.record.Maximum));
  }
  for (const models::TestParameterRow& row : tests.autoJog.rows) {
    const bool speed = isSpeedRow(row);
    addText(row.letter, row.number, row.record,
            std::clamp(speed ? 500.0 : 1.0, row.record.Minimum, row.record.Maximum));
  }
}

std::optional<std::string> DriveModel::parameterText(char letter, int number) const {
  const auto found = m_textCells.find(textKey(letter, number));
  if (found == m_textCells.end()) {
    return std::nullopt;
  }
  // The decimals count is stored as a double in the record, so it is rounded to an int before
  // formatting.
  const int decimals = static_cast<int>(std::lround(found->second.record.Decimals));
  return rightAligned(asciilink::formatWriteValue(found->second.value, decimals), 10);
}

// The text is parsed and range-checked against the record before it is stored. An unparseable text
// counts as OutOfRange.
WriteOutcome DriveModel::writeParameterText(char letter, int number, std::string_view text) {
  const auto found = m_textCells.find(textKey(letter, number));
  if (found == m_textCells.end()) {
    return WriteOutcome::Undefined;
  }
  const auto value = link::parseDecimal(text);
  TextCell& cell = found->second;
  if (!value || *value < cell.record.Minimum || *value > cell.record.Maximum) {
    return WriteOutcome::OutOfRange;
  }
  cell.value = *value;
  // The P2 initialisation row: 1 restores every parameter.
  for (const models::ParameterGroup& group : m_profile.groups) {
    if (group.letter != letter) {
      continue;
    }
    // Row numbers are 1-based positions in the group, so number 2 is rows[1]. A number outside the
    // group matches no row.
    const models::ParameterRow* row =
        number >= 1 && static_cast<std::size_t>(number) <= group.rows.size()
            ? &group.rows[static_cast<std::size_t>(number - 1)]
            : nullptr;
    // restoreDefaults also resets this cell, so it is set back to 1 afterwards.
    if (row != nullptr && row->options.step == models::RowStep::Initialisation && *value == 1.0) {
      restoreDefaults();
      cell.value = 1.0;
    }
  }
  return WriteOutcome::Stored;
}

std::optional<std::string> DriveModel::statusText(int number) const {
  for (const models::StatusItem& item : m_profile.status.items) {
    // The item number is built from two ASCII digit characters, e.g. '0' and '7' give 7.
    const int itemNumber = (item.address.tens - '0') * 10 + (item.address.units - '0');
    if (item.address.item != asciilink::kStatusLetter || itemNumber != number) {
      continue;
    }
    const StatusQuantity quantity = item.measure;
    // Constant items fall back to constantFor with a generic float descriptor. Pulse counts print
    // as whole numbers, everything else with one decimal.
    const double value = quantityValue(quantity).value_or(constantFor(
        item.name, link::makeDescriptor(0, link::ValueKind::Float, -99999.0F, 99999.0F, -1)));
    const bool whole = quantity == StatusQuantity::CommandPulses ||
                       quantity == StatusQuantity::FeedbackPulses ||
                       quantity == StatusQuantity::PulseError;
    return rightAligned(asciilink::formatWriteValue(value, whole ? 0 : 1), 10);
  }
  return std::nullopt;
}

// The text starts as all '0' at the layout's length. Each input and output bit goes at its offset,
// and positions past the end are skipped.
std::string DriveModel::ioText() const {
  const models::IoStatusText& layout = m_profile.status.ioText;
  std::string text(layout.length, '0');
  const std::uint16_t inputs = inputBits();
  const std::uint16_t outputs = outputBits();
  for (std::size_t i = 0; i < layout.inputCount && layout.inputOffset + i < text.size(); ++i) {
    text[layout.inputOffset + i] = ((inputs >> i) & 1U) != 0 ? layout.onCharacter : '0';
  }
  for (std::size_t i = 0; i < layout.outputCount && layout.outputOffset + i < text.size(); ++i) {
    text[layout.outputOffset + i] = ((outputs >> i) & 1U) != 0 ? layout.onCharacter : '0';
  }
  return text;
}

std::string DriveModel::presentAlarmText() const {
  return twoDigits(m_presentAlarm);
}

// The history codes are concatenated as two-digit pairs, newest first, e.g. [7,5,0] gives
// "070500".
std::string DriveModel::historyText() const {
  std::string text;
  for (const int code : m_history) {
    text += twoDigits(code);
  }
  return text;
}

}  // namespace tarvo::sim

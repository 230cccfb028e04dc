/*
 * Keeps the page's per-row model. readStarted clears every row's current flag, then take and
 * takeRest fill the rows as values arrive, and takeReadBack replaces a row after a write.
 * motorCatalogued and derivedText read only this model, so the displays are painted from it.
 */
#include "params/page_rows.h"

#include <cmath>

#include "link/number_text.h"
#include "models/page_profile.h"
#include "params/page_logic.h"

namespace tarvo::params {
namespace {

// A value the drive sent as a whole number: its own text, or a number without fraction.
std::optional<bool> cataloguedBy(const link::DriveValue& value) {
  if (value.isText()) {
    return motorIsCatalogued(value.text);
  }
  // A fraction, NaN or infinity is no whole number: 3.5 gives none, 0 gives false, 12 gives true.
  if (!std::isfinite(value.number) || std::trunc(value.number) != value.number) {
    return std::nullopt;
  }
  return value.number != 0.0F;
}

}  // namespace

PageRows::PageRows(const models::ParameterGroup& group)
    : m_group(group), m_rows(group.rows.size()) {}

void PageRows::readStarted() {
  for (PageRow& entry : m_rows) {
    entry.current = false;
  }
}

bool PageRows::take(std::size_t row, const link::DriveValue& value) {
  if (row >= m_rows.size()) {
    return false;
  }
  PageRow& entry = m_rows[row];
  entry.shown = rowValueText(m_group.rows[row], value);
  entry.value = value;
  entry.current = true;
  return true;
}

std::vector<std::size_t> PageRows::takeRest(std::span<const link::DriveValue> values) {
  std::vector<std::size_t> taken;
  for (std::size_t row = 0; row < m_rows.size() && row < values.size(); ++row) {
    // Rows already filled one by one keep that value; only rows not yet current take the read's
    // value.
    if (!m_rows[row].current && take(row, values[row])) {
      taken.push_back(row);
    }
  }
  return taken;
}

void PageRows::takeReadBack(std::size_t row, const std::optional<std::string>& shown) {
  PageRow& entry = m_rows.at(row);
  // The value is dropped, so motorCatalogued gives none for this row until the next group read.
  entry.value.reset();
  entry.shown = shown.value_or(std::string());
  entry.current = shown.has_value();
}

void PageRows::clear(std::size_t row) {
  m_rows.at(row) = PageRow{};
}

std::optional<bool> PageRows::motorCatalogued() const {
  for (std::size_t row = 0; row < m_rows.size(); ++row) {
    if (m_group.rows[row].options.step != models::RowStep::MotorIdRule) {
      continue;
    }
    const PageRow& entry = m_rows[row];
    // Only the first motor-ID row decides; the method returns on it whether or not its value is
    // usable.
    if (!entry.current || !entry.value) {
      return std::nullopt;
    }
    return cataloguedBy(*entry.value);
  }
  return std::nullopt;
}

bool PageRows::isMotorConstant(std::size_t row) const {
  const int number = m_group.rows[row].number();
  // Only group 1 has motor constants, between the model's first and last motor-constant row
  // numbers.
  return m_group.number == 1 && number >= models::kFirstMotorConstantRow &&
         number <= models::kLastMotorConstantRow;
}

std::optional<std::string> PageRows::derivedText(std::size_t row) const {
  if (m_group.rows[row].options.step != models::RowStep::DerivedRadPerSec) {
    return std::nullopt;
  }
  return radPerSecText(m_rows[row].shown);
}

}  // namespace tarvo::params

#pragma once

#include <cstddef>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "link/drive_value.h"
#include "models/parameter_group.h"

// What a parameter page knows of its rows' values: one entry per row of the group with
// the last value the drive sent for it, the text its display shows and whether that is
// current. The page fills it as values come from the drive and paints each display from
// it; the page rules (the motor-ID rule, the derived rows) read it, never the displays.
namespace tarvo::params {

struct PageRow {
  // The value the last group read got for the row; none before it, once the row was
  // emptied, and after a write (whose read-back is known as the text shown).
  std::optional<link::DriveValue> value;
  std::string shown;     // what the row's display shows
  bool current = false;  // `shown` comes from the latest read of the row
};

class PageRows {
 public:
  explicit PageRows(const models::ParameterGroup& group);

  [[nodiscard]] std::size_t size() const { return m_rows.size(); }
  [[nodiscard]] const PageRow& row(std::size_t row) const { return m_rows.at(row); }

  // A group read starts: every row keeps what it shows, but counts as current again only
  // once its value has come. A read that fails leaves the rows it did not reach so.
  void readStarted();
  // The drive's value for `row` has come (as each value arrives): stored, shown as the
  // row rounds it, current. False when the group has no such row.
  bool take(std::size_t row, const link::DriveValue& value);
  // The values of a group read that succeeded, in row order: the rows whose value has not
  // come one by one take theirs now. The rows taken, for the page to paint.
  std::vector<std::size_t> takeRest(std::span<const link::DriveValue> values);
  // The read-back after a write to `row`, as the row shows it; without a valid reply the
  // row shows nothing rather than a value of another moment.
  void takeReadBack(std::size_t row, const std::optional<std::string>& shown);
  // Empties the row: nothing shown, nothing known.
  void clear(std::size_t row);

  // The motor-ID rule: whether the current value of the group's motor-ID row names a
  // catalogued motor (a whole number other than 0). None when the group has no such
  // row, its value is not current or is no whole number, so the rows stay as they are.
  [[nodiscard]] std::optional<bool> motorCatalogued() const;
  // A motor-constant row (P1-02 ... P1-09): hidden for a catalogued motor.
  [[nodiscard]] bool isMotorConstant(std::size_t row) const;
  // The derived [rad/sec] text of a derived row, from the value it shows; none for
  // another row or while it shows no number.
  [[nodiscard]] std::optional<std::string> derivedText(std::size_t row) const;

 private:
  const models::ParameterGroup& m_group;
  std::vector<PageRow> m_rows;
};

}  // namespace tarvo::params

#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "asciilink/ascii_parameter_record.h"
#include "link/parameter_descriptor.h"
#include "models/model.h"
#include "models/parameter_target.h"
#include "models/value_kinds.h"

// The parameter groups of a drive model: one page per group, one row per parameter,
// each row holding the parameter's table entry (register-protocol descriptor or
// character-link record) and how its page row is built and written.
namespace tarvo::models {

// Where the text a write sends comes from.
enum class ValueSource : std::uint8_t {
  ByInput,        // the edit box text, or the text shown in the combo box
  ListIndex,      // the selected item index as a number
  IndexThenText,  // the index first; if it is refused, the combo box text
  EncoderIndex,   // the index, except that an index above 7 is sent as index + 1
};

// The encoder list skips code 8: its items "Enc-0" ... "Enc-7" are codes 0 ... 7 and the
// two after them codes 9 and 10.
inline constexpr int kLastEncoderIndexSentAsIs = 7;

// What a row does beyond the plain write and re-read.
enum class RowStep : std::uint8_t {
  None,
  MotorIdRule,       // P1-01: a catalogued motor hides the motor-constant rows
  StationFollowsId,  // the serial/slave ID: later requests use the written station
  DerivedRadPerSec,  // a read-only row shows the value (Hz) times 6.28
  Initialisation,    // the P2 initialisation command instead of a write
};

enum class InputKind : std::uint8_t { None, Edit, Combo };

struct RowOptions {
  std::span<const std::string_view> items{};  // combo box items, in order
  ValueSource source = ValueSource::ByInput;
  RowStep step = RowStep::None;
  bool hidden = false;                // input and write button exist but are not visible
  std::string_view commandCaption{};  // caption of the initialisation button
  std::string_view derivedName{};     // name label of the derived [rad/sec] row
  std::string_view derivedDisplay{};  // value display of the derived row
};

struct ParameterRow {
  std::string_view code{};  // as shown, with a leading "*" where the page stars it
  std::string_view name{};
  link::ParameterDescriptor descriptor{};    // register-protocol models
  asciilink::AsciiParameterRecord record{};  // character-link model
  std::string_view input{};                  // control name; empty when the row has none
  std::string_view button{};
  bool servoOff = false;  // written only after the servo-on check
  RowOptions options{};

  // The row number xx of the code Pn-xx.
  [[nodiscard]] int number() const;
  [[nodiscard]] InputKind inputKind() const;
  // The row's value display, "STextPn_xx".
  [[nodiscard]] std::string display() const;
  // Whether writing the row makes the drive act instead of storing a setting (the P2
  // initialisation: 1 restores every parameter). Such a row rests at 0, which is what an
  // upload reads there; a file download must never write it anything else.
  [[nodiscard]] bool runsCommand() const;
  // The code without the page's "*" marker: "P2-29" for "*P2-29".
  [[nodiscard]] std::string_view plainCode() const;
  // Each value the row's list stands for, with the item the page shows for it (Control
  // Mode: 0 "토크", 1 "속도", ...; Motor ID: 5 "KSA06-B"), in list order, leaving out
  // empty items. Empty for a row without a list, a row whose list holds the values to
  // write themselves, and a list of nothing but the numbers.
  [[nodiscard]] std::vector<std::pair<int, std::string_view>> choices() const;
  // The item that stands for `value`; none for a value no item stands for.
  [[nodiscard]] std::optional<std::string_view> choiceMeaning(double value) const;
};

struct ParameterGroup {
  int number = 0;                    // n of Pn
  std::string_view formName{};       // "TForm_Pn"
  std::string_view buttonName{};     // the main window's button for the page
  std::string_view buttonCaption{};  // its caption, spaces included
  std::string_view pageCaption{};    // the page window's caption
  std::span<const ParameterRow> rows{};
  // The group table as the drive link uses it: register-protocol descriptors, or the
  // character-link records (which may hold entries no row shows).
  std::span<const link::ParameterDescriptor> descriptors{};
  std::span<const asciilink::AsciiParameterRecord> records{};
  char letter = 0;          // character-link group letter ("M", "C", ...); 0 otherwise
  bool twoColumns = false;  // rows placed in two columns side by side
  bool staysOnTop = true;
  std::string_view closeCaption{};  // caption of btnClose

  // First register of the group read (register-protocol models).
  [[nodiscard]] std::uint16_t firstRegister() const;
  [[nodiscard]] const ParameterRow* findRow(std::string_view code) const;
};

// The row's parameter as the drive link addresses it: the group letter and the row
// number on the character link.
ParameterTarget targetOf(const ParameterGroup& group, const ParameterRow& row);

// Every parameter group of the model, in page order.
std::span<const ParameterGroup> parameterGroups(Model model);

// The group Pn of the model, or nullptr when the model has no such page.
const ParameterGroup* findGroup(Model model, int number);
// The group Pn among `groups`, or nullptr.
const ParameterGroup* findGroup(std::span<const ParameterGroup> groups, int number);

// Texts shared by all pages: column headings, write button caption, refresh caption.
inline constexpr std::string_view kHeadingCode = "메뉴";
inline constexpr std::string_view kHeadingName = "메뉴명";
inline constexpr std::string_view kHeadingValue = "현재";
inline constexpr std::string_view kHeadingInput = "변경";  // not on the P1 page
inline constexpr std::string_view kWriteCaption = "쓰기";
inline constexpr std::string_view kRefreshCaption = "새로읽기";
inline constexpr std::string_view kRefreshButtonName = "btnReflash";
inline constexpr std::string_view kCloseButtonName = "btnClose";
inline constexpr double kRadPerSecPerHz = 6.28;

// --- Building blocks of the per-model tables ---------------------------------------

inline constexpr bool kServoOff = true;  // written only with the servo off
inline constexpr bool kFree = false;     // written at any time

// A register-protocol row, columns in the order of the register maps.
constexpr ParameterRow rtu(std::string_view code, std::string_view name,
                           std::uint16_t registerAddress, link::ValueKind kind, float minimum,
                           float maximum, std::int32_t decimals, std::string_view input,
                           std::string_view button, bool servoOff, RowOptions options = {}) {
  return ParameterRow{
      code,     name,   link::makeDescriptor(registerAddress, kind, minimum, maximum, decimals),
      {},       input,  button,
      servoOff, options};
}

// A character-link row: limits and decimal places; the address is the group letter and
// the row number.
constexpr ParameterRow ascii(std::string_view code, std::string_view name, double minimum,
                             double maximum, double decimals, std::string_view input,
                             std::string_view button, bool servoOff, RowOptions options = {}) {
  return ParameterRow{
      code,  name,   {},       asciilink::AsciiParameterRecord{minimum, maximum, decimals},
      input, button, servoOff, options};
}

// One column of a page's rows, in row order: `columnOf<&ParameterRow::descriptor>(rows)`.
template <auto column, std::size_t N>
constexpr auto columnOf(const std::array<ParameterRow, N>& rows) {
  std::array<std::remove_cvref_t<decltype(rows[0].*column)>, N> table{};
  for (std::size_t i = 0; i < N; ++i) {
    table[i] = rows[i].*column;
  }
  return table;
}

// The group table of a page's constant rows, for ParameterGroup::descriptors
// (`descriptorTable<kP2Rows>`) or ParameterGroup::records.
template <const auto& rows>
inline constexpr auto descriptorTable = columnOf<&ParameterRow::descriptor>(rows);
template <const auto& rows>
inline constexpr auto recordTable = columnOf<&ParameterRow::record>(rows);

// The texts "0" ... "99"; whole-number item lists are slices of it.
// clang-format off
inline constexpr std::array<std::string_view, 100> kWholeNumberTexts{
    "0", "1", "2", "3", "4", "5", "6", "7", "8", "9",
    "10", "11", "12", "13", "14", "15", "16", "17", "18", "19",
    "20", "21", "22", "23", "24", "25", "26", "27", "28", "29",
    "30", "31", "32", "33", "34", "35", "36", "37", "38", "39",
    "40", "41", "42", "43", "44", "45", "46", "47", "48", "49",
    "50", "51", "52", "53", "54", "55", "56", "57", "58", "59",
    "60", "61", "62", "63", "64", "65", "66", "67", "68", "69",
    "70", "71", "72", "73", "74", "75", "76", "77", "78", "79",
    "80", "81", "82", "83", "84", "85", "86", "87", "88", "89",
    "90", "91", "92", "93", "94", "95", "96", "97", "98", "99",
};
// clang-format on

// The items "first" ... "last" (every whole number), 0 <= first <= last <= 99.
constexpr std::span<const std::string_view> wholeNumbers(std::size_t first, std::size_t last) {
  return std::span<const std::string_view>(kWholeNumberTexts).subspan(first, last - first + 1);
}

// The per-model tables behind parameterGroups().

}  // namespace tarvo::models

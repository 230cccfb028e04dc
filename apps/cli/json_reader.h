#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

// JSON read back into values, by hand (no Qt), for the files tarvo reads: an inventory of
// drives and a backup's manifest. Strict: one value, nothing after it but blanks, no
// comments, no trailing commas; nesting is limited so that a hostile file cannot exhaust
// the stack.
namespace tarvo::cli {

struct JsonMember;

struct JsonValue {
  enum class Kind : std::uint8_t { Null, Bool, Number, String, Array, Object };

  Kind kind = Kind::Null;
  bool boolean = false;
  double number = 0.0;
  std::string text;  // a string's characters (UTF-8)
  std::vector<JsonValue> items;
  std::vector<JsonMember> members;  // in the order written

  // The member `name` of an object; nullptr when this is no object or has none.
  [[nodiscard]] const JsonValue* member(std::string_view name) const;
  // A number that is a whole int (no fraction, in range); none otherwise.
  [[nodiscard]] std::optional<int> wholeNumber() const;
};

// An object's member: its name and value (a struct, not a pair: a pair cannot hold the
// value type it is part of).
struct JsonMember {
  std::string name;
  JsonValue value;
};

struct JsonRead {
  std::optional<JsonValue> value;
  std::string error;  // "line 3: expected ':' after a member name"; empty on success
};

inline constexpr int kMostJsonNesting = 64;

JsonRead readJson(std::string_view text);

}  // namespace tarvo::cli

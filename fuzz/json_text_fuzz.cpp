// Arbitrary bytes through tarvo's JSON writer: the text is always one JSON string of
// well-formed UTF-8 (no surrogates, no overlong forms, nothing above U+10FFFF) with every
// control character escaped, whatever the bytes were.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "apps/cli/json_text.h"
#include "fuzz/fuzz_require.h"

using tarvo::fuzz::require;

namespace {

// Strict UTF-8: the length of the well-formed sequence at `i`, or 0.
std::size_t sequenceLength(std::string_view text, std::size_t i) {
  const auto byte = [&text](std::size_t at) { return static_cast<unsigned char>(text[at]); };
  const unsigned char lead = byte(i);
  if (lead < 0x80) {
    return 1;
  }
  std::size_t length = 0;
  std::uint32_t point = 0;
  if (lead >= 0xC2 && lead <= 0xDF) {
    length = 2;
    point = lead & 0x1FU;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    length = 3;
    point = lead & 0x0FU;
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    length = 4;
    point = lead & 0x07U;
  } else {
    return 0;
  }
  if (i + length > text.size()) {
    return 0;
  }
  for (std::size_t k = 1; k < length; ++k) {
    if ((byte(i + k) & 0xC0U) != 0x80U) {
      return 0;
    }
    point = (point << 6U) | (byte(i + k) & 0x3FU);
  }
  const std::uint32_t least = length == 2 ? 0x80U : length == 3 ? 0x800U : 0x10000U;
  if (point < least || point > 0x10FFFFU || (point >= 0xD800U && point <= 0xDFFFU)) {
    return 0;
  }
  return length;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  const std::string json = tarvo::cli::jsonString(bytes);
  require(json.size() >= 2 && json.front() == '"' && json.back() == '"');
  bool escaped = false;
  for (std::size_t i = 1; i + 1 < json.size();) {
    const std::size_t length = sequenceLength(json, i);
    require(length != 0);
    const auto c = static_cast<unsigned char>(json[i]);
    require(c >= 0x20);
    if (escaped) {
      escaped = false;
    } else if (c == '\\') {
      escaped = true;
    } else {
      require(c != '"');  // an unescaped quote would end the string early
    }
    i += length;
  }
  require(!escaped);
  const std::string object = tarvo::cli::JsonObject().add("value", bytes).text();
  require(object == "{\"value\":" + json + "}");
  return 0;
}

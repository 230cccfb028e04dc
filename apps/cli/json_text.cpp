#include "apps/cli/json_text.h"

#include <array>
#include <charconv>
#include <cmath>
#include <cstdint>

namespace tarvo::cli {
namespace {

constexpr std::string_view kReplacement = "\xEF\xBF\xBD";  // U+FFFD in UTF-8

// One UTF-8 sequence at the start of a text: how many bytes it takes, and whether it is
// a well-formed character. An ill-formed one is as long as its longest start that could
// still have become a character (at least one byte), so that each such start becomes
// one U+FFFD and the bytes after it are read afresh.
struct Utf8Sequence {
  std::size_t length = 1;
  bool valid = false;
};

// The well-formed sequences (the Unicode standard's table of them): the range the second
// byte must lie in depends on the lead, which rules out overlong forms (C0, C1, E0 80..9F,
// F0 80..8F), the surrogates (ED A0..BF) and code points above U+10FFFF (F4 90.., F5..).
Utf8Sequence nextSequence(std::string_view text) {
  const auto lead = static_cast<unsigned char>(text[0]);
  if (lead < 0x80) {
    return {1, true};
  }
  std::size_t length = 0;
  unsigned char secondLeast = 0x80;
  unsigned char secondMost = 0xBF;
  if (lead >= 0xC2 && lead <= 0xDF) {
    length = 2;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    length = 3;
    secondLeast = lead == 0xE0 ? 0xA0 : 0x80;
    secondMost = lead == 0xED ? 0x9F : 0xBF;
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    length = 4;
    secondLeast = lead == 0xF0 ? 0x90 : 0x80;
    secondMost = lead == 0xF4 ? 0x8F : 0xBF;
  } else {
    return {1, false};  // a continuation byte alone, or a lead no character starts with
  }
  for (std::size_t i = 1; i < length; ++i) {
    if (i >= text.size()) {
      return {i, false};  // cut off by the end of the text
    }
    const auto byte = static_cast<unsigned char>(text[i]);
    const unsigned char least = i == 1 ? secondLeast : 0x80;
    const unsigned char most = i == 1 ? secondMost : 0xBF;
    if (byte < least || byte > most) {
      return {i, false};
    }
  }
  return {length, true};
}

}  // namespace

std::string jsonString(std::string_view text) {
  std::string out = "\"";
  while (!text.empty()) {
    const char c = text[0];
    const Utf8Sequence sequence = nextSequence(text);
    if (!sequence.valid) {
      out += kReplacement;
      text.remove_prefix(sequence.length);
      continue;
    }
    if (sequence.length > 1) {
      out += text.substr(0, sequence.length);
      text.remove_prefix(sequence.length);
      continue;
    }
    switch (c) {
      case '"':
        out += "\\\"";
        break;
      case '\\':
        out += "\\\\";
        break;
      case '\n':
        out += "\\n";
        break;
      case '\r':
        out += "\\r";
        break;
      case '\t':
        out += "\\t";
        break;
      default:
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) {
          constexpr std::string_view kHex = "0123456789abcdef";
          const auto byte = static_cast<unsigned char>(c);
          out += "\\u00";
          out += kHex[byte >> 4U];
          out += kHex[byte & 0x0FU];
        } else {
          out += c;
        }
    }
    text.remove_prefix(1);
  }
  out += '"';
  return out;
}

JsonObject& JsonObject::add(std::string_view name, std::string_view text) {
  m_members.push_back(jsonString(name) + ":" + jsonString(text));
  return *this;
}

JsonObject& JsonObject::add(std::string_view name, bool value) {
  m_members.push_back(jsonString(name) + ":" + (value ? "true" : "false"));
  return *this;
}

JsonObject& JsonObject::add(std::string_view name, int value) {
  m_members.push_back(jsonString(name) + ":" + std::to_string(value));
  return *this;
}

JsonObject& JsonObject::add(std::string_view name, double value) {
  if (!std::isfinite(value)) {
    m_members.push_back(jsonString(name) + ":null");
    return *this;
  }
  std::array<char, 32> buffer{};
  const auto result = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value);
  m_members.push_back(jsonString(name) + ":" + std::string(buffer.data(), result.ptr));
  return *this;
}

JsonObject& JsonObject::addRaw(std::string_view name, std::string json) {
  m_members.push_back(jsonString(name) + ":" + std::move(json));
  return *this;
}

std::string JsonObject::text() const {
  std::string out = "{";
  for (std::size_t i = 0; i < m_members.size(); ++i) {
    if (i != 0) {
      out += ',';
    }
    out += m_members[i];
  }
  return out + "}";
}

std::string jsonArray(const std::vector<std::string>& items) {
  std::string out = "[";
  for (std::size_t i = 0; i < items.size(); ++i) {
    if (i != 0) {
      out += ',';
    }
    out += items[i];
  }
  return out + "]";
}

}  // namespace tarvo::cli

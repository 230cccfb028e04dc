#include "apps/cli/json_text.h"

#include <array>
#include <charconv>
#include <cmath>
#include <cstdint>

namespace tarvo::cli {
namespace {

constexpr std::string_view kReplacement = "\xEF\xBF\xBD";  // U+FFFD in UTF-8

// The length of the valid UTF-8 sequence at `text`, or 0 when it is not one.
std::size_t utf8Length(std::string_view text) {
  const auto lead = static_cast<unsigned char>(text[0]);
  std::size_t length = 0;
  if (lead < 0x80) {
    return 1;
  }
  if (lead >= 0xC2 && lead <= 0xDF) {
    length = 2;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    length = 3;
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    length = 4;
  } else {
    return 0;
  }
  if (text.size() < length) {
    return 0;
  }
  for (std::size_t i = 1; i < length; ++i) {
    if ((static_cast<unsigned char>(text[i]) & 0xC0) != 0x80) {
      return 0;
    }
  }
  return length;
}

}  // namespace

std::string jsonString(std::string_view text) {
  std::string out = "\"";
  while (!text.empty()) {
    const char c = text[0];
    const std::size_t length = utf8Length(text);
    if (length == 0) {
      out += kReplacement;
      text.remove_prefix(1);
      continue;
    }
    if (length > 1) {
      out += text.substr(0, length);
      text.remove_prefix(length);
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

/*
 * Parses JSON text into a JsonValue tree by recursive descent. Reader walks the text with a single
 * position: each parse step starts on the first character of its value and leaves the position
 * just after it, and the caller skips blanks between tokens. The first failure records one message
 * with its line number, and every caller then returns false up the chain, so read() gives either a
 * whole value or that one error. Depth is counted per nested array or object to bound the
 * recursion, and JsonValue's lookups read the finished tree.
 */
#include "apps/cli/json_reader.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>

namespace tarvo::cli {
namespace {

// A recursive descent over the text; the first error ends the read.
class Reader {
 public:
  // Holds only a view, so the text must outlive the Reader; the strings stored in the result are
  // copied out of it.
  explicit Reader(std::string_view text) : m_text(text) {}

  JsonRead read() {
    JsonRead result;
    JsonValue value;
    skipBlanks();
    if (parseValue(value, 0)) {
      skipBlanks();
      // Text after a complete value, such as the "ish" of "trueish", is refused here, since
      // literal() checks only the word itself.
      if (m_at != m_text.size()) {
        fail("unexpected text after the end of the document");
      } else {
        result.value = std::move(value);
        return result;
      }
    }
    result.error = m_error;
    return result;
  }

 private:
  bool fail(std::string_view what) {
    if (m_error.empty()) {
      int line = 1;
      for (std::size_t i = 0; i < m_at && i < m_text.size(); ++i) {
        line += m_text[i] == '\n' ? 1 : 0;
      }
      m_error = "line " + std::to_string(line) + ": " + std::string(what);
    }
    return false;
  }

  void skipBlanks() {
    while (m_at < m_text.size() && (m_text[m_at] == ' ' || m_text[m_at] == '\t' ||
                                    m_text[m_at] == '\n' || m_text[m_at] == '\r')) {
      ++m_at;
    }
  }

  // A word cut off by the end of the text compares shorter and fails as well.
  bool literal(std::string_view word) {
    if (m_text.substr(m_at, word.size()) != word) {
      return fail("unknown word (expected a value)");
    }
    m_at += word.size();
    return true;
  }

  bool parseValue(JsonValue& value, int depth) {
    // The top value is at depth 0 and each array item or object member one deeper, so anything
    // more than kMostJsonNesting levels in ends the read before the recursion grows further.
    if (depth > kMostJsonNesting) {
      return fail("nested too deeply");
    }
    if (m_at >= m_text.size()) {
      return fail("the text ends where a value was expected");
    }
    // The first character picks the kind; anything else, such as a stray ']' or a letter, goes to
    // parseNumber, which reports "expected a value".
    switch (m_text[m_at]) {
      case '{':
        return parseObject(value, depth);
      case '[':
        return parseArray(value, depth);
      case '"':
        value.kind = JsonValue::Kind::String;
        return parseString(value.text);
      case 't':
        value.kind = JsonValue::Kind::Bool;
        value.boolean = true;
        return literal("true");
      case 'f':
        value.kind = JsonValue::Kind::Bool;
        return literal("false");
      case 'n':
        value.kind = JsonValue::Kind::Null;
        return literal("null");
      default:
        return parseNumber(value);
    }
  }

  bool parseObject(JsonValue& value, int depth) {
    value.kind = JsonValue::Kind::Object;
    ++m_at;  // '{'
    skipBlanks();
    if (m_at < m_text.size() && m_text[m_at] == '}') {
      ++m_at;
      return true;
    }
    while (true) {
      skipBlanks();
      // A name must follow every ',', so a trailing comma as in {"a":1,} fails here.
      if (m_at >= m_text.size() || m_text[m_at] != '"') {
        return fail("expected a member name in quotes");
      }
      std::string name;
      if (!parseString(name)) {
        return false;
      }
      skipBlanks();
      if (m_at >= m_text.size() || m_text[m_at] != ':') {
        return fail("expected ':' after a member name");
      }
      ++m_at;
      skipBlanks();
      JsonValue member;
      if (!parseValue(member, depth + 1)) {
        return false;
      }
      // Duplicate names are all kept in order; member() finds the first.
      value.members.push_back({std::move(name), std::move(member)});
      skipBlanks();
      if (m_at < m_text.size() && m_text[m_at] == ',') {
        ++m_at;
        continue;
      }
      if (m_at < m_text.size() && m_text[m_at] == '}') {
        ++m_at;
        return true;
      }
      return fail("expected ',' or '}' in an object");
    }
  }

  bool parseArray(JsonValue& value, int depth) {
    value.kind = JsonValue::Kind::Array;
    ++m_at;  // '['
    skipBlanks();
    if (m_at < m_text.size() && m_text[m_at] == ']') {
      ++m_at;
      return true;
    }
    while (true) {
      skipBlanks();
      JsonValue item;
      // A trailing comma as in [1,] reaches parseValue on ']' and fails as "expected a value".
      if (!parseValue(item, depth + 1)) {
        return false;
      }
      value.items.push_back(std::move(item));
      skipBlanks();
      if (m_at < m_text.size() && m_text[m_at] == ',') {
        ++m_at;
        continue;
      }
      if (m_at < m_text.size() && m_text[m_at] == ']') {
        ++m_at;
        return true;
      }
      return fail("expected ',' or ']' in an array");
    }
  }

  // Exactly four hexadecimal digits of either case; the end check refuses a shorter run such as
  // 12g4, and the position moves only on success.
  std::optional<std::uint32_t> hexQuad() {
    if (m_at + 4 > m_text.size()) {
      return std::nullopt;
    }
    std::uint32_t code = 0;
    const auto [end, error] =
        std::from_chars(m_text.data() + m_at, m_text.data() + m_at + 4, code, 16);
    if (error != std::errc() || end != m_text.data() + m_at + 4) {
      return std::nullopt;
    }
    m_at += 4;
    return code;
  }

  // One to four bytes chosen by range: 0xE9 gives C3 A9, 0x20AC gives E2 82 AC.
  static void appendUtf8(std::string& out, std::uint32_t code) {
    if (code < 0x80) {
      out += static_cast<char>(code);
    } else if (code < 0x800) {
      out += static_cast<char>(0xC0 | (code >> 6U));
      out += static_cast<char>(0x80 | (code & 0x3FU));
    } else if (code < 0x10000) {
      out += static_cast<char>(0xE0 | (code >> 12U));
      out += static_cast<char>(0x80 | ((code >> 6U) & 0x3FU));
      out += static_cast<char>(0x80 | (code & 0x3FU));
    } else {
      out += static_cast<char>(0xF0 | (code >> 18U));
      out += static_cast<char>(0x80 | ((code >> 12U) & 0x3FU));
      out += static_cast<char>(0x80 | ((code >> 6U) & 0x3FU));
      out += static_cast<char>(0x80 | (code & 0x3FU));
    }
  }

  // A \u escape: a character, or a surrogate pair for one above U+FFFF; a lone
  // surrogate becomes U+FFFD.
  bool parseUnicodeEscape(std::string& out) {
    const auto first = hexQuad();
    if (!first) {
      return fail("\\u needs four hexadecimal digits");
    }
    std::uint32_t code = *first;
    if (code >= 0xD800 && code <= 0xDBFF && m_text.substr(m_at, 2) == "\\u") {
      const std::size_t before = m_at;
      m_at += 2;
      const auto second = hexQuad();
      if (second && *second >= 0xDC00 && *second <= 0xDFFF) {
        code = 0x10000 + ((code - 0xD800) << 10U) + (*second - 0xDC00);
      } else {
        // The next escape is no low surrogate, so the position goes back and it is read again as
        // its own character, while the high one alone becomes U+FFFD.
        m_at = before;
        code = 0xFFFD;
      }
    } else if (code >= 0xD800 && code <= 0xDFFF) {
      code = 0xFFFD;
    }
    appendUtf8(out, code);
    return true;
  }

  bool parseString(std::string& out) {
    // The caller has checked that the position is on the opening quote. Bytes at or above 0x80 are
    // copied unchanged.
    ++m_at;  // opening quote
    while (m_at < m_text.size()) {
      const char c = m_text[m_at++];
      if (c == '"') {
        return true;
      }
      if (static_cast<unsigned char>(c) < 0x20) {
        return fail("a control character inside a string");
      }
      if (c != '\\') {
        out += c;
        continue;
      }
      if (m_at >= m_text.size()) {
        // A backslash as the last character leaves the loop and is reported as an unclosed string.
        break;
      }
      const char escape = m_text[m_at++];
      switch (escape) {
        case '"':
        case '\\':
        case '/':
          out += escape;
          break;
        case 'b':
          out += '\b';
          break;
        case 'f':
          out += '\f';
          break;
        case 'n':
          out += '\n';
          break;
        case 'r':
          out += '\r';
          break;
        case 't':
          out += '\t';
          break;
        case 'u':
          if (!parseUnicodeEscape(out)) {
            return false;
          }
          break;
        default:
          return fail("unknown escape in a string");
      }
    }
    return fail("a string without its closing quote");
  }

  bool parseNumber(JsonValue& value) {
    // JSON's own grammar: -?(0|[1-9][0-9]*)(\.[0-9]+)?([eE][+-]?[0-9]+)?
    const std::size_t start = m_at;
    const auto digits = [this] {
      const std::size_t from = m_at;
      while (m_at < m_text.size() && m_text[m_at] >= '0' && m_text[m_at] <= '9') {
        ++m_at;
      }
      return m_at - from;
    };
    if (m_at < m_text.size() && m_text[m_at] == '-') {
      ++m_at;
    }
    const std::size_t integerStart = m_at;
    const std::size_t integerDigits = digits();
    // A zero may stand alone but not lead a longer integer: 0 and 0.5 pass, 01 fails, as does a
    // lone '-'.
    if (integerDigits == 0 || (integerDigits > 1 && m_text[integerStart] == '0')) {
      m_at = start;
      return fail("expected a value");
    }
    if (m_at < m_text.size() && m_text[m_at] == '.') {
      ++m_at;
      if (digits() == 0) {
        return fail("a number needs digits after its point");
      }
    }
    if (m_at < m_text.size() && (m_text[m_at] == 'e' || m_text[m_at] == 'E')) {
      ++m_at;
      if (m_at < m_text.size() && (m_text[m_at] == '+' || m_text[m_at] == '-')) {
        ++m_at;
      }
      if (digits() == 0) {
        return fail("a number needs digits in its exponent");
      }
    }
    double number = 0.0;
    // The checked slice, sign included, is converted whole; 1e400 is too large for a double and
    // fails here.
    const auto [end, error] = std::from_chars(m_text.data() + start, m_text.data() + m_at, number);
    if (error != std::errc() || end != m_text.data() + m_at || !std::isfinite(number)) {
      return fail("a number out of range");
    }
    value.kind = JsonValue::Kind::Number;
    value.number = number;
    return true;
  }

  std::string_view m_text;
  std::size_t m_at = 0;
  std::string m_error;
};

}  // namespace

const JsonValue* JsonValue::member(std::string_view name) const {
  if (kind != Kind::Object) {
    return nullptr;
  }
  for (const auto& [memberName, value] : members) {
    if (memberName == name) {
      return &value;
    }
  }
  return nullptr;
}

// 3.0 gives 3; 3.5 and 3e9 give none.
std::optional<int> JsonValue::wholeNumber() const {
  if (kind != Kind::Number || std::floor(number) != number ||
      number < static_cast<double>(std::numeric_limits<int>::min()) ||
      number > static_cast<double>(std::numeric_limits<int>::max())) {
    return std::nullopt;
  }
  return static_cast<int>(number);
}

JsonRead readJson(std::string_view text) {
  return Reader(text).read();
}

}  // namespace tarvo::cli

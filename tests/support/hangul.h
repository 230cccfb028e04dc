#pragma once

#include <QString>

#include <string>

namespace tarvo::test {

// Whether `text` holds a Korean letter (a syllable or a jamo): what a user who reads only
// English must never find.
inline bool hasHangul(const QString& text) {
  for (const char32_t code : text.toUcs4()) {
    if ((code >= 0xAC00 && code <= 0xD7A3) || (code >= 0x1100 && code <= 0x11FF) ||
        (code >= 0x3130 && code <= 0x318F)) {
      return true;
    }
  }
  return false;
}

inline bool hasHangul(const std::string& utf8) {
  return hasHangul(QString::fromStdString(utf8));
}

}  // namespace tarvo::test

#pragma once

#include <QString>

#include <string_view>

namespace tarvo::ui {

// A text of the model tables (UTF-8, Korean included) as a Qt string.
inline QString qtText(std::string_view text) {
  return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

}  // namespace tarvo::ui

#pragma once

#include <QString>

class QLabel;
class QWidget;

namespace tarvo::ui {

// A value display: a sunken white text box, right-aligned, as the status and parameter
// values are shown.
QLabel* valueDisplay(const QString& objectName, int minimumWidth, QWidget* parent);

}  // namespace tarvo::ui

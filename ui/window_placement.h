#pragma once

class QWidget;

// Where a window appears when it opens.
namespace tarvo::ui {

// Moves `window` (not yet shown) to the middle of the available area of the screen
// `near` is on, or of the primary screen; a window larger than that area starts at its
// top left corner. The window's size is taken from its layout when it has none yet.
void centreOnScreen(QWidget& window, const QWidget* near = nullptr);

}  // namespace tarvo::ui

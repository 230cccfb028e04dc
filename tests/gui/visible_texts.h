#pragma once

// Every text a user can read in a window: its title, labels, buttons, group boxes, list
// and combo items, table headers and cells, menus and their items, tool tips, text pages
// and painted captions. Used to check a window's language.
#include <QString>
#include <QStringList>

#include "tests/support/hangul.h"

class QWidget;

namespace tarvo::test {

// Each text as "objectName: text" (the widget's class where it has no name).
QStringList visibleTexts(const QWidget& window);

// The labels and buttons of `window` shown narrower than their text needs, each as
// "objectName: text (needs N px, has M)". Labels that wrap their text are not counted.
QStringList clippedTexts(const QWidget& window);

// The entries of `texts` that hold a Korean letter.
QStringList hangulTexts(const QStringList& texts);

}  // namespace tarvo::test

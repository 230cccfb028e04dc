#pragma once

class QMenuBar;
class QWidget;

namespace tarvo::ui {

class Dialogs;

// Adds the "언어"/"Language" menu to a program's menu bar: Korean or English, checked as
// the program speaks now. A choice is remembered for every program of the suite and takes
// effect when a program starts, which the menu says when the choice changes the language.
void addLanguageMenu(QMenuBar* menuBar, QWidget* window, Dialogs& dialogs);

}  // namespace tarvo::ui

#pragma once

#include <QString>

class QWidget;

// The one way the windows of the suite talk to the user in modal dialogs: messages,
// Yes/No questions and file prompts. Windows receive a Dialogs& through their
// constructors; real runs pass WidgetDialogs, tests pass ScriptedDialogs, so no window
// calls QMessageBox or QFileDialog itself and no test ever waits on a modal box.
namespace tarvo::ui {

class Dialogs {
 public:
  virtual ~Dialogs() = default;

  // A modal message with an OK button.
  virtual void showMessage(QWidget* parent, const QString& text) = 0;

  // The button a Yes/No question offers as its default (Enter).
  enum class DefaultAnswer : bool { Yes, No };

  // A modal Yes/No question; true for Yes. Yes is the default button.
  bool confirm(QWidget* parent, const QString& question) {
    return confirm(parent, question, DefaultAnswer::Yes);
  }
  // The same with the default button chosen: No for a question whose Yes cannot be undone.
  virtual bool confirm(QWidget* parent, const QString& question, DefaultAnswer defaultAnswer) = 0;

  // The path of an existing file the user picked, or an empty text when cancelled.
  // filter is in Qt's form, e.g. "Parameter file (*.lpa)".
  virtual QString askOpenFile(QWidget* parent, const QString& caption, const QString& filter) = 0;

  // The path to save to, or an empty text when cancelled. defaultSuffix (without the
  // dot, e.g. "lpa") is appended when the user types a name without one; suggestedName
  // (a file name without folder) is offered to be kept or changed.
  virtual QString askSaveFile(QWidget* parent, const QString& caption, const QString& filter,
                              const QString& defaultSuffix, const QString& suggestedName) = 0;
  QString askSaveFile(QWidget* parent, const QString& caption, const QString& filter,
                      const QString& defaultSuffix) {
    return askSaveFile(parent, caption, filter, defaultSuffix, QString());
  }

 protected:
  Dialogs() = default;
  Dialogs(const Dialogs&) = default;
  Dialogs& operator=(const Dialogs&) = default;
};

}  // namespace tarvo::ui

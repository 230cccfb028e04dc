#pragma once

#include <QFileDialog>
#include <QMessageBox>
#include <QString>
#include <memory>

#include "ui/dialogs.h"

// Dialogs of a real run: QMessageBox for messages and questions, QFileDialog for file
// prompts. The boxes are built by the factory functions below and then run modally, so
// what a box shows can be checked without running it.
namespace tarvo::ui {

// A message box with the text as plain text (never read as markup) and an OK button.
std::unique_ptr<QMessageBox> makeMessageBox(QWidget* parent, const QString& title,
                                            const QString& text);

// A question box with Yes and No buttons; Yes is the default unless `defaultAnswer` says
// No; Escape answers No.
std::unique_ptr<QMessageBox> makeConfirmBox(
    QWidget* parent, const QString& title, const QString& question,
    Dialogs::DefaultAnswer defaultAnswer = Dialogs::DefaultAnswer::Yes);

// The folder file dialogs start in: the one the user last picked a file in (remembered
// per user), else the home folder.
QString startFolder();
void rememberFolderOf(const QString& path);

// A dialog that picks one existing file, starting in startFolder().
std::unique_ptr<QFileDialog> makeOpenFileDialog(QWidget* parent, const QString& caption,
                                                const QString& filter);

// A dialog that picks a file name to save to, adding defaultSuffix to bare names; it
// starts in startFolder() with suggestedName filled in.
std::unique_ptr<QFileDialog> makeSaveFileDialog(QWidget* parent, const QString& caption,
                                                const QString& filter, const QString& defaultSuffix,
                                                const QString& suggestedName = QString());

class WidgetDialogs final : public Dialogs {
 public:
  // Message boxes carry the program's title: QGuiApplication::applicationDisplayName(),
  // which is the executable's name unless the program sets another.
  WidgetDialogs() = default;
  // Message boxes carry this title.
  explicit WidgetDialogs(QString title);

  // The title message boxes carry.
  QString title() const;

  void showMessage(QWidget* parent, const QString& text) override;
  using Dialogs::confirm;
  bool confirm(QWidget* parent, const QString& question, DefaultAnswer defaultAnswer) override;
  QString askOpenFile(QWidget* parent, const QString& caption, const QString& filter) override;
  using Dialogs::askSaveFile;
  QString askSaveFile(QWidget* parent, const QString& caption, const QString& filter,
                      const QString& defaultSuffix, const QString& suggestedName) override;

 private:
  QString m_title;
};

}  // namespace tarvo::ui

/*
 * Builds the message, question and file boxes of a real run, and runs each one modally through
 * WidgetDialogs. The factories return owned boxes that have not been shown, and WidgetDialogs
 * deletes each box once exec() returns. File dialogs open in startFolder(), which is read from the
 * shared user settings. An accepted file writes its folder back, so the next dialog of any program
 * opens there.
 */
#include "ui/widget_dialogs.h"

#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QRegularExpression>
#include <QSettings>
#include <utility>

#include "ui/user_settings.h"

namespace tarvo::ui {
namespace {

// Settings key shared by all suite programs, since userSettings() opens one file for all of them.
constexpr char kFolderSetting[] = "dialogs/lastFolder";

// The one chosen file of a dialog that was accepted, or an empty text.
QString runFileDialog(QFileDialog& dialog) {
  // A cancelled or closed dialog returns an empty text and leaves the remembered folder unchanged.
  if (dialog.exec() != QDialog::Accepted) {
    return {};
  }
  // If the selection list is empty, value(0) gives an empty text instead of failing.
  const QString chosen = dialog.selectedFiles().value(0);
  rememberFolderOf(chosen);
  return chosen;
}

}  // namespace

QString startFolder() {
  const QString remembered = userSettings().value(QLatin1String(kFolderSetting)).toString();
  // If the remembered folder has been deleted or is no longer a directory, the home folder is used
  // instead.
  return !remembered.isEmpty() && QFileInfo(remembered).isDir() ? remembered : QDir::homePath();
}

void rememberFolderOf(const QString& path) {
  // An empty path stores nothing and keeps the last remembered folder.
  if (path.isEmpty()) {
    return;
  }
  QSettings settings = userSettings();
  // Stores the absolute folder that holds the file, not the file itself: /home/u/a.pdf keeps
  // /home/u.
  settings.setValue(QLatin1String(kFolderSetting), QFileInfo(path).absolutePath());
}

std::unique_ptr<QMessageBox> makeMessageBox(QWidget* parent, const QString& title,
                                            const QString& text) {
  auto box =
      std::make_unique<QMessageBox>(QMessageBox::NoIcon, title, text, QMessageBox::Ok, parent);
  box->setTextFormat(Qt::PlainText);
  box->setDefaultButton(QMessageBox::Ok);
  return box;
}

std::unique_ptr<QMessageBox> makeConfirmBox(QWidget* parent, const QString& title,
                                            const QString& question,
                                            Dialogs::DefaultAnswer defaultAnswer) {
  auto box = std::make_unique<QMessageBox>(QMessageBox::Question, title, question,
                                           QMessageBox::Yes | QMessageBox::No, parent);
  box->setTextFormat(Qt::PlainText);
  box->setDefaultButton(defaultAnswer == Dialogs::DefaultAnswer::No ? QMessageBox::No
                                                                    : QMessageBox::Yes);
  // Escape answers No whichever button is the default, so dismissing the box never confirms.
  box->setEscapeButton(QMessageBox::No);
  return box;
}

std::unique_ptr<QFileDialog> makeOpenFileDialog(QWidget* parent, const QString& caption,
                                                const QString& filter) {
  auto dialog = std::make_unique<QFileDialog>(parent, caption, startFolder(), filter);
  dialog->setAcceptMode(QFileDialog::AcceptOpen);
  dialog->setFileMode(QFileDialog::ExistingFile);
  return dialog;
}

std::unique_ptr<QFileDialog> makeSaveFileDialog(QWidget* parent, const QString& caption,
                                                const QString& filter, const QString& defaultSuffix,
                                                const QString& suggestedName) {
  auto dialog = std::make_unique<QFileDialog>(parent, caption, startFolder(), filter);
  dialog->setAcceptMode(QFileDialog::AcceptSave);
  dialog->setFileMode(QFileDialog::AnyFile);
  dialog->setDefaultSuffix(defaultSuffix);
  if (!suggestedName.isEmpty()) {
    dialog->selectFile(suggestedName);
  }
  // The type chosen in the filter list is the type saved: a name typed without an
  // extension gets the chosen filter's ("*.pdf" saves a PDF, not the default type).
  QFileDialog* raw = dialog.get();
  // The dialog is also the connection's context, so the raw pointer in the lambda is never used
  // after the dialog is deleted.
  QObject::connect(raw, &QFileDialog::filterSelected, raw, [raw](const QString& chosen) {
    const QRegularExpressionMatch match =
        QRegularExpression(QStringLiteral("\\*\\.([A-Za-z0-9]+)")).match(chosen);
    // A filter with no "*.ext" pattern keeps the current suffix; with several patterns the first
    // wins, so "Images (*.png *.jpg)" gives png.
    if (match.hasMatch()) {
      raw->setDefaultSuffix(match.captured(1));
    }
  });
  return dialog;
}

WidgetDialogs::WidgetDialogs(QString title) : m_title(std::move(title)) {}

QString WidgetDialogs::title() const {
  // An empty title falls back to the display name at each call, so a name set later is still used.
  return m_title.isEmpty() ? QGuiApplication::applicationDisplayName() : m_title;
}

void WidgetDialogs::showMessage(QWidget* parent, const QString& text) {
  makeMessageBox(parent, title(), text)->exec();
}

bool WidgetDialogs::confirm(QWidget* parent, const QString& question, DefaultAnswer defaultAnswer) {
  return makeConfirmBox(parent, title(), question, defaultAnswer)->exec() == QMessageBox::Yes;
}

QString WidgetDialogs::askOpenFile(QWidget* parent, const QString& caption, const QString& filter) {
  // The temporary dialog lives until the end of this full expression, so runFileDialog works on a
  // live object.
  return runFileDialog(*makeOpenFileDialog(parent, caption, filter));
}

QString WidgetDialogs::askSaveFile(QWidget* parent, const QString& caption, const QString& filter,
                                   const QString& defaultSuffix, const QString& suggestedName) {
  return runFileDialog(*makeSaveFileDialog(parent, caption, filter, defaultSuffix, suggestedName));
}

}  // namespace tarvo::ui

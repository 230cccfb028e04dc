#include "ui/widget_dialogs.h"

#include <QGuiApplication>
#include <utility>

namespace tarvo::ui {
namespace {

// The one chosen file of a dialog that was accepted, or an empty text.
QString runFileDialog(QFileDialog& dialog) {
  if (dialog.exec() != QDialog::Accepted) {
    return {};
  }
  return dialog.selectedFiles().value(0);
}

}  // namespace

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
  box->setEscapeButton(QMessageBox::No);
  return box;
}

std::unique_ptr<QFileDialog> makeOpenFileDialog(QWidget* parent, const QString& caption,
                                                const QString& filter) {
  auto dialog = std::make_unique<QFileDialog>(parent, caption, QString(), filter);
  dialog->setAcceptMode(QFileDialog::AcceptOpen);
  dialog->setFileMode(QFileDialog::ExistingFile);
  return dialog;
}

std::unique_ptr<QFileDialog> makeSaveFileDialog(QWidget* parent, const QString& caption,
                                                const QString& filter,
                                                const QString& defaultSuffix) {
  auto dialog = std::make_unique<QFileDialog>(parent, caption, QString(), filter);
  dialog->setAcceptMode(QFileDialog::AcceptSave);
  dialog->setFileMode(QFileDialog::AnyFile);
  dialog->setDefaultSuffix(defaultSuffix);
  return dialog;
}

WidgetDialogs::WidgetDialogs(QString title) : m_title(std::move(title)) {}

QString WidgetDialogs::title() const {
  return m_title.isEmpty() ? QGuiApplication::applicationDisplayName() : m_title;
}

void WidgetDialogs::showMessage(QWidget* parent, const QString& text) {
  makeMessageBox(parent, title(), text)->exec();
}

bool WidgetDialogs::confirm(QWidget* parent, const QString& question, DefaultAnswer defaultAnswer) {
  return makeConfirmBox(parent, title(), question, defaultAnswer)->exec() == QMessageBox::Yes;
}

QString WidgetDialogs::askOpenFile(QWidget* parent, const QString& caption, const QString& filter) {
  return runFileDialog(*makeOpenFileDialog(parent, caption, filter));
}

QString WidgetDialogs::askSaveFile(QWidget* parent, const QString& caption, const QString& filter,
                                   const QString& defaultSuffix) {
  return runFileDialog(*makeSaveFileDialog(parent, caption, filter, defaultSuffix));
}

}  // namespace tarvo::ui

#include "files/memo_windows.h"

#include <QFileInfo>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "ui/language.h"
#include "ui/text.h"

namespace tarvo::files {

MemoWindow::MemoWindow(const models::MemoWindowNames& names, std::string_view closeCaption,
                       const std::vector<std::string>& lines, const QString& subject,
                       QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::WindowStaysOnTopHint), m_memo(new QPlainTextEdit(this)) {
  setAttribute(Qt::WA_DeleteOnClose);
  setObjectName(ui::qtText(names.windowName));
  const QString caption = ui::shownText(names.caption);
  setWindowTitle(subject.isEmpty() ? caption : caption + QStringLiteral(" — ") + subject);
  m_memo->setObjectName(ui::qtText(names.memoName));
  m_memo->setReadOnly(true);
  m_memo->setLineWrapMode(QPlainTextEdit::NoWrap);
  m_memo->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  QStringList text;
  for (const std::string& line : lines) {
    text.append(QString::fromUtf8(line.data(), static_cast<qsizetype>(line.size())));
  }
  m_memo->setPlainText(text.join(QLatin1Char('\n')));
  auto* close = new QPushButton(ui::shownText(closeCaption), this);
  close->setObjectName(QStringLiteral("btnClose"));
  connect(close, &QPushButton::clicked, this, &QWidget::close);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(m_memo);
  layout->addWidget(close, 0, Qt::AlignRight);
  resize(320, 480);
}

QStringList MemoWindow::lines() const {
  const QString text = m_memo->toPlainText();
  return text.isEmpty() ? QStringList() : text.split(QLatin1Char('\n'));
}

namespace {

// What the upload's lines are: the drive's set saved to a file, or not saved at all.
QString uploadSubject(const QString& savedAs, bool failed) {
  if (!savedAs.isEmpty()) {
    return QStringLiteral("the drive's parameters, saved to %1").arg(QFileInfo(savedAs).fileName());
  }
  return failed ? QStringLiteral("the save failed; nothing was saved")
                : QStringLiteral("the drive's parameters, not saved");
}

}  // namespace

TForm_Save_Report::TForm_Save_Report(const models::FileProfile& profile,
                                     const std::vector<std::string>& lines, const QString& savedAs,
                                     bool failed, QWidget* parent)
    : MemoWindow(models::kSaveReportWindow, profile.upload.saveReportCloseCaption, lines,
                 uploadSubject(savedAs, failed), parent) {}

TForm_OPEN_REPORT::TForm_OPEN_REPORT(const models::FileProfile& profile,
                                     const std::vector<std::string>& lines, const QString& path,
                                     QWidget* parent)
    : MemoWindow(models::kOpenReportWindow, profile.viewer.openReportCloseCaption, lines,
                 QFileInfo(path).fileName(), parent) {}

}  // namespace tarvo::files

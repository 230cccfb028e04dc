/*
 * Builds the read-only windows that show a parameter file's lines. MemoWindow lays out the lines,
 * an optional LineNotesPane beside them and a close button. The two report classes only choose the
 * names, close caption, notes and title subject. The save report passes no notes for a failed
 * save; the open report always passes the notes of fileLineNotes.
 */
#include "files/memo_windows.h"

#include <QFileInfo>
#include <QHBoxLayout>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "files/line_notes.h"
#include "files/line_notes_pane.h"
#include "ui/language.h"
#include "ui/text.h"

namespace tarvo::files {

MemoWindow::MemoWindow(const models::MemoWindowNames& names, std::string_view closeCaption,
                       const std::vector<std::string>& lines, const std::vector<std::string>& notes,
                       const QString& subject, QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::WindowStaysOnTopHint), m_memo(new QPlainTextEdit(this)) {
  // With WA_DeleteOnClose the window deletes itself when closed, so a caller must not use its
  // pointer afterwards.
  setAttribute(Qt::WA_DeleteOnClose);
  setObjectName(ui::qtText(names.windowName));
  const QString caption = ui::shownText(names.caption);
  // An empty subject leaves the caption alone; otherwise the title is the caption, a dash, then
  // the subject.
  setWindowTitle(subject.isEmpty() ? caption : caption + QStringLiteral(" — ") + subject);
  m_memo->setObjectName(ui::qtText(names.memoName));
  m_memo->setReadOnly(true);
  m_memo->setLineWrapMode(QPlainTextEdit::NoWrap);
  // The memo's scroll bar is always shown, because the notes pane hides its own and scrolls with
  // this one.
  m_memo->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  QStringList text;
  for (const std::string& line : lines) {
    // Each line is decoded as UTF-8 and the lines are joined with newlines, so line n of the memo
    // faces note n.
    text.append(QString::fromUtf8(line.data(), static_cast<qsizetype>(line.size())));
  }
  m_memo->setPlainText(text.join(QLatin1Char('\n')));
  auto* close = new QPushButton(ui::shownText(closeCaption), this);
  close->setObjectName(QStringLiteral("btnClose"));
  connect(close, &QPushButton::clicked, this, &QWidget::close);
  auto* layout = new QVBoxLayout(this);
  // Without notes the memo stands alone at 320 wide. With notes the pane takes twice the memo's
  // stretch and the window widens to 640.
  if (notes.empty()) {
    layout->addWidget(m_memo);
    resize(320, 480);
  } else {
    // The pane is created after the memo's text is set; its constructor ties it to the memo's
    // scroll bar and copies the memo's font.
    m_notes = new LineNotesPane(m_memo, this);
    m_notes->showNotes(notes);
    auto* texts = new QHBoxLayout;
    texts->addWidget(m_memo, 1);
    texts->addWidget(m_notes, 2);
    layout->addLayout(texts);
    resize(640, 480);
  }
  layout->addWidget(close, 0, Qt::AlignRight);
}

QStringList MemoWindow::notes() const {
  // Without a notes pane the list is empty.
  return m_notes != nullptr ? m_notes->notes() : QStringList();
}

QStringList MemoWindow::lines() const {
  const QString text = m_memo->toPlainText();
  // Empty text gives an empty list rather than one empty line.
  return text.isEmpty() ? QStringList() : text.split(QLatin1Char('\n'));
}

namespace {

// What the upload's lines are: the drive's set saved to a file, or not saved at all.
QString uploadSubject(const QString& savedAs, bool failed) {
  // Only the file name of a saved path is shown; with nothing saved, `failed` picks between the
  // two messages.
  if (!savedAs.isEmpty()) {
    return QStringLiteral("the drive's parameters, saved to %1").arg(QFileInfo(savedAs).fileName());
  }
  return failed ? QStringLiteral("the save failed; nothing was saved")
                : QStringLiteral("the drive's parameters, not saved");
}

}  // namespace

TForm_Save_Report::TForm_Save_Report(const models::FileProfile& profile,
                                     std::span<const models::ParameterGroup> groups,
                                     const std::vector<std::string>& lines, const QString& savedAs,
                                     bool failed, QWidget* parent)
    : MemoWindow(models::kSaveReportWindow, profile.upload.saveReportCloseCaption, lines,
                 // The error line of a failed save is no file line: nothing beside it.
                 failed ? std::vector<std::string>{}
                        : fileLineNotes(profile, groups, lines, &ui::shownString),
                 uploadSubject(savedAs, failed), parent) {}

// The open report always asks for notes; with no lines, fileLineNotes returns none and the window
// shows no notes column.
TForm_OPEN_REPORT::TForm_OPEN_REPORT(const models::FileProfile& profile,
                                     std::span<const models::ParameterGroup> groups,
                                     const std::vector<std::string>& lines, const QString& path,
                                     QWidget* parent)
    : MemoWindow(models::kOpenReportWindow, profile.viewer.openReportCloseCaption, lines,
                 fileLineNotes(profile, groups, lines, &ui::shownString),
                 QFileInfo(path).fileName(), parent) {}

}  // namespace tarvo::files

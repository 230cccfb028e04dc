/*
 * A read-only column that keeps its vertical scroll equal to another edit's and shows one note per
 * line of it.
 */
#include "files/line_notes_pane.h"

#include <QScrollBar>

namespace tarvo::files {

LineNotesPane::LineNotesPane(QPlainTextEdit* lines, QWidget* parent) : QPlainTextEdit(parent) {
  setObjectName(QStringLiteral("Memo_Notes"));
  setReadOnly(true);
  setLineWrapMode(QPlainTextEdit::NoWrap);
  // Uses the same font as the lines, so each note stands at the height of its file line.
  setFont(lines->font());
  // One scroll bar for both: the lines' own.
  setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  QPalette shades = palette();
  // Base takes the Window colour, so the pane reads as a background column rather than an editable
  // field.
  shades.setColor(QPalette::Base, shades.color(QPalette::Window));
  setPalette(shades);
  // The two connections tie the scroll bars both ways; setValue emits valueChanged only on a
  // change, so each move stops after one round.
  connect(lines->verticalScrollBar(), &QScrollBar::valueChanged, verticalScrollBar(),
          &QScrollBar::setValue);
  connect(verticalScrollBar(), &QScrollBar::valueChanged, lines->verticalScrollBar(),
          &QScrollBar::setValue);
}

void LineNotesPane::showNotes(const std::vector<std::string>& notes) {
  QStringList texts;
  texts.reserve(static_cast<qsizetype>(notes.size()));
  for (const std::string& note : notes) {
    texts.append(QString::fromStdString(note));
  }
  setPlainText(texts.join(QLatin1Char('\n')));
}

QStringList LineNotesPane::notes() const {
  const QString text = toPlainText();
  // Empty text gives an empty list rather than split's single empty string.
  return text.isEmpty() ? QStringList() : text.split(QLatin1Char('\n'));
}

}  // namespace tarvo::files

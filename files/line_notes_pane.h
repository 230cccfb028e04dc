#pragma once

#include <QPlainTextEdit>

#include <string>
#include <vector>

// A read-only column beside a file's lines that says what each line stands for (see
// files/line_notes.h); it scrolls with the lines, which stay exactly as they are.
namespace tarvo::files {

class LineNotesPane : public QPlainTextEdit {
  Q_OBJECT

 public:
  // The pane follows `lines` (and `lines` follows the pane) line for line.
  LineNotesPane(QPlainTextEdit* lines, QWidget* parent);

  void showNotes(const std::vector<std::string>& notes);
  [[nodiscard]] QStringList notes() const;
};

}  // namespace tarvo::files

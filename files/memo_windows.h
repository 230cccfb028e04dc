#pragma once

#include <QWidget>

#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "models/file_profile.h"
#include "models/parameter_group.h"

class QPlainTextEdit;

// The two windows that show the lines of a parameter file: after an upload (the lines
// saved, or the error line) and from the viewer. Read-only text, with what each line
// stands for beside it, and one close button; stays on top and is deleted when closed.
namespace tarvo::files {

class LineNotesPane;

class MemoWindow : public QWidget {
  Q_OBJECT

 public:
  // `subject` says what the lines are (which file, whether it was saved); the title is
  // the window's caption, then the subject.
  // `notes`: what each line stands for, shown beside the lines (none: no column).
  MemoWindow(const models::MemoWindowNames& names, std::string_view closeCaption,
             const std::vector<std::string>& lines, const std::vector<std::string>& notes,
             const QString& subject, QWidget* parent = nullptr);

  [[nodiscard]] QStringList lines() const;
  [[nodiscard]] QStringList notes() const;

 private:
  QPlainTextEdit* m_memo;
  LineNotesPane* m_notes = nullptr;
};

// "Save Report": what the upload saved, or why not.
class TForm_Save_Report : public MemoWindow {
  Q_OBJECT

 public:
  // `savedAs`: the file the lines were saved to; empty when nothing was saved (the save
  // was cancelled, or failed: `failed`).
  TForm_Save_Report(const models::FileProfile& profile,
                    std::span<const models::ParameterGroup> groups,
                    const std::vector<std::string>& lines, const QString& savedAs, bool failed,
                    QWidget* parent = nullptr);
};

// "Open Report": every line of a file, as it is.
class TForm_OPEN_REPORT : public MemoWindow {
  Q_OBJECT

 public:
  TForm_OPEN_REPORT(const models::FileProfile& profile,
                    std::span<const models::ParameterGroup> groups,
                    const std::vector<std::string>& lines, const QString& path,
                    QWidget* parent = nullptr);
};

}  // namespace tarvo::files

#pragma once

#include <QString>

#include <optional>

#include "files/parameter_file.h"
#include "pages/link_page.h"

class QCloseEvent;
class QPlainTextEdit;
class QPushButton;

// The download window: shows a parameter file chosen by the user, and writes it into the
// drive once every value of the file has passed its parameter's limits. The file is read
// from disk again for every download, so it may be corrected between two attempts while
// the window stays open. Where the model has it, Read shows the drive's own parameter
// set in the same layout instead. A file that would give the drive another station
// address asks first whether the drive takes it or keeps its own. While it is open it owns
// the link (a link page).
namespace tarvo::files {

class LineNotesPane;
class TForm_Process;

class TForm_DownLoad : public pages::LinkPage {
  Q_OBJECT

 public:
  // `process` is the program's one progress window; the download and Read show it while
  // they run and hide it again.
  TForm_DownLoad(const models::ModelProfile& profile, link::DriveLink& drive, ui::Dialogs& dialogs,
                 TForm_Process& process, QWidget* parent = nullptr);

  // The full name of the chosen file; empty while none is chosen.
  [[nodiscard]] const QString& fileName() const { return m_fileName; }

 protected:
  // Asks for the file once the window is on screen, and shows it.
  void readOnFirstShow() override;
  void closeEvent(QCloseEvent* event) override;

 private:
  // The lines in the memo, and beside them what each stands for.
  void showLines(const std::vector<std::string>& lines);
  void Btn_DownLoadClick();
  void Btn_ReadClick();
  // The file and the drive side by side (TForm_Compare), before anything is written.
  void Btn_CompareClick();
  // After a download that every request took: offers to read the drive back and tells
  // which parameters, if any, differ from what was written.
  void offerVerify(const SectionTexts& written);
  // The drive's parameter set read with the progress window, the window busy meanwhile;
  // none (the user told which group failed) when a group got no valid reply, or when
  // the window went away (callers check that before touching anything).
  std::optional<SectionTexts> readDriveSet();
  // Whether the drive's servo is off, told to the user when it is not; false when the
  // window went away meanwhile.
  bool servoAllowsDownload();
  void showFailure(int failedGroup);

  TForm_Process& m_process;
  QPlainTextEdit* m_memo = nullptr;
  LineNotesPane* m_notes = nullptr;
  QPushButton* m_downloadButton = nullptr;
  QPushButton* m_readButton = nullptr;  // only where the model has it
  QPushButton* m_compareButton = nullptr;
  QString m_fileName;
};

// The check a model makes before its download window opens (where it makes one there):
// true when the window may open. Otherwise the user has been told why (servo on, or no
// answer to the check). The caller owns the link: the status reader is stopped.
bool servoOffForDownload(const models::ModelProfile& profile, link::DriveLink& drive,
                         ui::Dialogs& dialogs, QWidget* parent);

}  // namespace tarvo::files

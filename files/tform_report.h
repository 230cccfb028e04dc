#pragma once

#include "files/report_contacts.h"
#include "pages/link_page.h"

class QCloseEvent;
class QShowEvent;

namespace tarvo::ui {
class Sheet;
}

// The report sheet: one page with every parameter of the drive, its alarm history and
// the states of its contacts, laid out on the model's template and saved as a workbook
// or a PDF. Read fills it from the drive, Clear empties the value cells (as every
// showing of the window does), Save writes it to a file. While it is open it owns the
// link (a link page).
namespace tarvo::files {

class TForm_Process;

class TForm_Report : public pages::LinkPage {
  Q_OBJECT

 public:
  // `contacts`: the contact states the status monitor held when the window was opened;
  // the report shows them as they were, it does not read them again. `where`: the port,
  // its speed and the station, as the loader's status bar says them, for the saved
  // report's header.
  TForm_Report(const models::ModelProfile& profile, link::DriveLink& drive, ui::Dialogs& dialogs,
               TForm_Process& process, ReportContacts contacts, QString where = {},
               QWidget* parent = nullptr);

  [[nodiscard]] const ui::Sheet& sheet() const { return *m_sheet; }

 protected:
  void showEvent(QShowEvent* event) override;
  void closeEvent(QCloseEvent* event) override;

 private:
  void Button_ReadClick();
  void Button_ClearClick();
  void Button_SaveClick();

  TForm_Process& m_process;
  ReportContacts m_contacts;
  QString m_where;
  ui::Sheet* m_sheet = nullptr;
};

}  // namespace tarvo::files

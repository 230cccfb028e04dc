// The main window's file tools: upload of the drive's parameters to a file, the viewer
// of a file, the download window and the report sheet. Each stops the status reader
// first (it takes the link) and starts one again when it is done.
#include <QDate>
#include <QString>

#include "apps/loader/tform_main.h"
#include "files/memo_windows.h"
#include "files/parameter_file.h"
#include "files/parameter_set_read.h"
#include "files/report_contacts.h"
#include "files/suggested_name.h"
#include "files/text_file.h"
#include "files/tform_download.h"
#include "files/tform_process.h"
#include "files/tform_report.h"
#include "runtime/link/run_and_wait.h"
#include "ui/dialogs.h"
#include "ui/language.h"
#include "ui/text.h"
#include "ui/window_placement.h"

namespace tarvo::loader {
using ui::shownText;
namespace {

// Pause before the status reader takes the link again.
constexpr int kResumePauseMs = 10;

QString parameterFileFilter() {
  return QStringLiteral("Parameter file (*.%1)").arg(shownText(models::kParameterFileExtension));
}

}  // namespace

void TForm_Main::resumeStatus() {
  pause(kResumePauseMs);
  m_session.startStatus();
}

void TForm_Main::showMemoWindow(QWidget* window) {
  m_memoWindow = window;
  setEnabled(false);
  connect(window, &QObject::destroyed, this, [this] { setEnabled(true); });
  ui::centreOnScreen(*window, this);
  window->show();
}

void TForm_Main::UpLoad1Click() {
  if (m_openPage || m_memoWindow) {
    return;
  }
  const models::FileProfile& files = m_profile.files;
  if (files.upload.disablesMainWindowFromQuestion) {
    setEnabled(false);
  }
  if (!m_environment.dialogs.confirm(this, shownText(files.upload.confirmation))) {
    setEnabled(true);
    return;
  }
  m_process->start(shownText(models::kReadingParametersCaption));
  m_process->advance();
  m_session.stopLinkWatch();
  link::runAndWait(m_session.stopStatus());
  m_process->advance();
  const files::ParameterSetRead read = link::runAndWait(files::readParameterSet(
      m_profile.model, m_session.drive(), [this] { m_process->advance(); }));
  m_process->finish();

  if (!read.texts) {
    // Nothing of a failed read is offered for saving: the file would not be this drive's.
    m_environment.dialogs.showMessage(
        this, QStringLiteral("%1\nNo valid reply to the P%2 read; nothing was saved.")
                  .arg(shownText(m_profile.link.messages.linkLost))
                  .arg(read.failedGroup));
    setEnabled(true);
    resumeStatus();
    return;
  }

  std::vector<std::string> lines = files::parameterFileLines(files, *read.texts);
  const QString suggested = QString::fromStdString(files::suggestedFileName(
      models::modelName(m_profile.model),
      models::addressedStation(m_profile.link, m_session.drive().station()),
      QDate::currentDate().toString(Qt::ISODate).toStdString(),
      "." + std::string(models::kParameterFileExtension)));
  const QString path =
      m_environment.dialogs.askSaveFile(this, QString(), parameterFileFilter(),
                                        shownText(models::kParameterFileExtension), suggested);
  QString error;
  bool failed = false;
  if (!path.isEmpty() &&
      !files::saveFileAtomically(path, files::parameterFileText(files, *read.texts), &error)) {
    // The model's message, then why: the file in use, or a target that is no file at all.
    m_environment.dialogs.showMessage(this, shownText(files.upload.saveFailureMessage) + u'\n' +
                                                path + QStringLiteral(": ") + error);
    lines = {std::string(models::kSaveErrorLine)};
    failed = true;
  }
  showMemoWindow(new files::TForm_Save_Report(files, m_profile.groups, lines,
                                              failed ? QString() : path, failed));
  resumeStatus();
}

void TForm_Main::OPEN1Click() {
  if (m_openPage || m_memoWindow) {
    return;
  }
  const models::FileProfile& files = m_profile.files;
  m_session.stopLinkWatch();
  link::runAndWait(m_session.stopStatus());
  if (files.viewer.disablesMainWindow) {
    setEnabled(false);
  }
  const QString path = m_environment.dialogs.askOpenFile(this, QString(), parameterFileFilter());
  // The viewer neither checks nor changes anything: it shows a file's lines as they are,
  // those of a file cut off too. What is no regular file, or too large to be a parameter
  // file, is not read at all and the user is told why.
  const files::FileRead read = path.isEmpty() ? files::FileRead{} : files::readBoundedFile(path);
  setEnabled(true);
  if (read.bytes) {
    showMemoWindow(
        new files::TForm_OPEN_REPORT(files, m_profile.groups, files::textLines(*read.bytes), path));
  } else if (!path.isEmpty()) {
    m_environment.dialogs.showMessage(this, path + QStringLiteral(": ") + read.failure);
  }
  resumeStatus();
}

void TForm_Main::Download1Click() {
  if (m_openPage || m_memoWindow) {
    return;
  }
  if (m_profile.files.download.servoOnCheck == models::ServoOnCheck::BeforeWindowOpens) {
    m_session.stopLinkWatch();
    link::runAndWait(m_session.stopStatus());
    if (!files::servoOffForDownload(m_profile, m_session.drive(), m_environment.dialogs, this)) {
      resumeStatus();
      return;
    }
  }
  openLinkPage([this] {
    return new files::TForm_DownLoad(m_profile, m_session.drive(), m_environment.dialogs,
                                     *m_process);
  });
}

void TForm_Main::Report1Click() {
  // Built after the status reader has stopped: the contacts are its last read.
  openLinkPage([this] {
    return new files::TForm_Report(
        m_profile, m_session.drive(), m_environment.dialogs, *m_process,
        files::reportContacts(m_profile.files.report, m_session.lastTerminals()),
        connectionWhere());
  });
}

}  // namespace tarvo::loader

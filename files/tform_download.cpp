#include "files/tform_download.h"

#include <QCloseEvent>
#include <QDir>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QStringList>
#include <QVBoxLayout>

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "files/compare_window.h"
#include "files/download_check.h"
#include "files/download_plan.h"
#include "files/download_run.h"
#include "files/download_session.h"
#include "files/line_notes.h"
#include "files/line_notes_pane.h"
#include "files/parameter_compare.h"
#include "files/parameter_file.h"
#include "files/parameter_set_read.h"
#include "files/text_file.h"
#include "files/tform_process.h"
#include "models/parameter_group.h"
#include "params/write_report.h"
#include "runtime/link/run_and_wait.h"
#include "ui/dialogs.h"
#include "ui/language.h"
#include "ui/text.h"

namespace tarvo::files {
using ui::qtText;
using ui::shownText;

namespace {

// A parameter file is a few kilobytes and readers take only its first lines; a file
constexpr int kWindowWidth = 420;
// The column beside the lines that says what each stands for.
constexpr int kNotesWidth = 320;
constexpr int kWindowHeight = 520;

// "<file>: a pipe (FIFO), not a regular file": why the file was not read.
QString readFailureText(const QString& path, const FileRead& read) {
  return path + QStringLiteral(": ") + read.failure;
}

QString memoText(const std::vector<std::string>& lines) {
  QStringList texts;
  texts.reserve(static_cast<qsizetype>(lines.size()));
  for (const std::string& line : lines) {
    texts.append(QString::fromStdString(line));
  }
  return texts.join(QLatin1Char('\n'));
}

// The offer after a download every request took, and its answers.
constexpr const char* kVerifyQuestion = "Verify the drive against the file now?";
constexpr const char* kVerifyPassed = "Verify: the drive holds every value written.";
constexpr const char* kVerifyFailed = "Verify: %1 parameters differ from the file:";
constexpr const char* kVerifyFailedOne = "Verify: 1 parameter differs from the file:";

// Asked when the file would move the drive to another station address: Yes follows the
// file (a replacement drive takes the address of the drive it replaces), No keeps the
// address the drive answers at now.
constexpr const char* kStationQuestion =
    "%1.\n\nYes: the drive answers at station %2 after the download.\n"
    "No: the drive keeps station %3 (%4 is written as %3).";

QString stationQuestion(const StationChange& change) {
  QString notice = QString::fromStdString(stationChangeText(change));
  notice[0] = notice[0].toUpper();
  return QString::fromLatin1(kStationQuestion)
      .arg(notice)
      .arg(change.to)
      .arg(change.from)
      .arg(QString::fromStdString(change.parameterCode));
}

QString groupName(int group) {
  return QStringLiteral("P%1").arg(group);
}

// "P2-05": the parameter a failed single write or the first value of a failed block.

// The window's answers: the station question (Yes: the file's address) and the last
// question (No by default), each a dialog. A window gone meanwhile answers nothing.
class WindowQuestions : public DownloadQuestions {
 public:
  WindowQuestions(QWidget& window, ui::Dialogs& dialogs, QString overwriteQuestion)
      : m_window(&window), m_dialogs(dialogs), m_overwriteQuestion(std::move(overwriteQuestion)) {}

  std::optional<StationChoice> chooseStation(const StationChange& change) override {
    const bool follow = m_dialogs.confirm(m_window, stationQuestion(change));
    if (!m_window) {
      return std::nullopt;
    }
    return follow ? StationChoice::FollowFile : StationChoice::KeepDrive;
  }
  bool confirmOverwrite() override {
    // The whole parameter set of the drive is overwritten: Enter alone must not start it.
    const bool confirmed =
        m_dialogs.confirm(m_window, m_overwriteQuestion, ui::Dialogs::DefaultAnswer::No);
    return m_window && confirmed;
  }

 private:
  QPointer<QWidget> m_window;
  ui::Dialogs& m_dialogs;
  QString m_overwriteQuestion;
};

// What stops a download because of the servo: its message when the servo is on, the
// model's failure message when the drive did not answer the check (its servo state is
// unknown, so nothing is written), empty when the servo is off.
QString servoRefusal(const models::DownloadProfile& download, link::DriveLink& drive) {
  const link::BusResult<bool> servoOn = link::runAndWait(drive.checkServoOn());
  if (!servoOn) {
    return shownText(download.failureMessage);
  }
  return *servoOn ? shownText(download.servoOnMessage) : QString();
}

}  // namespace

TForm_DownLoad::TForm_DownLoad(const models::ModelProfile& profile, link::DriveLink& drive,
                               ui::Dialogs& dialogs, TForm_Process& process, QWidget* parent)
    : LinkPage(profile, drive, dialogs, parent), m_process(process) {
  const models::DownloadProfile& download = profile.files.download;
  // A fixed border with the system menu only: no minimise or maximise.
  setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                 Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint | Qt::WindowStaysOnTopHint);
  setObjectName(qtText(models::kDownloadWindowName));
  setWindowTitle(shownText(download.designCaption));
  setFixedSize(kWindowWidth + kNotesWidth, kWindowHeight);

  m_memo = new QPlainTextEdit(this);
  m_memo->setObjectName(qtText(models::kDownloadMemoName));
  m_memo->setReadOnly(true);
  m_memo->setLineWrapMode(QPlainTextEdit::NoWrap);
  m_memo->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  m_notes = new LineNotesPane(m_memo, this);

  m_downloadButton = new QPushButton(shownText(download.downloadButtonCaption), this);
  m_downloadButton->setObjectName(qtText(models::kDownloadButtonName));
  m_downloadButton->setVisible(false);  // until a file has been chosen
  auto* cancel = new QPushButton(shownText(download.cancelButtonCaption), this);
  cancel->setObjectName(qtText(models::kDownloadCancelButtonName));

  auto* buttons = new QHBoxLayout;
  if (download.hasReadButton) {
    m_readButton = new QPushButton(shownText(models::kDownloadReadCaption), this);
    m_readButton->setObjectName(qtText(models::kDownloadReadButtonName));
    m_readButton->setVisible(false);
    buttons->addWidget(m_readButton);
    connect(m_readButton, &QPushButton::clicked, this, &TForm_DownLoad::Btn_ReadClick);
  }
  m_compareButton = new QPushButton(QString::fromLatin1(kCompareCaption), this);
  m_compareButton->setObjectName(QStringLiteral("Btn_Compare"));
  m_compareButton->setVisible(false);  // until a file has been chosen
  buttons->addWidget(m_compareButton);
  connect(m_compareButton, &QPushButton::clicked, this, &TForm_DownLoad::Btn_CompareClick);
  buttons->addWidget(m_downloadButton);
  buttons->addStretch();
  buttons->addWidget(cancel);

  auto* layout = new QVBoxLayout(this);
  auto* texts = new QHBoxLayout;
  texts->addWidget(m_memo, 1);
  texts->addWidget(m_notes, 1);
  layout->addLayout(texts);
  layout->addLayout(buttons);

  connect(m_downloadButton, &QPushButton::clicked, this, &TForm_DownLoad::Btn_DownLoadClick);
  connect(cancel, &QPushButton::clicked, this, &QWidget::close);
}

void TForm_DownLoad::showLines(const std::vector<std::string>& lines) {
  m_memo->setPlainText(memoText(lines));
  m_notes->showNotes(fileLineNotes(m_profile.files, m_profile.groups, lines, &ui::shownString));
}

void TForm_DownLoad::readOnFirstShow() {
  QPointer<TForm_DownLoad> self(this);
  showLines({});
  const QString chosen =
      m_dialogs.askOpenFile(this, QStringLiteral("Open"),
                            QStringLiteral("Parameter file (*.%1);;All files (*)")
                                .arg(shownText(models::kParameterFileExtension)));
  if (!self || chosen.isEmpty()) {
    return;  // nothing chosen: only Cancel is offered
  }
  m_fileName = QDir::toNativeSeparators(QFileInfo(chosen).absoluteFilePath());
  m_downloadButton->setVisible(true);
  m_compareButton->setVisible(true);
  if (m_readButton != nullptr) {
    m_readButton->setVisible(true);
  }
  // The preview shows the file's lines as they are (a cut one too: the download refuses
  // it); what is no regular file or too large is not read at all.
  const FileRead preview = readBoundedFile(m_fileName);
  if (preview.bytes) {
    showLines(textLines(*preview.bytes));
  } else {
    showMessage(readFailureText(m_fileName, preview));
  }
  setWindowTitle(shownText(models::kDownloadPreviewCaptionPrefix) + m_fileName);
}

bool TForm_DownLoad::servoAllowsDownload() {
  QPointer<TForm_DownLoad> self(this);
  const QString refusal = servoRefusal(m_profile.files.download, m_drive);
  if (!self) {
    return false;
  }
  if (!refusal.isEmpty()) {
    showMessage(refusal);
    return false;
  }
  return true;
}

void TForm_DownLoad::Btn_DownLoadClick() {
  if (busy() || m_fileName.isEmpty()) {
    return;
  }
  QPointer<TForm_DownLoad> self(this);
  const models::FileProfile& files = m_profile.files;
  const models::DownloadProfile& download = files.download;
  setBusy(true);
  const auto finished = [&self] {
    if (self) {
      self->setBusy(false);
    }
  };

  if (download.servoOnCheck == models::ServoOnCheck::BeforeDownload && !servoAllowsDownload()) {
    finished();
    return;
  }
  // Read again now: the file may have been corrected since it was previewed.
  const FileRead read = readCompleteParameterFile(m_fileName);
  if (!read.bytes) {
    showMessage(readFailureText(m_fileName, read));
    finished();
    return;
  }
  const CheckedFile file = checkFile(m_profile, *read.bytes);
  // As the window always did: the questions first, the check's refusal after them.
  WindowQuestions questions(
      *this, m_dialogs,
      shownText(download.confirmationPrefix) + m_fileName + shownText(download.confirmationSuffix));
  const PlannedDecision decided =
      decideDownload(m_profile, file, m_drive.station(), questions, true);
  if (!self) {
    return;
  }
  if (decided.decision == DownloadDecision::NotAnswered) {
    finished();
    return;
  }
  m_process.start(shownText(download.progressCaptionPrefix) + m_fileName,
                  downloadStartProgress(files));
  if (decided.decision == DownloadDecision::Refused) {
    m_process.hide();
    showMessage(shownText(file.check.message));
    finished();
    return;
  }
  if (decided.decision == DownloadDecision::NoLayout) {
    m_process.hide();
    showFailure(0);
    finished();
    return;
  }

  QPointer<TForm_Process> process(&m_process);
  const DownloadResult result = link::runAndWait(
      runPlannedDownload(m_profile.model, decided.planned.steps, m_drive, [process](int percent) {
        if (process) {
          process->setPercent(percent);
        }
      }));
  const DownloadOutcome& outcome = result.outcome;
  const std::vector<std::string>& failedWrites = result.unansweredWrites;
  if (!self) {
    return;
  }
  finished();

  if (outcome.completed) {
    m_process.setPercent(models::kProcessProgressMaximum);
    if (!download.successMessage.empty()) {
      showMessage(shownText(download.successMessage));
      if (!self) {
        return;
      }
    }
    m_process.finish();
    offerVerify(decided.planned.written);
    if (!self) {
      return;
    }
    if (download.closesWindowOnSuccess) {
      close();
    }
    return;
  }
  m_process.hide();
  // The character link tells of writes that got no answer; each failed write there ends
  // the rest of its group, so every code listed stands for one group. A refused write
  // is told by the failure message alone.
  const std::string_view unanswered = m_profile.pages.refusals.writeUnanswered;
  if (!unanswered.empty() && !failedWrites.empty()) {
    QStringList lines{shownText(unanswered)};
    for (const std::string& code : failedWrites) {
      lines.append(QString::fromStdString(code));
    }
    showMessage(lines.join(QLatin1Char('\n')));
    if (!self) {
      return;
    }
  }
  showFailure(outcome.firstFailedGroup);
}

void TForm_DownLoad::showFailure(int failedGroup) {
  QString text = shownText(m_profile.files.download.failureMessage);
  if (failedGroup != 0) {
    text += QLatin1Char('\n') + groupName(failedGroup);
  }
  showMessage(text);
}

void TForm_DownLoad::Btn_ReadClick() {
  if (busy()) {
    return;
  }
  QPointer<TForm_DownLoad> self(this);
  setWindowTitle(shownText(models::kDownloadDriveViewCaption));
  const std::optional<SectionTexts> drive = readDriveSet();
  if (!self) {
    return;
  }
  // After a failed read the memo shows nothing rather than lines of another moment.
  showLines(drive ? parameterFileLines(m_profile.files, *drive) : std::vector<std::string>{});
}

std::optional<SectionTexts> TForm_DownLoad::readDriveSet() {
  QPointer<TForm_DownLoad> self(this);
  QPointer<TForm_Process> process(&m_process);
  setBusy(true);
  // The upload's steps before the first group: the window shown, the status reader stopped.
  m_process.start(shownText(models::kReadingParametersCaption), 0);
  m_process.advance(2);
  const ParameterSetRead read =
      link::runAndWait(readParameterSet(m_profile.model, m_drive, [process] {
        if (process) {
          process->advance();
        }
      }));
  if (!self) {
    return std::nullopt;
  }
  setBusy(false);
  m_process.finish();
  if (!read.texts) {
    const models::ParameterGroup* group = models::findGroup(m_profile.model, read.failedGroup);
    showMessage(group != nullptr ? QString::fromStdString(params::groupReadFailureText(*group))
                                 : groupName(read.failedGroup));
  }
  return read.texts;
}

void TForm_DownLoad::Btn_CompareClick() {
  if (busy() || m_fileName.isEmpty()) {
    return;
  }
  QPointer<TForm_DownLoad> self(this);
  // The file as a download would write it now, beside what the drive holds.
  const FileRead read = readCompleteParameterFile(m_fileName);
  if (!read.bytes) {
    showMessage(readFailureText(m_fileName, read));
    return;
  }
  const SectionTexts file = readDownloadFile(m_profile.files, *read.bytes);
  const std::optional<SectionTexts> drive = readDriveSet();
  if (!self || !drive) {
    return;
  }
  auto* compare = new TForm_Compare(
      m_fileName,
      compareParameterRows(m_profile.files, models::parameterGroups(m_profile.model), file, *drive,
                           CompareScope::EveryParameter),
      this);
  compare->show();
}

void TForm_DownLoad::offerVerify(const SectionTexts& written) {
  QPointer<TForm_DownLoad> self(this);
  const bool wanted = m_dialogs.confirm(this, QString::fromLatin1(kVerifyQuestion));
  if (!self || !wanted) {
    return;
  }
  const std::optional<SectionTexts> drive = readDriveSet();
  if (!self || !drive) {
    return;
  }
  const std::vector<ParameterDifference> differences =
      compareParameterSets(m_profile.files, models::parameterGroups(m_profile.model), written,
                           *drive, CompareScope::WrittenByDownload);
  if (differences.empty()) {
    showMessage(QString::fromLatin1(kVerifyPassed));
    return;
  }
  QStringList lines{differences.size() == 1
                        ? QString::fromLatin1(kVerifyFailedOne)
                        : QString::fromLatin1(kVerifyFailed).arg(differences.size())};
  for (const ParameterDifference& difference : differences) {
    lines.append(QStringLiteral("%1 %2: file %3, drive %4")
                     .arg(QString::fromStdString(difference.code),
                          QString::fromStdString(difference.name),
                          QString::fromStdString(difference.left),
                          QString::fromStdString(difference.right)));
  }
  showMessage(lines.join(QLatin1Char('\n')));
}

void TForm_DownLoad::closeEvent(QCloseEvent* event) {
  if (acceptClose(event, QString())) {
    QWidget::closeEvent(event);
  }
}

bool servoOffForDownload(const models::ModelProfile& profile, link::DriveLink& drive,
                         ui::Dialogs& dialogs, QWidget* parent) {
  const models::DownloadProfile& download = profile.files.download;
  if (download.servoOnCheck != models::ServoOnCheck::BeforeWindowOpens) {
    return true;
  }
  QPointer<QWidget> owner(parent);
  const QString refusal = servoRefusal(download, drive);
  if (refusal.isEmpty()) {
    return true;
  }
  dialogs.showMessage(owner, refusal);
  return false;
}

}  // namespace tarvo::files

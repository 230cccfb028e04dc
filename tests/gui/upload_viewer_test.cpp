// Upload of a drive's parameters to a file and the viewer of a file, from the main window
// of every loader against the simulated drive: the file's lines, the motor-ID rule, the
// question, the save dialog, a save that fails, a lost link, and the viewer's memo.
#include <QAction>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPlainTextEdit>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <unistd.h>

#include "files/memo_windows.h"
#include "files/parameter_file.h"
#include "link/request_frames.h"
#include "test_page_fixture.h"

namespace tarvo::loader::test {
namespace {

using models::Model;
using ui::qtText;

class UploadViewerTest : public TestPageTest {
 protected:
  void connect() {
    openWindow();
    connectAsUser();
    ASSERT_TRUE(waitForCycles(1));
    dialogs.clear();  // the connection's own question
  }

  void trigger(models::MenuCommand command) {
    QAction* action = menuAction(command);
    ASSERT_NE(action, nullptr);
    action->trigger();
  }

  // The memo window of type `Window` that is open, or null.
  template <typename Window>
  Window* memoWindow() const {
    for (QWidget* widget : QApplication::topLevelWidgets()) {
      if (auto* found = qobject_cast<Window*>(widget); found != nullptr && found->isVisible()) {
        return found;
      }
    }
    return nullptr;
  }

  void closeMemo(files::MemoWindow* memo) {
    QPointer<files::MemoWindow> guard(memo);
    memo->close();
    ASSERT_TRUE(waitUntil([&] { return guard.isNull(); }));
    EXPECT_TRUE(window->isEnabled());
  }

  static QStringList fileLines(const QString& path) {
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    EXPECT_TRUE(bytes.endsWith("\r\n"));
    QStringList lines = QString::fromLatin1(bytes).split(QStringLiteral("\r\n"));
    lines.removeLast();  // after the last line end
    return lines;
  }

  // Sets P1-01 on the simulated drive.
  void setMotorId(int id) {
    const models::ParameterGroup& p1 = profile.groups.front();
    if (p1.letter != 0) {
      drive->withDrive([&](sim::DriveModel& model) {
        model.writeParameterText(p1.letter, 1, std::to_string(id));
      });
    } else {
      ASSERT_TRUE(drive->setRegister(p1.rows.front().descriptor.registerAddress, id));
    }
  }

  int lineCount() const { return models::parameterFileLineCount(profile.files); }

  QTemporaryDir folder;
};

TEST_P(UploadViewerTest, UploadSavesEveryGroupAndShowsTheLinesSaved) {
  for (const int motorId : {0, 5}) {
    SCOPED_TRACE(motorId);
    startDrive();
    setMotorId(motorId);
    connect();
    const QString path = folder.filePath(QStringLiteral("set%1.lpa").arg(motorId));
    dialogs.queueConfirm(true);
    dialogs.queueSaveFile(path);
    trigger(models::MenuCommand::Upload);
    auto* report = memoWindow<files::TForm_Save_Report>();
    ASSERT_NE(report, nullptr);
    EXPECT_EQ(dialogs.questions(), QStringList{qtText(profile.files.upload.confirmation)});
    EXPECT_EQ(dialogs.prompts().back().defaultSuffix, QStringLiteral("lpa"));
    // The name offered: the model, its station where it has one, today's date.
    const bool stations = profile.link.station.selection != models::StationSelection::LinkCheckOnly;
    EXPECT_EQ(dialogs.prompts().back().suggestedName,
              qtText(models::modelName(GetParam())) +
                  (stations ? QStringLiteral("_station1_") : QStringLiteral("_")) +
                  QDate::currentDate().toString(Qt::ISODate) + QStringLiteral(".lpa"));

    const QStringList lines = fileLines(path);
    ASSERT_EQ(lines.size(), lineCount());
    EXPECT_EQ(report->lines(), lines);
    // Beside each line, what it stands for: P1's first line is its first parameter.
    ASSERT_EQ(report->notes().size(), lines.size());
    const models::ParameterRow& first = profile.groups.front().rows.front();
    EXPECT_TRUE(report->notes()[1].startsWith(qtText(first.plainCode()) + QStringLiteral("  ")))
        << report->notes()[1].toStdString();
    EXPECT_TRUE(report->windowTitle().endsWith(
        QStringLiteral(" — the drive's parameters, saved to set%1.lpa").arg(motorId)))
        << report->windowTitle().toStdString();
    EXPECT_EQ(lines.front(), QStringLiteral("[P1--]"));
    EXPECT_EQ(lines[1], QString::number(motorId));
    for (int at = 2; at <= 9; ++at) {  // P1-02 to P1-09
      EXPECT_EQ(lines[at] == QStringLiteral("default"), motorId != 0) << at;
    }
    EXPECT_EQ(lines.count(QStringLiteral("default")), motorId != 0 ? 8 : 0);
    // While Save Report is open the main window waits; the status reader runs again.
    EXPECT_FALSE(window->isEnabled());
    EXPECT_TRUE(window->session().statusRunning());
    closeMemo(report);
    window.reset();
    dialogs.clear();
  }
}

TEST_P(UploadViewerTest, NoToTheQuestionReadsNothing) {
  startDrive();
  connect();
  drive->clearRequestLog();
  dialogs.queueConfirm(false);
  trigger(models::MenuCommand::Upload);
  EXPECT_EQ(memoWindow<files::TForm_Save_Report>(), nullptr);
  EXPECT_EQ(dialogs.prompts().size(), 1U);  // the question only: no save dialog
  EXPECT_TRUE(window->isEnabled());
  EXPECT_TRUE(window->session().statusRunning());
  ASSERT_TRUE(waitForCycles(1));
  // Only the status reader's requests went out: P1 was not read.
  const models::ParameterGroup& p1 = profile.groups.front();
  Frame p1Read;
  if (p1.letter != 0) {
    const auto request =
        asciilink::buildReadRequest(asciilink::AsciiAddress{'P', 'R', p1.letter, '0', '1'});
    p1Read.assign(request.frame().begin(), request.frame().end());
  } else {
    p1Read = link::buildReadRequest(drive->station(), p1.firstRegister(),
                                    static_cast<std::uint16_t>(p1.rows.size()));
  }
  for (const Frame& request : sent()) {
    EXPECT_NE(request, p1Read);
  }
}

TEST_P(UploadViewerTest, CancelledSaveWritesNothingButShowsTheLines) {
  startDrive();
  connect();
  dialogs.queueConfirm(true);
  dialogs.queueSaveFile(QString());
  trigger(models::MenuCommand::Upload);
  auto* report = memoWindow<files::TForm_Save_Report>();
  ASSERT_NE(report, nullptr);
  EXPECT_EQ(report->lines().size(), lineCount());
  EXPECT_TRUE(
      report->windowTitle().endsWith(QStringLiteral(" — the drive's parameters, not saved")))
      << report->windowTitle().toStdString();
  EXPECT_TRUE(QDir(folder.path()).entryList(QDir::Files).isEmpty());
  EXPECT_TRUE(dialogs.messages().isEmpty());
  closeMemo(report);
}

TEST_P(UploadViewerTest, FailedSaveSaysSoShowsTheErrorLineAndKeepsTheOldFile) {
  startDrive();
  connect();
  // A target that cannot be replaced: a folder of that name (its content must stay),
  // and, where permissions hold (not as root), a file in a read-only folder.
  const QString blocked = folder.filePath(QStringLiteral("blocked.lpa"));
  ASSERT_TRUE(QDir().mkpath(blocked));
  QFile inside(blocked + QStringLiteral("/old.txt"));
  ASSERT_TRUE(inside.open(QIODevice::WriteOnly));
  inside.write("old");
  inside.close();
  QStringList targets{blocked};
  const QString readOnlyFolder = folder.filePath(QStringLiteral("locked"));
  ASSERT_TRUE(QDir().mkpath(readOnlyFolder));
  const QString oldFile = readOnlyFolder + QStringLiteral("/old.lpa");
  QFile old(oldFile);
  ASSERT_TRUE(old.open(QIODevice::WriteOnly));
  old.write("old\r\n");
  old.close();
  if (geteuid() != 0) {
    QFile::setPermissions(readOnlyFolder, QFileDevice::ReadOwner | QFileDevice::ExeOwner);
    targets.append(oldFile);
  }
  for (const QString& target : targets) {
    SCOPED_TRACE(target.toStdString());
    dialogs.clear();
    dialogs.queueConfirm(true);
    dialogs.queueSaveFile(target);
    trigger(models::MenuCommand::Upload);
    auto* report = memoWindow<files::TForm_Save_Report>();
    ASSERT_NE(report, nullptr);
    // The model's message, then the file and why it could not be saved.
    ASSERT_EQ(dialogs.messages().size(), 1);
    EXPECT_TRUE(dialogs.messages()[0].startsWith(qtText(profile.files.upload.saveFailureMessage) +
                                                 u'\n' + target + QStringLiteral(": ")))
        << dialogs.messages()[0].toStdString();
    EXPECT_EQ(report->lines(), QStringList{qtText(models::kSaveErrorLine)});
    EXPECT_TRUE(report->notes().isEmpty()) << "the error line is no file line";
    EXPECT_TRUE(
        report->windowTitle().endsWith(QStringLiteral(" — the save failed; nothing was saved")))
        << report->windowTitle().toStdString();
    closeMemo(report);
  }
  QFile check(blocked + QStringLiteral("/old.txt"));
  ASSERT_TRUE(check.open(QIODevice::ReadOnly));
  EXPECT_EQ(check.readAll(), QByteArray("old"));
  QFile checkOld(oldFile);
  ASSERT_TRUE(checkOld.open(QIODevice::ReadOnly));
  EXPECT_EQ(checkOld.readAll(), QByteArray("old\r\n"));
  QFile::setPermissions(readOnlyFolder,
                        QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
}

TEST_P(UploadViewerTest, LostLinkDuringTheReadsOffersNoFile) {
  startDrive();
  connect();
  // The drive stops answering after the first group's read.
  addFault("cable-pulled:after=" + std::to_string(drive->transactions() + 1));
  dialogs.queueConfirm(true);
  trigger(models::MenuCommand::Upload);
  EXPECT_EQ(memoWindow<files::TForm_Save_Report>(), nullptr);
  // The model's lost-link message, naming the group that got no reply (P1 or P2: the
  // status reader's last read may or may not have been answered).
  ASSERT_EQ(dialogs.messages().size(), 1);
  const QString message = dialogs.messages().front();
  EXPECT_TRUE(message.startsWith(qtText(profile.link.messages.linkLost) + QLatin1Char('\n')));
  EXPECT_TRUE(QRegularExpression(QStringLiteral("\nNo valid reply to the P[12] read; nothing "
                                                "was saved\\.$"))
                  .match(message)
                  .hasMatch())
      << message.toStdString();
  EXPECT_EQ(dialogs.unexpectedPrompts().size(), 0U);  // no save dialog
  EXPECT_TRUE(QDir(folder.path()).entryList(QDir::Files).isEmpty());
  EXPECT_TRUE(window->isEnabled());
}

TEST_P(UploadViewerTest, ViewerShowsEveryLineOfAFileAsItIs) {
  startDrive();
  connect();
  // This model's own upload, then a file of another model and a file without CR.
  const QString own = folder.filePath(QStringLiteral("own.lpa"));
  dialogs.queueConfirm(true);
  dialogs.queueSaveFile(own);
  trigger(models::MenuCommand::Upload);
  auto* saved = memoWindow<files::TForm_Save_Report>();
  ASSERT_NE(saved, nullptr);
  closeMemo(saved);
  const QString other = folder.filePath(QStringLiteral("other.lpa"));
  QFile otherFile(other);
  ASSERT_TRUE(otherFile.open(QIODevice::WriteOnly));
  otherFile.write("[P1--]\r\n1\r\n[P7--]\nx y\r\n");
  otherFile.close();

  for (const auto& [path, expected] :
       {std::pair{own, fileLines(own)},
        std::pair{other, QStringList{"[P1--]", "1", "[P7--]", "x y"}}}) {
    dialogs.queueOpenFile(path);
    trigger(models::MenuCommand::OpenParameterFile);
    auto* viewer = memoWindow<files::TForm_OPEN_REPORT>();
    ASSERT_NE(viewer, nullptr);
    EXPECT_EQ(viewer->lines(), expected);
    EXPECT_EQ(viewer->notes().size(), expected.size());
    EXPECT_TRUE(viewer->windowTitle().endsWith(QStringLiteral(" — ") + QFileInfo(path).fileName()))
        << viewer->windowTitle().toStdString();
    EXPECT_EQ(viewer->findChild<QPlainTextEdit*>(QStringLiteral("Memo_OPEN"))->isReadOnly(), true);
    EXPECT_FALSE(window->isEnabled());
    closeMemo(viewer);
    EXPECT_TRUE(window->session().statusRunning());
  }
  // Cancelled: nothing opens, the status reader runs again.
  dialogs.queueOpenFile(QString());
  trigger(models::MenuCommand::OpenParameterFile);
  EXPECT_EQ(memoWindow<files::TForm_OPEN_REPORT>(), nullptr);
  EXPECT_TRUE(window->isEnabled());
  EXPECT_TRUE(window->session().statusRunning());
  EXPECT_TRUE(dialogs.messages().isEmpty());
}

INSTANTIATE_TEST_SUITE_P(EveryLoader, UploadViewerTest,
                         ::testing::Values(Model::Kv300, Model::Kv200S, Model::Kv200, Model::Kv100),
                         [](const auto& param) { return modelTestName(param.param); });

}  // namespace
}  // namespace tarvo::loader::test

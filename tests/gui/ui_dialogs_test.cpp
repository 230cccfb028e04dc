// The dialog adapter: the scripted dialogs answer as queued and keep a record, and the
// boxes the real dialogs run carry the right texts and buttons.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QPushButton>
#include <QTemporaryDir>
#include <QWidget>

#include "ui/scripted_dialogs.h"
#include "ui/widget_dialogs.h"

namespace tarvo::ui {
namespace {

using Kind = ScriptedDialogs::Kind;

TEST(ScriptedDialogsTest, AnswersFromQueuesAndRecordsEveryPromptInOrder) {
  ScriptedDialogs dialogs;
  QWidget window;
  dialogs.queueConfirm(true);
  dialogs.queueConfirm(false);
  dialogs.queueOpenFile("/data/a.lpa");
  dialogs.queueSaveFile("/data/b.lpa");

  dialogs.showMessage(&window, "통신포트 열기에 실패하였습니다");
  EXPECT_TRUE(dialogs.confirm(&window, "단일 SERVO Drive를 사용 하십니까?"));
  EXPECT_EQ(dialogs.askSaveFile(&window, "Save", "Parameter file (*.lpa)", "lpa"), "/data/b.lpa");
  EXPECT_FALSE(dialogs.confirm(&window, "Reset?"));
  EXPECT_EQ(dialogs.askOpenFile(&window, "Open", "Parameter file (*.lpa)"), "/data/a.lpa");
  dialogs.showMessage(nullptr, "Servo On!!");

  const auto& prompts = dialogs.prompts();
  ASSERT_EQ(prompts.size(), 6U);
  const std::vector<std::pair<Kind, QString>> expected = {
      {Kind::Message, "통신포트 열기에 실패하였습니다"},
      {Kind::Confirm, "단일 SERVO Drive를 사용 하십니까?"},
      {Kind::SaveFile, "Save"},
      {Kind::Confirm, "Reset?"},
      {Kind::OpenFile, "Open"},
      {Kind::Message, "Servo On!!"},
  };
  for (std::size_t i = 0; i < expected.size(); ++i) {
    EXPECT_EQ(prompts[i].kind, expected[i].first) << "prompt " << i;
    EXPECT_EQ(prompts[i].text, expected[i].second) << "prompt " << i;
    EXPECT_FALSE(prompts[i].unexpected) << "prompt " << i;
  }
  EXPECT_EQ(prompts[2].filter, "Parameter file (*.lpa)");
  EXPECT_EQ(prompts[2].defaultSuffix, "lpa");
  EXPECT_EQ(dialogs.messages(), QStringList({"통신포트 열기에 실패하였습니다", "Servo On!!"}));
  EXPECT_EQ(dialogs.questions(), QStringList({"단일 SERVO Drive를 사용 하십니까?", "Reset?"}));
  EXPECT_TRUE(dialogs.unexpectedPrompts().empty());
  EXPECT_EQ(dialogs.pendingAnswers(), 0U);
}

TEST(ScriptedDialogsTest, PromptWithoutQueuedAnswerIsRecordedAndAnsweredNoOrCancelled) {
  ScriptedDialogs dialogs;
  // An answer for a save prompt must not be taken by a question or an open prompt.
  dialogs.queueSaveFile("/data/report.vts");

  EXPECT_FALSE(dialogs.confirm(nullptr, "Overwrite?"));
  EXPECT_EQ(dialogs.askOpenFile(nullptr, "Open", "*.lpa"), QString());

  const auto unexpected = dialogs.unexpectedPrompts();
  ASSERT_EQ(unexpected.size(), 2U);
  EXPECT_EQ(unexpected[0].kind, Kind::Confirm);
  EXPECT_EQ(unexpected[0].text, "Overwrite?");
  EXPECT_EQ(unexpected[1].kind, Kind::OpenFile);
  EXPECT_EQ(unexpected[1].filter, "*.lpa");
  EXPECT_EQ(dialogs.pendingAnswers(), 1U);
  EXPECT_EQ(dialogs.askSaveFile(nullptr, "Save", "*.vts", "vts"), "/data/report.vts");

  dialogs.clear();
  EXPECT_TRUE(dialogs.prompts().empty());
  EXPECT_EQ(dialogs.pendingAnswers(), 0U);
}

TEST(WidgetDialogsTest, MessageBoxShowsPlainTextWithOkOnly) {
  QWidget window;
  // Quotes and angle brackets must reach the user as typed, not as markup.
  const QString text = "Check \"Comport\",\"Cable\" and \"Servo ID\"! <b>";
  const auto box = makeMessageBox(&window, "TV-200", text);
  EXPECT_EQ(box->text(), text);
  EXPECT_EQ(box->textFormat(), Qt::PlainText);
  EXPECT_EQ(box->windowTitle(), "TV-200");
  EXPECT_EQ(box->standardButtons(), QMessageBox::StandardButtons(QMessageBox::Ok));
  EXPECT_EQ(box->parentWidget(), &window);
  EXPECT_FALSE(box->isVisible());
}

TEST(WidgetDialogsTest, ConfirmBoxOffersYesAndNoWithEscapeMeaningNo) {
  const auto box = makeConfirmBox(nullptr, "TV-200S", "단일 SERVO Drive를 사용 하십니까?");
  EXPECT_EQ(box->text(), "단일 SERVO Drive를 사용 하십니까?");
  EXPECT_EQ(box->windowTitle(), "TV-200S");
  EXPECT_EQ(box->standardButtons(), QMessageBox::Yes | QMessageBox::No);
  EXPECT_EQ(box->defaultButton(), box->button(QMessageBox::Yes));
  EXPECT_EQ(box->escapeButton(), box->button(QMessageBox::No));
  const auto cautious =
      makeConfirmBox(nullptr, "TV-300", "Initialise?", Dialogs::DefaultAnswer::No);
  EXPECT_EQ(cautious->defaultButton(), cautious->button(QMessageBox::No));
  EXPECT_EQ(cautious->escapeButton(), cautious->button(QMessageBox::No));
}

TEST(WidgetDialogsTest, FileDialogsPickExistingFileOrNameToSaveWithSuffix) {
  const auto open = makeOpenFileDialog(nullptr, "Open", "Parameter file (*.lpa)");
  EXPECT_EQ(open->windowTitle(), "Open");
  EXPECT_EQ(open->acceptMode(), QFileDialog::AcceptOpen);
  EXPECT_EQ(open->fileMode(), QFileDialog::ExistingFile);
  EXPECT_EQ(open->nameFilters(), QStringList({"Parameter file (*.lpa)"}));

  const auto save = makeSaveFileDialog(nullptr, "Save", "Report (*.vts)", "vts");
  EXPECT_EQ(save->windowTitle(), "Save");
  EXPECT_EQ(save->acceptMode(), QFileDialog::AcceptSave);
  EXPECT_EQ(save->defaultSuffix(), "vts");
  EXPECT_EQ(save->nameFilters(), QStringList({"Report (*.vts)"}));
}

// File dialogs start where the user last picked a file (home before that), a save dialog
// offers the suggested name, and the type chosen in its filter list is the type saved.
TEST(WidgetDialogsTest, FileDialogsStartInTheLastFolderWithTheSuggestedName) {
  EXPECT_EQ(startFolder(), QDir::homePath());  // the settings of this run start empty
  QTemporaryDir folder;
  rememberFolderOf(folder.filePath(QStringLiteral("drive.lpa")));
  EXPECT_EQ(startFolder(), folder.path());
  EXPECT_EQ(makeOpenFileDialog(nullptr, "Open", "Parameter file (*.lpa)")->directory().path(),
            folder.path());

  const auto save = makeSaveFileDialog(nullptr, "Save", "Report (*.vts);;PDF (*.pdf)", "vts",
                                       "KV-300_station1_2026-12-14_report");
  EXPECT_EQ(save->directory().path(), folder.path());
  // The name is offered as it is; the type's extension follows from the filter.
  EXPECT_TRUE(save->selectedFiles().value(0).startsWith(
      folder.filePath(QStringLiteral("KV-300_station1_2026-12-14_report"))))
      << save->selectedFiles().value(0).toStdString();
  Q_EMIT save->filterSelected(QStringLiteral("PDF (*.pdf)"));
  EXPECT_EQ(save->defaultSuffix(), "pdf");
  Q_EMIT save->filterSelected(QStringLiteral("Report (*.vts)"));
  EXPECT_EQ(save->defaultSuffix(), "vts");

  // A folder that has gone since is not offered.
  rememberFolderOf(folder.filePath(QStringLiteral("gone/drive.lpa")));
  EXPECT_EQ(startFolder(), QDir::homePath());
}

TEST(WidgetDialogsTest, TitleIsTheProgramsUnlessGiven) {
  const QString previous = QGuiApplication::applicationDisplayName();
  QGuiApplication::setApplicationDisplayName("TV-300");
  EXPECT_EQ(WidgetDialogs().title(), "TV-300");
  EXPECT_EQ(WidgetDialogs("BUS-TOOL").title(), "BUS-TOOL");
  QGuiApplication::setApplicationDisplayName(previous);
}

}  // namespace
}  // namespace tarvo::ui

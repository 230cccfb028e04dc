// The download window of every loader against its simulated drive: the preview, the
// frames a download puts on the wire (and what the drive holds afterwards), files the
// check refuses, the station switch, a cable pulled in the middle, the servo interlock,
// the character link's parameter-by-parameter writes and the drive view of Read.
#include <QAction>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableWidget>

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <string>
#include <vector>

#include "asciilink/ascii_frames.h"
#include "files/compare_window.h"
#include "files/parameter_file.h"
#include "files/parameter_set_read.h"
#include "files/tform_download.h"
#include "files/tform_process.h"
#include "link/number_text.h"
#include "link/request_frames.h"
#include "link/value_codec.h"
#include "params/write_report.h"
#include "runtime/link/run_and_wait.h"
#include "test_page_fixture.h"
#include "ui/language.h"

namespace tarvo::loader::test {
namespace {

using files::SectionTexts;
using models::Model;
using ui::qtText;

// One block write as a test expects it: values [first, first + count) of group Pn.
struct Block {
  // Group number n of Pn.
  int group = 0;
  // 1-based index of the first parameter in the block.
  int first = 0;
  int count = 0;
};

// A parameter named by group and index.
struct Code {
  int group = 0;
  int index = 0;
};

// With `asSingle` the value is cast to float and `to_chars` gives the shortest text that reads
// back to that float (12.5 gives "12.5"); otherwise it is truncated toward zero (3.7 gives "3"). A
// 64-character buffer is enough for either form.
std::string shortestText(double value, bool asSingle) {
  std::array<char, 64> buffer{};
  const auto written = asSingle ? std::to_chars(buffer.data(), buffer.data() + buffer.size(),
                                                static_cast<float>(value))
                                : std::to_chars(buffer.data(), buffer.data() + buffer.size(),
                                                static_cast<long long>(value));
  return {buffer.data(), written.ptr};
}

// Byte 1 of a register frame is the function code. One-byte queries are too short to carry one, so
// they never count as writes.
bool isWrite(const Frame& frame) {
  return frame.size() > 1 &&
         (frame[1] == link::kWriteRegisters || frame[1] == link::kWriteRegister);
}

class DownloadWindowTest : public TestPageTest {
 protected:
  // QPointer is null once the window has deleted itself on close, and deleting null does nothing.
  ~DownloadWindowTest() override { delete downloadWindow.data(); }

  // Connected, with the link handed over as the main window hands it to a page: the
  // link watch and the status reader stopped.
  void connectAndTakeLink() {
    openWindow();
    connectAsUser();
    ASSERT_TRUE(waitForCycles(1));
    // Both are stopped before the page takes the link, so their frames do not mix with the page's
    // frames in the request log.
    window->session().stopLinkWatch();
    link::runAndWait(window->session().stopStatus());
    // Cleared so later message checks see only what the page itself says.
    dialogs.clear();
  }
  link::DriveLink& driveLink() { return window->session().drive(); }

  const models::ParameterGroup& group(int number) const {
    // The group is looked up in the model of the current parameter; a missing group is reported as
    // a failure naming Pn.
    const models::ParameterGroup* found = models::findGroup(GetParam(), number);
    EXPECT_NE(found, nullptr) << "P" << number;
    return *found;
  }
  const models::ParameterRow& rowOf(Code code) const {
    const auto rows = group(code.group).rows;
    EXPECT_TRUE(code.index >= 1 && static_cast<std::size_t>(code.index) <= rows.size());
    // Indexes are 1-based: P2-07 is `rows[6]`.
    return rows[static_cast<std::size_t>(code.index - 1)];
  }
  std::uint16_t registerOf(Code code) const { return rowOf(code).descriptor.registerAddress; }

  // The file value of Pn-xx.
  std::string& value(SectionTexts& texts, Code code) const {
    const auto& sections = profile.files.sections;
    for (std::size_t s = 0; s < sections.size(); ++s) {
      if (sections[s].group == code.group) {
        return texts.at(s).at(static_cast<std::size_t>(code.index - 1));
      }
    }
    ADD_FAILURE() << "no section P" << code.group;
    // Static, so the returned reference stays valid after an unknown group; all such calls share
    // the one string.
    static std::string none;
    return none;
  }

  // Motor ID as the drive holds it, set before the drive's set is read.
  void setMotorId(int motorId) {
    const models::ParameterGroup& motor = group(1);
    // Groups with a letter are addressed through the drive model's parameter text, and groups
    // without one by register; P1-01 is the Motor ID.
    if (motor.letter != 0) {
      drive->withDrive([&motor, motorId](sim::DriveModel& model) {
        model.writeParameterText(motor.letter, 1, std::to_string(motorId));
      });
    } else {
      ASSERT_TRUE(drive->setRegister(registerOf({1, 1}), motorId));
    }
  }

  // The drive's parameter set as the upload reads it, Motor ID `motorId`.
  SectionTexts driveParameterSet(int motorId) {
    setMotorId(motorId);
    // The set is read through the same path the upload uses, and its request log is cleared
    // afterwards so those reads never show in `sent()`.
    const files::ParameterSetRead read =
        link::runAndWait(files::readParameterSet(GetParam(), driveLink(), {}));
    // On failure the message names the group that failed, and an empty set is returned.
    EXPECT_TRUE(read.texts.has_value()) << "P" << read.failedGroup;
    drive->clearRequestLog();
    return read.texts.value_or(SectionTexts{});
  }

  QString filePath(const QString& name) const { return folder.filePath(name); }
  QString writeBytes(const QString& name, const std::string& bytes) {
    QFile file(filePath(name));
    // Truncate, so rewriting the same name replaces the whole file; the absolute path returned is
    // the form the window shows in its title.
    EXPECT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(bytes.data(), static_cast<qint64>(bytes.size()));
    return QFileInfo(file).absoluteFilePath();
  }
  QString writeFile(const QString& name, const SectionTexts& texts) {
    return writeBytes(name, files::parameterFileText(profile.files, texts));
  }

  // Opens the window as the main window does and answers its file dialog with `file`
  // (empty: cancelled). The request log is empty afterwards.
  void openDownload(const QString& file) {
    // The answer is queued before the window exists because the window asks for its file once
    // shown.
    dialogs.queueOpenFile(file);
    // Every download window shares the fixture's single `process` window, so the tests can check
    // its title and visibility after each run.
    downloadWindow = new files::TForm_DownLoad(profile, driveLink(), dialogs, process);
    testPage = downloadWindow.data();
    QObject::connect(downloadWindow.data(), &pages::LinkPage::closed, [this] { ++closedCount; });
    downloadWindow->show();
    // `firstReadDone` is awaited so the reads the window makes on opening are finished, and then
    // cleared from the log.
    ASSERT_TRUE(waitUntil([this] { return downloadWindow->firstReadDone(); }));
    drive->clearRequestLog();
  }

  // Presses DownLoad and answers its question with `yes`; returns once it is over.
  void download(bool yes = true) {
    // The answer has to be queued before the press because the question is asked inside the
    // button's handler.
    dialogs.queueConfirm(yes);
    pressButton("Btn_DownLoad");
  }

  QPushButton* button(const char* name) const { return control<QPushButton>(name); }
  QString memo() const { return control<QPlainTextEdit>("Memo_DownLoad")->toPlainText(); }
  // `value` with index -1 gives an empty string when no message was shown.
  QString lastMessage() const { return dialogs.messages().value(dialogs.messages().size() - 1); }

  std::vector<Frame> writesSent() const {
    std::vector<Frame> writes;
    for (const Frame& frame : sent()) {
      if (isWrite(frame)) {
        writes.push_back(frame);
      }
    }
    return writes;
  }

  // The function-16 request of `block`, its values encoded from the file's texts.
  Frame blockFrame(std::uint8_t station, Block block, SectionTexts& texts) const {
    std::vector<link::ValueWord> words;
    for (int index = block.first; index < block.first + block.count; ++index) {
      // Each file text is encoded with its row's descriptor. Block {2, 1, 33} gives P2-01 to P2-33
      // sent from the register of P2-01; a failed encoding is recorded and a default word is used
      // in its place.
      const link::EncodedValue encoded = link::encodeForWrite(
          rowOf({block.group, index}).descriptor, value(texts, {block.group, index}));
      EXPECT_TRUE(encoded.ok()) << "P" << block.group << "-" << index;
      words.push_back(encoded.word.value_or(link::ValueWord{}));
    }
    return link::buildBlockWriteRequest(station, registerOf({block.group, block.first}), words);
  }
  // The function-6 request of one parameter.
  Frame singleFrame(std::uint8_t station, Code code, SectionTexts& texts) const {
    const link::EncodedValue encoded =
        link::encodeForWrite(rowOf(code).descriptor, value(texts, code));
    EXPECT_TRUE(encoded.ok());
    return link::buildWriteRequest(station, registerOf(code),
                                   encoded.word.value_or(link::ValueWord{}));
  }
  // The character link's write of one parameter.
  Frame characterWriteFrame(Code code, SectionTexts& texts) const {
    // The address is built from 'W', the group's letter and the 1-based index; the record gives
    // the value's format.
    const auto address = asciilink::parameterAddress('W', group(code.group).letter, code.index);
    const auto built =
        asciilink::buildWriteRequest(address, value(texts, code), rowOf(code).record);
    EXPECT_EQ(built.error, asciilink::WriteBuildError::None);
    const auto frame = built.request.frame();
    return {frame.begin(), frame.end()};
  }

  // Whether the drive holds the file's value of `code` (compared as the single that
  // went on the wire).
  void expectDriveHolds(Code code, SectionTexts& texts) {
    const auto held = drive->registerValue(registerOf(code));
    // Both sides are compared as float because a single is what went on the wire, so file text and
    // register value may differ past float precision.
    const auto written = link::parseDecimal(value(texts, code));
    ASSERT_TRUE(held && written) << "P" << code.group << "-" << code.index;
    EXPECT_EQ(static_cast<float>(*held), static_cast<float>(*written))
        << "P" << code.group << "-" << code.index;
  }

  // Whether any descriptor of this process still has `path` open.
  static bool fileHeldOpen(const QString& path) {
    // Each entry in /proc/self/fd is a link to a file this process holds open, so a match on the
    // path means it is still open (Linux only).
    const QDir descriptors(QStringLiteral("/proc/self/fd"));
    for (const QFileInfo& entry : descriptors.entryInfoList(QDir::Files | QDir::System)) {
      if (entry.symLinkTarget() == path) {
        return true;
      }
    }
    return false;
  }

  QTemporaryDir folder;
  // No parent: this window outlives each download window that uses it, and its title and
  // visibility are checked after the downloads.
  files::TForm_Process process{nullptr};
  QPointer<files::TForm_DownLoad> downloadWindow;
  int closedCount = 0;
};

std::string testName(const ::testing::TestParamInfo<Model>& model) {
  return modelTestName(model.param);
}

// --- Every loader: the preview -------------------------------------------------------

class DownloadPreviewTest : public DownloadWindowTest {};

TEST_P(DownloadPreviewTest, NoFileChosenLeavesOnlyCancelAndSendsNothing) {
  connectAndTakeLink();
  openDownload(QString());
  EXPECT_EQ(downloadWindow->windowTitle(), qtText(profile.files.download.designCaption));
  EXPECT_TRUE(memo().isEmpty());
  EXPECT_FALSE(button("Btn_DownLoad")->isVisible());
  // Only profiles with a Read button create one; for the others the child does not exist at all.
  if (profile.files.download.hasReadButton) {
    ASSERT_NE(button("Btn_Read"), nullptr);
    EXPECT_FALSE(button("Btn_Read")->isVisible());
  } else {
    EXPECT_EQ(button("Btn_Read"), nullptr);
  }
  EXPECT_TRUE(button("Btn_Cancel")->isVisible());
  EXPECT_EQ(button("Btn_Cancel")->text(), qtText(profile.files.download.cancelButtonCaption));

  pressButton("Btn_Cancel");
  // Cancel closes the window and it deletes itself, which nulls the QPointer; `closed` must fire
  // exactly once.
  ASSERT_TRUE(waitUntil([this] { return downloadWindow.isNull(); }));
  EXPECT_EQ(closedCount, 1);
  EXPECT_TRUE(drive->requests().empty());
  EXPECT_TRUE(dialogs.messages().isEmpty());
  EXPECT_TRUE(dialogs.unexpectedPrompts().empty());
}

TEST_P(DownloadPreviewTest, ShowsEveryLineOfTheFileWithoutHoldingItOpen) {
  connectAndTakeLink();
  // Another model's file, or any text, is shown as it is.
  const QString path =
      writeBytes(QStringLiteral("preview.lpa"), "[P1--]\r\n0\r\n12.5\r\nnot a value\r\n");
  openDownload(path);
  EXPECT_EQ(memo(), QStringLiteral("[P1--]\n0\n12.5\nnot a value"));
  // Beside the lines, what a download takes each for: the first group, then its parameters.
  const QStringList notes =
      control<QPlainTextEdit>("Memo_Notes")->toPlainText().split(QLatin1Char('\n'));
  // One note per file line: the header and three values.
  ASSERT_EQ(notes.size(), 4);
  const models::FileSection& first = profile.files.sections.front();
  EXPECT_TRUE(notes[0].startsWith(QStringLiteral("P%1").arg(first.group)))
      << notes[0].toStdString();
  EXPECT_TRUE(
      notes[1].startsWith(qtText(rowOf({first.group, 1}).plainCode()) + QStringLiteral("  ")))
      << notes[1].toStdString();
  EXPECT_EQ(downloadWindow->windowTitle(), QStringLiteral("DownLoad Preview ") + path);
  EXPECT_EQ(downloadWindow->fileName(), path);
  EXPECT_TRUE(button("Btn_DownLoad")->isVisible());
  EXPECT_EQ(button("Btn_DownLoad")->text(), qtText(profile.files.download.downloadButtonCaption));
  if (profile.files.download.hasReadButton) {
    EXPECT_TRUE(button("Btn_Read")->isVisible());
  }
  // The file is read into the preview and then closed.
  EXPECT_FALSE(fileHeldOpen(path));
  EXPECT_TRUE(drive->requests().empty());
  ASSERT_EQ(dialogs.prompts().size(), 1U);
  EXPECT_EQ(dialogs.prompts().front().kind, ui::ScriptedDialogs::Kind::OpenFile);
  // Parameter files first; every file still on offer.
  EXPECT_EQ(dialogs.prompts().front().filter,
            QStringLiteral("Parameter file (*.lpa);;All files (*)"));
}

INSTANTIATE_TEST_SUITE_P(Loaders, DownloadPreviewTest,
                         ::testing::Values(Model::Kv300, Model::Kv200S, Model::Kv200, Model::Kv100),
                         testName);

// --- Register protocol: the whole download -------------------------------------------

struct RegisterDownload {
  // Blocks for Motor ID 0, where the whole of P1 is written.
  std::vector<Block> blocks;  // Motor ID 0
  std::vector<Code> singles;  // written again after the blocks
  const char* question;       // before and after the file name
  const char* questionEnd;
  const char* progressCaption;
  const char* success;
  const char* p2SeventhRefused;  // P2-07 above its maximum
  const char* p5Missing;         // the file ends before P5
};

// Kv100 uses the character link, so it has no register download; its case falls through to an
// empty set of expectations.
RegisterDownload expectedDownload(Model model) {
  switch (model) {
    case Model::Kv300:
      return {{{1, 1, 20},
               {2, 1, 33},
               {3, 1, 24},
               {4, 1, 14},
               {5, 1, 22},
               {6, 1, 9},
               {7, 1, 12},
               {8, 1, 10},
               {9, 1, 8}},
              {{2, 19}, {2, 33}},
              " ",
              " 파일을 다운로드 하시겠습니까?",
              "파라메터 다운로드 중......",
              "다운로드 완료!!! 혹 P2-31,32가 0 이 되어 있을 수 있으므로 확인 바랍니다",
              "Wrong P2 Data7",
              "Wrong P5 Data"};
    case Model::Kv200S:
      return {{{1, 1, 15},
               {2, 1, 29},
               {3, 1, 18},
               {4, 1, 7},
               {5, 1, 32},
               {6, 1, 8},
               {7, 1, 7},
               {8, 1, 15}},
              {{6, 1}},
              "DownLoad ",
              " are you sure?",
              "Downloading parameters......",
              "다운로드 완료!!! P6-1 이 간혹 0 이 되어 있을수가 있으므로 확인 바랍니다",
              "Wrong p2 Data",
              "Wrong P5 Data"};
    case Model::Kv200:
      return {{{1, 1, 15}, {2, 1, 32}, {3, 1, 18}, {4, 1, 15}, {5, 1, 3}, {7, 1, 15}},
              {},
              "DownLoad ",
              " are you sure?",
              "Downloading parameters......",
              "다운로드 완료!!!",
              "Wrong 4 Data7",
              "Wrong 7 Data"};
    case Model::Kv100:
      break;
  }
  return {};
}

class RegisterDownloadTest : public DownloadWindowTest {};

TEST_P(RegisterDownloadTest, EachGroupIsOneBlockWriteAndTheDriveHoldsTheFile) {
  const RegisterDownload expected = expectedDownload(GetParam());
  connectAndTakeLink();
  SectionTexts texts = driveParameterSet(0);
  // Values the drive does not hold yet, so the writes are seen to land.
  for (const Block& block : expected.blocks) {
    // Group 1 is skipped so the motor data and the station ID stay as the drive holds them.
    if (block.group == 1) {
      continue;  // motor data and the station ID stay
    }
    const models::ParameterRow& row = rowOf({block.group, 2});
    // Each group's second parameter is set to its maximum, so the drive's values after the
    // download can only match if the writes reached it.
    value(texts, {block.group, 2}) =
        shortestText(row.descriptor.maximum, row.descriptor.kind == link::ValueKind::Float);
  }
  const QString path = writeFile(QStringLiteral("drive.lpa"), texts);
  openDownload(path);
  download();

  const std::uint8_t station = 1;
  std::vector<Frame> frames;
  for (const Block& block : expected.blocks) {
    frames.push_back(blockFrame(station, block, texts));
  }
  for (const Code& single : expected.singles) {
    frames.push_back(singleFrame(station, single, texts));
  }
  EXPECT_EQ(writesSent(), frames);
  // Before the writes only the servo-on check's reads.
  const std::vector<Frame> requests = sent();
  // Function 3 reads come before the first write, so that position splits the log into the check
  // and the download.
  const auto firstWrite = std::find_if(requests.begin(), requests.end(), isWrite);
  EXPECT_NE(firstWrite, requests.begin());
  EXPECT_TRUE(std::all_of(requests.begin(), firstWrite,
                          [](const Frame& frame) { return frame[1] == link::kReadRegisters; }));
  // From the first write on, every request is one of the expected writes; nothing is read in
  // between.
  EXPECT_EQ(static_cast<std::size_t>(requests.end() - firstWrite), frames.size());
  for (const Block& block : expected.blocks) {
    for (int index = block.first; index < block.first + block.count; ++index) {
      expectDriveHolds({block.group, index}, texts);
    }
  }

  // The question, then the offer to verify (not taken here: nothing more is read).
  ASSERT_EQ(dialogs.questions().size(), 2);
  EXPECT_EQ(dialogs.questions().front(),
            QString::fromUtf8(expected.question) + path + QString::fromUtf8(expected.questionEnd));
  EXPECT_EQ(dialogs.questions().back(), QStringLiteral("Verify the drive against the file now?"));
  // The verify offer defaults to No. Only one answer was queued, so No is taken and nothing more
  // is read.
  EXPECT_EQ(dialogs.prompts().at(1).defaultAnswer, ui::Dialogs::DefaultAnswer::No);
  EXPECT_EQ(process.windowTitle(), QString::fromUtf8(expected.progressCaption) + path);
  // The progress window has its title set to the caption plus the path, and it is hidden again
  // when the download ends.
  EXPECT_FALSE(process.isVisible());
  EXPECT_EQ(dialogs.messages(), QStringList{QString::fromUtf8(expected.success)});
  ASSERT_TRUE(waitUntil([this] { return downloadWindow.isNull(); })) << "closed on success";
  EXPECT_EQ(closedCount, 1);
}

TEST_P(RegisterDownloadTest, RefusedFilesWriteNothingAndTheCorrectedFileThenDownloads) {
  const RegisterDownload expected = expectedDownload(GetParam());
  connectAndTakeLink();
  const SectionTexts good = driveParameterSet(0);
  const std::string goodText = files::parameterFileText(profile.files, good);
  const QString path = writeFile(QStringLiteral("edited.lpa"), good);
  openDownload(path);

  const models::ParameterRow& p207 = rowOf({2, 7});
  // One above the maximum, formatted the same way as the value itself, so the text still parses
  // and only the range check refuses it.
  const std::string aboveMaximum =
      shortestText(p207.descriptor.maximum + 1.0, p207.descriptor.kind == link::ValueKind::Float);
  // A whole-number parameter of P3, for a text with a fraction.
  int wholeIndex = 0;
  // Finds the first integer parameter of P3 (1-based); the result stays 0 when there is none,
  // which the ASSERT catches.
  for (std::size_t i = 0; i < group(3).rows.size() && wholeIndex == 0; ++i) {
    if (group(3).rows[i].descriptor.kind == link::ValueKind::Integer) {
      wholeIndex = static_cast<int>(i) + 1;
    }
  }
  ASSERT_NE(wholeIndex, 0);
  // Each case copies the good set and changes one value, so exactly one fault is present per file.
  const auto edited = [&](Code code, const std::string& text) {
    SectionTexts texts = good;
    value(texts, code) = text;
    return files::parameterFileText(profile.files, texts);
  };

  struct Refused {
    const char* what;
    std::string file;
    const char* message;
  };
  const std::vector<Refused> cases{
      {"P2-07 above its maximum", edited({2, 7}, aboveMaximum), expected.p2SeventhRefused},
      {"Motor ID 0 with a motor constant left at default", edited({1, 2}, "default"),
       "Invalid Data"},
      {"a fraction in a whole-number parameter", edited({3, wholeIndex}, "1.5"), "Invalid Data"},
      {"an empty line", edited({2, 7}, ""), expected.p2SeventhRefused},
      {"the file ends before P5", goodText.substr(0, goodText.find("[P5--]")), expected.p5Missing},
  };
  for (const Refused& refused : cases) {
    SCOPED_TRACE(refused.what);
    // The file on disk is replaced under the open window; the refusals and the final success show
    // that each download reads the file again instead of keeping the preview.
    writeBytes(QStringLiteral("edited.lpa"), refused.file);
    dialogs.clear();
    drive->clearRequestLog();
    download();
    // A refused file leaves the window open with its DownLoad button, ready for another try.
    ASSERT_FALSE(downloadWindow.isNull());
    EXPECT_EQ(dialogs.messages(), QStringList{QString::fromUtf8(refused.message)});
    EXPECT_TRUE(writesSent().empty());
    EXPECT_FALSE(process.isVisible());
    EXPECT_TRUE(button("Btn_DownLoad")->isVisible());
  }

  // The same file, corrected on disk while the window stayed open.
  writeBytes(QStringLiteral("edited.lpa"), goodText);
  dialogs.clear();
  download();
  // The corrected file writes one frame per block and one per single, as in a normal download.
  EXPECT_EQ(writesSent().size(), expected.blocks.size() + expected.singles.size());
  EXPECT_EQ(dialogs.messages(), QStringList{QString::fromUtf8(expected.success)});
}

INSTANTIATE_TEST_SUITE_P(Rtu, RegisterDownloadTest,
                         ::testing::Values(Model::Kv300, Model::Kv200S, Model::Kv200), testName);

// --- KV-300 -------------------------------------------------------------------------

class Kv300DownloadTest : public DownloadWindowTest {};

TEST_P(Kv300DownloadTest, CataloguedMotorWritesMotorIdAloneThenTheTail) {
  connectAndTakeLink();
  SectionTexts texts = driveParameterSet(3);
  // With a catalogued Motor ID, P1-02 reads back as "default".
  ASSERT_EQ(value(texts, {1, 2}), "default");
  const std::uint16_t p102Before =
      static_cast<std::uint16_t>(*drive->registerValue(registerOf({1, 2})));
  openDownload(writeFile(QStringLiteral("motor3.lpa"), texts));
  download();

  const std::vector<Frame> writes = writesSent();
  // 12 = P1-01 alone + P1-10..P1-20 + 8 blocks for P2 to P9 + the 2 singles; P1-02 to P1-09 are
  // not written.
  ASSERT_EQ(writes.size(), 12U);
  EXPECT_EQ(writes[0], blockFrame(1, {1, 1, 1}, texts)) << "P1-01 alone, function 16, count 1";
  EXPECT_EQ(writes[1], blockFrame(1, {1, 10, 11}, texts)) << "P1-10 to P1-20";
  EXPECT_EQ(writes[2], blockFrame(1, {2, 1, 33}, texts));
  // P1-02 keeps its register value because no write covered it.
  EXPECT_EQ(static_cast<std::uint16_t>(*drive->registerValue(registerOf({1, 2}))), p102Before);
  EXPECT_EQ(*drive->registerValue(registerOf({1, 1})), 3.0);
}

TEST_P(Kv300DownloadTest, NoToTheQuestionSendsNothing) {
  connectAndTakeLink();
  openDownload(writeFile(QStringLiteral("drive.lpa"), driveParameterSet(0)));
  download(false);
  EXPECT_TRUE(writesSent().empty());
  EXPECT_FALSE(process.isVisible());
  EXPECT_TRUE(dialogs.messages().isEmpty());
  EXPECT_FALSE(downloadWindow.isNull());
}

TEST_P(Kv300DownloadTest, ServoOnRefusesTheDownloadBeforeTheQuestion) {
  connectAndTakeLink();
  openDownload(writeFile(QStringLiteral("drive.lpa"), driveParameterSet(0)));
  drive->setServoOn(true);
  pressButton("Btn_DownLoad");
  EXPECT_EQ(dialogs.messages(), QStringList{QStringLiteral("서보 OFF 하고 다시 하십시오!!")});
  EXPECT_TRUE(dialogs.questions().isEmpty());
  EXPECT_TRUE(writesSent().empty());
  // The check read the drive before refusing; there was no question and no write.
  EXPECT_FALSE(sent().empty()) << "the servo state was read";
  // This model checks in the window, not before it opens.
  EXPECT_TRUE(files::servoOffForDownload(profile, driveLink(), dialogs, window.get()));
}

TEST_P(Kv300DownloadTest, ValuesAtTheirLimitsAndADecimalCommaAreAccepted) {
  connectAndTakeLink();
  SectionTexts texts = driveParameterSet(0);
  // Every P3 value at its maximum, every P4 value at its minimum.
  for (int group = 3; group <= 4; ++group) {
    const auto& rows = this->group(group).rows;
    for (std::size_t i = 0; i < rows.size(); ++i) {
      const link::ParameterDescriptor& d = rows[i].descriptor;
      // P3 goes to its maximum and P4 to its minimum, each in the text form of its kind.
      value(texts, {group, static_cast<int>(i) + 1}) =
          shortestText(group == 3 ? d.maximum : d.minimum, d.kind == link::ValueKind::Float);
    }
  }
  // A P5 value with one decimal place, written with a comma as older tools wrote it.
  int commaIndex = 0;
  const auto& p5 = group(5).rows;
  for (std::size_t i = 0; i < p5.size() && commaIndex == 0; ++i) {
    const link::ParameterDescriptor& d = p5[i].descriptor;
    // Picks a float with at least one decimal place and a range of at least 1. For example, a
    // minimum of 0.0 gives 0.5, written "0,5".
    if (d.kind == link::ValueKind::Float && d.roundingExponent <= -1 &&
        d.maximum - d.minimum >= 1.0F) {
      commaIndex = static_cast<int>(i) + 1;
    }
  }
  ASSERT_NE(commaIndex, 0);
  const double commaValue = std::floor(rowOf({5, commaIndex}).descriptor.minimum) + 0.5;
  std::string commaText = shortestText(commaValue, true);
  std::replace(commaText.begin(), commaText.end(), '.', ',');
  // The comma is asserted present, which shows the value did carry a decimal point to replace.
  ASSERT_NE(commaText.find(','), std::string::npos);
  value(texts, {5, commaIndex}) = commaText;

  openDownload(writeFile(QStringLiteral("limits.lpa"), texts));
  download();
  EXPECT_EQ(dialogs.messages(),
            QStringList{QString::fromUtf8(expectedDownload(Model::Kv300).success)});
  for (int group = 3; group <= 4; ++group) {
    for (int index = 1; index <= static_cast<int>(this->group(group).rows.size()); ++index) {
      expectDriveHolds({group, index}, texts);
    }
  }
  EXPECT_EQ(static_cast<float>(*drive->registerValue(registerOf({5, commaIndex}))),
            static_cast<float>(commaValue));
}

// A file whose serial ID is another station asks first: Yes, the drive takes the file's
// address and is addressed there from P2 on; No, the drive keeps its own (P1-18 is
// written as it) and stays where it is. An ID that is no station asks nothing.
TEST_P(Kv300DownloadTest, FollowsTheFilesSerialIdFromP2OnOrKeepsTheDrivesAsAsked) {
  struct Case {
    const char* serialId;
    bool asked;
    bool follow;
    std::uint8_t stationAfter;
  };
  // "5" with Yes ends at 5, "5" with No stays at 1, and "0" is no station, so nothing is asked and
  // the drive stays at 1.
  for (const Case& c :
       {Case{"5", true, true, 5}, Case{"5", true, false, 1}, Case{"0", false, true, 1}}) {
    SCOPED_TRACE(std::string(c.serialId) + (c.follow ? " followed" : " kept"));
    // Each case starts a fresh drive at 1 with a new window; the window is reset at the end of the
    // loop.
    startDrive(1);
    connectAndTakeLink();
    SectionTexts texts = driveParameterSet(0);
    value(texts, {1, 18}) = c.serialId;
    openDownload(writeFile(QStringLiteral("station.lpa"), texts));
    if (c.asked) {
      dialogs.queueConfirm(c.follow);
    }
    download();

    // The station question comes first, before the download's own.
    const QStringList questions = dialogs.questions();
    ASSERT_FALSE(questions.isEmpty());
    EXPECT_EQ(questions.filter(QStringLiteral("station address changes")).size(), c.asked ? 1 : 0)
        << questions.join('|').toStdString();
    if (c.asked) {
      EXPECT_TRUE(questions[0].contains(QStringLiteral("changes from 1 to 5")))
          << questions[0].toStdString();
    }
    SectionTexts written = texts;
    if (!c.follow) {
      // With No, P1-18 is written as the drive's own 1, so the expected frames use that value.
      value(written, {1, 18}) = "1";
    }
    const std::vector<Frame> writes = writesSent();
    // 11 = 9 blocks + 2 singles; the P1 block goes to the station in use.
    ASSERT_EQ(writes.size(), 11U);
    EXPECT_EQ(writes[0], blockFrame(1, {1, 1, 20}, written)) << "P1 to the station in use";
    EXPECT_EQ(writes[1], blockFrame(c.stationAfter, {2, 1, 33}, written));
    // Index 10 is the last single, P2-33, sent to the station after the switch.
    EXPECT_EQ(writes[10], singleFrame(c.stationAfter, {2, 33}, written));
    EXPECT_EQ(drive->station(), c.stationAfter);
    EXPECT_EQ(driveLink().station(), c.stationAfter) << "later requests go there too";
    EXPECT_EQ(dialogs.messages(),
              QStringList{QString::fromUtf8(expectedDownload(Model::Kv300).success)});
    ASSERT_TRUE(waitUntil([this] { return downloadWindow.isNull(); }));
    window.reset();
    dialogs.clear();
  }
}

TEST_P(Kv300DownloadTest, CablePulledAfterP5StopsTheDownloadAndNamesP6) {
  connectAndTakeLink();
  SectionTexts texts = driveParameterSet(0);
  openDownload(writeFile(QStringLiteral("drive.lpa"), texts));
  // The servo-on check and the P1 to P5 writes are answered, nothing after them.
  const std::uint64_t beforeCheck = drive->transactions();
  ASSERT_TRUE(link::runAndWait(driveLink().checkServoOn()).ok());
  // One servo-on check's transactions are counted. For example, at 40 transactions with 2 per
  // check the rule is after=47: the download's own check and the P1 to P5 writes are answered.
  const std::uint64_t servoCheck = drive->transactions() - beforeCheck;
  addFault("cable-pulled:after=" + std::to_string(drive->transactions() + servoCheck + 5));
  download();

  std::vector<Frame> expected;
  for (const Block& block : expectedDownload(Model::Kv300).blocks) {
    expected.push_back(blockFrame(1, block, texts));
  }
  // Three unanswered requests take the link down; nothing goes out after them.
  expected.resize(8);
  EXPECT_EQ(writesSent(), expected);
  EXPECT_EQ(dialogs.messages(),
            QStringList{
                QStringLiteral("다운로드 실패!, 케이블 접속상태 또는 서보 전원을 확인하세요\nP6")});
  EXPECT_FALSE(process.isVisible());
  EXPECT_FALSE(downloadWindow.isNull()) << "the window stays open";
}

TEST_P(Kv300DownloadTest, RefusedP1WriteKeepsTheStationInUse) {
  connectAndTakeLink();
  SectionTexts texts = driveParameterSet(0);
  value(texts, {1, 18}) = "5";
  openDownload(writeFile(QStringLiteral("station.lpa"), texts));
  const std::uint64_t beforeCheck = drive->transactions();
  ASSERT_TRUE(link::runAndWait(driveLink().checkServoOn()).ok());
  const std::uint64_t servoCheck = drive->transactions() - beforeCheck;
  // The drive refuses the P1 block: it never took address 5.
  addFault("exception:n=" + std::to_string(drive->transactions() + servoCheck + 1));
  dialogs.queueConfirm(true);  // the drive is to take the file's station 5
  download();

  const std::vector<Frame> writes = writesSent();
  // The download goes on after the refusal: P2 onward are still written, all to station 1, and the
  // failure message names P1.
  ASSERT_EQ(writes.size(), 11U);
  EXPECT_EQ(writes[1], blockFrame(1, {2, 1, 33}, texts)) << "P2 to the station in use";
  EXPECT_EQ(driveLink().station(), 1);
  EXPECT_EQ(drive->station(), 1);
  EXPECT_EQ(dialogs.messages(),
            QStringList{
                QStringLiteral("다운로드 실패!, 케이블 접속상태 또는 서보 전원을 확인하세요\nP1")});
}

INSTANTIATE_TEST_SUITE_P(Kv300, Kv300DownloadTest, ::testing::Values(Model::Kv300), testName);

// --- KV-100: the character link -------------------------------------------------------

class Kv100DownloadTest : public DownloadWindowTest {
 protected:
  std::vector<Frame> parameterWrites() const {
    std::vector<Frame> writes;
    for (const Frame& frame : sent()) {
      // Character-link frames carry 'P' and 'W' at bytes 1 and 2 for a parameter write; other
      // frames are ignored.
      if (frame.size() > 3 && frame[1] == 'P' && frame[2] == 'W') {
        writes.push_back(frame);
      }
    }
    return writes;
  }
};

TEST_P(Kv100DownloadTest, WritesEveryParameterAloneAndStaysOpenWithoutAMessage) {
  struct Case {
    int motorId;
    std::vector<int> p1Indexes;
  };
  // With Motor ID 0 all 13 P1 parameters are written; with 3 only P1-01 and P1-10 to P1-13.
  const std::vector<Case> cases{{0, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13}},
                                {3, {1, 10, 11, 12, 13}}};
  connectAndTakeLink();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.motorId);
    SectionTexts texts = driveParameterSet(c.motorId);
    openDownload(writeFile(QStringLiteral("kv100.lpa"), texts));
    download();

    std::vector<Frame> expected;
    for (const int index : c.p1Indexes) {
      expected.push_back(characterWriteFrame({1, index}, texts));
    }
    for (const models::FileSection& section : profile.files.sections) {
      // The loop condition skips group 1, whose writes are already listed above.
      for (int index = 1; section.group != 1 && index <= section.valueCount; ++index) {
        expected.push_back(characterWriteFrame({section.group, index}, texts));
      }
    }
    EXPECT_EQ(parameterWrites(), expected);
    EXPECT_TRUE(dialogs.messages().isEmpty()) << "no message after a good download";
    EXPECT_FALSE(process.isVisible());
    EXPECT_FALSE(downloadWindow.isNull()) << "the window stays open";
    downloadWindow->close();
    ASSERT_TRUE(waitUntil([this] { return downloadWindow.isNull(); }));
    dialogs.clear();
  }
}

TEST_P(Kv100DownloadTest, AnUnansweredWriteEndsItsGroupAndTheDownloadFails) {
  connectAndTakeLink();
  SectionTexts texts = driveParameterSet(0);
  openDownload(writeFile(QStringLiteral("kv100.lpa"), texts));
  // P1 (13 writes) is answered, then the fifth write of P2 is not.
  addFault("no-reply:n=" + std::to_string(drive->transactions() + 13 + 5));
  download();

  const std::vector<Frame> writes = parameterWrites();
  // 13 + 5 for P1 and P2 up to the failure, then 18, 15 and 3 for the groups after it: 54 writes
  // in all.
  ASSERT_EQ(writes.size(), 13U + 5U + 18U + 15U + 3U) << "P2-06 to P2-32 are not sent";
  EXPECT_EQ(writes[17], characterWriteFrame({2, 5}, texts));
  EXPECT_EQ(writes[18], characterWriteFrame({3, 1}, texts)) << "the next group starts normally";
  // The failed write is reported by parameter, and then the failed download by group.
  EXPECT_EQ(dialogs.messages(), (QStringList{QStringLiteral("WD_Event_Error\nP2-05"),
                                             QStringLiteral("DownLoad Failed!!!\nP2")}));
  EXPECT_FALSE(process.isVisible());
}

TEST_P(Kv100DownloadTest, ServoOnKeepsTheWindowShut) {
  connectAndTakeLink();
  drive->setServoOn(true);
  // The check is run directly, without the window; with the servo on it refuses and shows one
  // message.
  EXPECT_FALSE(files::servoOffForDownload(profile, driveLink(), dialogs, window.get()));
  EXPECT_EQ(dialogs.messages(), QStringList{QStringLiteral("Servo On!!")});
  drive->setServoOn(false);
  dialogs.clear();
  EXPECT_TRUE(files::servoOffForDownload(profile, driveLink(), dialogs, window.get()));
  EXPECT_TRUE(dialogs.messages().isEmpty());
  EXPECT_TRUE(parameterWrites().empty());
}

// From the menu as a user: with the servo on the window stays shut and the status reader
// runs again; with it off the window opens and has the link.
TEST_P(Kv100DownloadTest, MenuChecksTheServoBeforeTheWindowOpens) {
  openWindow();
  connectAsUser();
  ASSERT_TRUE(waitForCycles(1));
  dialogs.clear();
  QAction* action = menuAction(models::MenuCommand::Download);
  ASSERT_NE(action, nullptr);
  drive->setServoOn(true);
  action->trigger();
  EXPECT_EQ(dialogs.messages(), QStringList{QStringLiteral("Servo On!!")});
  // The main window stays enabled with its status reader running, and no download window was made.
  EXPECT_TRUE(window->isEnabled());
  EXPECT_TRUE(window->session().statusRunning());
  for (QWidget* widget : QApplication::topLevelWidgets()) {
    EXPECT_EQ(qobject_cast<files::TForm_DownLoad*>(widget), nullptr);
  }

  drive->setServoOn(false);
  dialogs.clear();
  // The empty path answers the file dialog as cancelled.
  dialogs.queueOpenFile(QString());  // the window asks for its file once shown
  action->trigger();
  files::TForm_DownLoad* opened = nullptr;
  // The window is found among the top-level widgets because the menu creates it and the test holds
  // no pointer to it.
  ASSERT_TRUE(waitUntil([&opened] {
    for (QWidget* widget : QApplication::topLevelWidgets()) {
      if (auto* found = qobject_cast<files::TForm_DownLoad*>(widget); found && found->isVisible()) {
        opened = found;
      }
    }
    return opened != nullptr;
  }));
  EXPECT_FALSE(window->isEnabled());
  // While the page is open, the main window is disabled and status reading is stopped; both come
  // back when it closes.
  EXPECT_FALSE(window->session().statusRunning());
  // Closing deletes the window, so a QPointer is used to notice when it is gone.
  QPointer<files::TForm_DownLoad> guard(opened);
  opened->close();
  ASSERT_TRUE(waitUntil([&guard] { return guard.isNull(); }));
  EXPECT_TRUE(window->isEnabled());
  EXPECT_TRUE(window->session().statusRunning());
}

INSTANTIATE_TEST_SUITE_P(Kv100, Kv100DownloadTest, ::testing::Values(Model::Kv100), testName);

// --- Compare and verify: the file beside the drive ------------------------------------

class CompareVerifyTest : public DownloadWindowTest {
 protected:
  // Puts `text` into the drive's parameter `code`, as if someone had changed it there.
  void changeOnDrive(Code code, const std::string& text) {
    const models::ParameterGroup& group = *models::findGroup(GetParam(), code.group);
    if (group.letter != 0) {
      drive->withDrive([&](sim::DriveModel& model) {
        model.writeParameterText(group.letter, code.index, text);
      });
    } else {
      // `std::stod` throws on text that is no number, so register models need numeric text here.
      ASSERT_TRUE(drive->setRegister(registerOf(code), std::stod(text)));
    }
  }
};

TEST_P(CompareVerifyTest, CompareMarksTheParametersTheDriveHoldsDifferentlyAndWritesNothing) {
  connectAndTakeLink();
  SectionTexts texts = driveParameterSet(0);  // the file holds what the drive holds now
  // Then P2-02 is changed on the drive, to whichever of its limits it does not hold.
  const models::ParameterRow& row = rowOf({2, 2});
  const bool character = models::usesCharacterLink(GetParam());
  // Character-link models take their limits from the record, register models from the descriptor.
  const double low = character ? row.record.Minimum : row.descriptor.minimum;
  const double high = character ? row.record.Maximum : row.descriptor.maximum;
  const bool atLow = std::stod(value(texts, {2, 2})) == low;
  // `std::to_string` writes six decimals, for example "250.000000"; the drive reads the number
  // regardless.
  changeOnDrive({2, 2}, std::to_string(atLow ? high : low));
  SectionTexts now = driveParameterSet(0);
  const std::string driveText = value(now, {2, 2});
  // The drive's value must now differ from the file's, or the compare would find nothing.
  ASSERT_NE(driveText, value(texts, {2, 2}));
  openDownload(writeFile(QStringLiteral("compare.lpa"), texts));
  pressButton("Btn_Compare");

  auto* compare = downloadWindow->findChild<files::TForm_Compare*>();
  ASSERT_NE(compare, nullptr);
  EXPECT_TRUE(compare->isVisible());
  EXPECT_EQ(compare->differingRows(), 1);
  const auto* grid = compare->findChild<QTableWidget*>(QStringLiteral("Grid_Compare"));
  ASSERT_NE(grid, nullptr);
  // One grid row per file value: the file's lines minus one header line per section.
  EXPECT_EQ(grid->rowCount(), models::parameterFileLineCount(profile.files) -
                                  static_cast<int>(profile.files.sections.size()));
  int marked = -1;
  for (int r = 0; r < grid->rowCount(); ++r) {
    // A non-empty column 0 marks a differing row; the last one marked is kept, and only one is
    // expected.
    if (!grid->item(r, 0)->text().isEmpty()) {
      marked = r;
    }
  }
  ASSERT_GE(marked, 0);
  EXPECT_EQ(grid->item(marked, 1)->text(), QString::fromStdString(params::plainCode(row)));
  // Column 3 is the file's text and column 4 the drive's.
  EXPECT_EQ(grid->item(marked, 3)->text(), QString::fromStdString(value(texts, {2, 2})));
  EXPECT_EQ(grid->item(marked, 4)->text(), QString::fromStdString(driveText));
  EXPECT_TRUE(writesSent().empty()) << "compare reads only";

  // A parameter chosen from a list shows what its number stands for on both sides.
  int choices = 0;
  for (int r = 0; r < grid->rowCount(); ++r) {
    for (const models::FileSection& section : profile.files.sections) {
      const models::ParameterGroup& rows = group(section.group);
      for (std::size_t i = 0; i < rows.rows.size(); ++i) {
        const models::ParameterRow& choice = rows.rows[i];
        if (grid->item(r, 1)->text() != QString::fromStdString(params::plainCode(choice))) {
          continue;
        }
        const std::string text = value(texts, {section.group, static_cast<int>(i) + 1});
        // Only parameters whose text names a list choice are checked; for those, both sides show
        // the number followed by the choice's meaning.
        const auto meaning = params::choiceMeaningOfText(choice, text);
        if (!meaning) {
          continue;
        }
        ++choices;
        const QString expected =
            QStringLiteral("%1 (%2)").arg(QString::fromStdString(text), ui::shownText(*meaning));
        EXPECT_EQ(grid->item(r, 3)->text(), expected);
        EXPECT_EQ(grid->item(r, 4)->text(), expected);
      }
    }
  }
  if (GetParam() == Model::Kv300) {
    EXPECT_GT(choices, 0) << "Control Mode and the other list parameters";
  }
}

TEST_P(CompareVerifyTest, VerifyAfterTheDownloadReadsTheDriveBackAndSaysItHoldsTheFile) {
  connectAndTakeLink();
  const SectionTexts texts = driveParameterSet(0);
  openDownload(writeFile(QStringLiteral("verify.lpa"), texts));
  // Two answers are queued, one per question, and `pendingAnswers` below checks that both were
  // used.
  dialogs.queueConfirm(true);  // the download's question
  dialogs.queueConfirm(true);  // the offer to verify
  const std::size_t requestsBefore = drive->requests().size();
  pressButton("Btn_DownLoad");
  EXPECT_TRUE(
      dialogs.messages().contains(QStringLiteral("Verify: the drive holds every value written.")))
      << dialogs.messages().join(QStringLiteral(" | ")).toStdString();
  // More requests than writes means the drive was read back after the download.
  EXPECT_GT(drive->requests().size(), requestsBefore + writesSent().size())
      << "the drive was read back";
  EXPECT_EQ(dialogs.pendingAnswers(), 0U);
}

INSTANTIATE_TEST_SUITE_P(Loaders, CompareVerifyTest, ::testing::ValuesIn(models::kAllModels),
                         testName);

// --- Read: the drive's own parameters ------------------------------------------------

class DriveViewTest : public DownloadWindowTest {};

TEST_P(DriveViewTest, ReadShowsTheDrivesSetAndAFailedReadShowsNothing) {
  connectAndTakeLink();
  SectionTexts texts = driveParameterSet(0);
  const QString path = writeFile(QStringLiteral("file.lpa"), texts);
  openDownload(path);
  const QString preview = memo();

  pressButton("Btn_Read");
  EXPECT_EQ(downloadWindow->windowTitle(), QStringLiteral("Parameters of Drive"));
  EXPECT_EQ(process.windowTitle(), QStringLiteral("Reading parameters......"));
  EXPECT_FALSE(process.isVisible());
  const QStringList lines = memo().split(QLatin1Char('\n'));
  ASSERT_EQ(lines.size(), models::parameterFileLineCount(profile.files));
  EXPECT_EQ(lines.front(), QStringLiteral("[P1--]"));
  // The file was just read from this drive, so the drive view shows the same lines as the preview.
  EXPECT_EQ(memo(), preview) << "the file was just read from this drive";
  EXPECT_TRUE(dialogs.messages().isEmpty());
  // The view replaces only the text shown; the window's file stays the one a download would write.
  EXPECT_EQ(downloadWindow->fileName(), path) << "the download still writes the file";

  // With the drive no longer replying, the read fails at its first group.
  addFault("no-reply:p=1");
  pressButton("Btn_Read");
  // A failed read clears the view instead of leaving the earlier read's lines.
  EXPECT_TRUE(memo().isEmpty()) << "no lines of an earlier read";
  EXPECT_EQ(dialogs.messages(),
            QStringList{QString::fromStdString(params::groupReadFailureText(group(1)))});
  EXPECT_FALSE(process.isVisible());
}

INSTANTIATE_TEST_SUITE_P(Loaders, DriveViewTest, ::testing::Values(Model::Kv200S, Model::Kv100),
                         testName);

}  // namespace
}  // namespace tarvo::loader::test

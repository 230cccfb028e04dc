// BUS-TOOL: frames typed in hexadecimal with their CRC, sent to a simulated drive and to
// a standard Modbus RTU server (libmodbus) over pseudo-terminals.
#include <gtest/gtest.h>
#include <modbus.h>

#include <QComboBox>
#include <QFile>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProcess>
#include <QPushButton>
#include <QScreen>
#include <QTemporaryDir>
#include <QTest>

#include <atomic>
#include <cstdlib>
#include <functional>
#include <memory>
#include <thread>

#include "apps/bus-tool/tform_user.h"
#include "link/hex_text.h"
#include "qt_test_support.h"
#include "sim/simulated_drive.h"
#include "ui/scripted_dialogs.h"

namespace tarvo::bustool {
namespace {

using tarvo::test::waitUntil;

class BusToolTest : public ::testing::Test {
 protected:
  // Members are built in declaration order, not initializer order, so `programFolder` and
  // `dialogs` already exist when `window` takes them here; destruction runs in reverse, so the
  // window goes before the dialogs it uses.
  BusToolTest() : window(dialogs, programFolder.path(), {}) { window.show(); }

  // Finds a child by object name and returns null when there is none, so a renamed widget makes
  // the caller dereference null rather than fail an assertion.
  QLineEdit* edit(const char* name) { return window.findChild<QLineEdit*>(name); }
  QStringList logLines() {
    const QString text = window.findChild<QPlainTextEdit*>("Memo1")->toPlainText();
    // The empty case is needed because splitting an empty QString gives one empty string, not an
    // empty list; with it, a cleared log counts as no lines.
    return text.isEmpty() ? QStringList{} : text.split('\n');
  }
  void press(const char* name) {
    // A left click emits `clicked` at once, so a handler connected directly has finished by the
    // time `press` returns, and the next line can check its effect.
    QTest::mouseClick(window.findChild<QPushButton*>(name), Qt::LeftButton);
  }
  // Sets the port to `device` as a user would: typed into the port list, then OK.
  void usePort(const std::string& device) {
    // The port list is editable: the device path is typed as its edit text rather than picked from
    // the entries, so any path, existing or not, can be tried.
    window.findChild<QComboBox*>("COMBOX_NUM")->setEditText(QString::fromStdString(device));
    press("btnOK");
  }

  QTemporaryDir programFolder;
  ui::ScriptedDialogs dialogs;
  TForm_User window;
};

TEST_F(BusToolTest, StartsWithEmptyLinesOnTheFirstPort) {
  EXPECT_EQ(window.windowTitle(), "BT Modbus Tool");
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
  // The client size, without the frame, is checked exactly; only the position below has a
  // tolerance.
  EXPECT_EQ(window.size(), QSize(455, 437));
  // Centred on the screen's free area, give or take half the frame round the window: it
  // is placed before it is shown, when the frame is not known yet.
  const QRect available = window.screen()->availableGeometry();
  const QRect frame = window.frameGeometry();
  // Frame size minus client size gives the frame's thickness. For example, a 465x470 frame around
  // the 455x437 window gives 10x33, so the centre may be off by 1 + 5 pixels across and 1 + 16
  // down.
  const QSize thickness = frame.size() - window.size();
  EXPECT_LE(std::abs(frame.center().x() - available.center().x()), 1 + thickness.width() / 2)
      << frame.x();
  EXPECT_LE(std::abs(frame.center().y() - available.center().y()), 1 + thickness.height() / 2)
      << frame.y();
  EXPECT_TRUE(edit("Edit_TX")->text().isEmpty());
  EXPECT_TRUE(edit("Edit_RX")->text().isEmpty());
  // A new window starts on the device of port number 1 at 9600 baud, and nothing is opened until a
  // frame is sent.
  EXPECT_EQ(window.portSettings().device, link::deviceForPortNumber(1));
  EXPECT_EQ(window.portSettings().baud, 9600);
  EXPECT_FALSE(window.port().isOpen());
}

TEST_F(BusToolTest, CrcIsAppendedEachTimeInUpperCase) {
  struct Case {
    const char* typed;
    const char* after;
  };
  // Each case starts from fresh text. With no bytes the CRC is only its initial value, which is
  // where the all-ones result comes from.
  const Case cases[] = {
      {"010300000001", "010300000001840A"},
      {"", "FFFF"},
      {"0a", "0a3F47"},  // lower case read as 0x0A
  };
  for (const Case& c : cases) {
    edit("Edit_TX")->setText(c.typed);
    press("Btn_CRC");
    EXPECT_EQ(edit("Edit_TX")->text(), QString::fromLatin1(c.after)) << c.typed;
  }
  edit("Edit_TX")->setText("010300000001");
  press("Btn_CRC");
  // The second press reads the first CRC as two more data bytes and appends a CRC over all eight
  // bytes. The expected text is computed with `link::crcHex` instead of being written out.
  press("Btn_CRC");  // a second CRC, over the first
  const auto once = link::parseHexFrame("010300000001840A").bytes;
  EXPECT_EQ(edit("Edit_TX")->text().toStdString(), "010300000001840A" + link::crcHex(once));
  EXPECT_TRUE(dialogs.messages().isEmpty());
}

TEST_F(BusToolTest, TextThatIsNoFrameIsRefusedWithItsReason) {
  // "010" has an odd number of digits, "01G3" has a non-hex digit in third place, and 62 'A's make
  // 31 bytes. Each text is pressed through both CRC and Send.
  for (const QString& bad : {QStringLiteral("010"), QStringLiteral("01G3"), QString(62, 'A')}) {
    edit("Edit_TX")->setText(bad);
    press("Btn_CRC");
    // A refused frame leaves the typed text untouched; no CRC is appended.
    EXPECT_EQ(edit("Edit_TX")->text(), bad);
    press("Btn_Send");
  }
  // Each bad text gives two messages, one from CRC and one from Send, so the CRC messages are at
  // indexes 0, 2 and 4.
  ASSERT_EQ(dialogs.messages().size(), 6);
  EXPECT_TRUE(dialogs.messages()[0].contains(QStringLiteral("홀수")));
  EXPECT_TRUE(dialogs.messages()[2].contains('G'));
  EXPECT_TRUE(dialogs.messages()[2].contains(QStringLiteral("3번째")));
  // For the 31-byte frame, the message names 30.
  EXPECT_TRUE(dialogs.messages()[4].contains("30"));
  EXPECT_FALSE(window.port().isOpen());  // nothing was sent
}

TEST_F(BusToolTest, AKoreanCharacterInTheFrameIsNamedAsTyped) {
  edit("Edit_TX")->setText(QStringLiteral("01가"));
  press("Btn_CRC");
  ASSERT_EQ(dialogs.messages().size(), 1);
  // The offending character is quoted as typed, and its position (third) is counted in characters,
  // not in UTF-8 bytes.
  EXPECT_TRUE(dialogs.messages()[0].contains(QStringLiteral("'가'")))
      << dialogs.messages()[0].toStdString();
  EXPECT_TRUE(dialogs.messages()[0].contains(QStringLiteral("3번째")));
}

TEST_F(BusToolTest, AReplyInTwoReceiveEventsGivesTwoLogLines) {
  sim::SimulatorOptions options;
  // The fault rule is parsed and dereferenced without a check. It splits every reply into two
  // chunks with a gap between them, so the tool receives one reply in two reads.
  options.faults.push_back(*sim::parseFaultRule("split:every=1,chunks=2,gap=150").rule);
  sim::SimulatedDrive drive(options);
  usePort(drive.devicePath());
  EXPECT_EQ(window.portSettings().device.toStdString(), drive.devicePath());
  // A read of the first status register: 9 reply bytes in the drive's 4-byte registers.
  edit("Edit_TX")->setText("01 03 00 0A 00 01");
  press("Btn_CRC");
  press("Btn_Send");
  // The receive box holds the whole reply only after both chunks have arrived, so waiting for 18
  // characters waits for the second read.
  ASSERT_TRUE(waitUntil([this] { return edit("Edit_RX")->text().size() == 18; }));
  const QStringList lines = logLines();
  ASSERT_EQ(lines.size(), 2);
  EXPECT_LT(lines[0].size(), lines[1].size());
  // Each receive event logs everything received so far, so the first line is a prefix of the
  // second and the second equals the full reply.
  EXPECT_TRUE(lines[1].startsWith(lines[0]));
  EXPECT_EQ(lines[1], edit("Edit_RX")->text());
  const auto reply = link::parseHexFrame(lines[1].toStdString()).bytes;
  ASSERT_EQ(reply.size(), 9U);
  // The last 4 hex digits must be the CRC of the first 7 bytes, which shows the two chunks were
  // joined in order.
  EXPECT_EQ(link::crcHex(std::span(reply).first(7)), lines[1].right(4).toStdString());

  press("btnClear");  // the log goes, the last reply stays
  EXPECT_TRUE(logLines().isEmpty());
  EXPECT_EQ(edit("Edit_RX")->text().size(), 18);
  EXPECT_TRUE(dialogs.messages().isEmpty());
}

TEST_F(BusToolTest, APortThatCannotBeOpenedIsReported) {
  usePort("/dev/tarvo-no-such-port");
  edit("Edit_TX")->setText("0103000A0001");
  press("Btn_Send");
  ASSERT_EQ(dialogs.messages().size(), 1);
  // The message names the device path that could not be opened.
  EXPECT_TRUE(dialogs.messages()[0].contains("/dev/tarvo-no-such-port"));
}

TEST_F(BusToolTest, ExitStartsTheLauncherFromTheProgramFolder) {
  const QString marker = programFolder.filePath("launcher-started");
  // A program is written at TARVO-STATION inside the program folder; it is expected to create
  // `marker` when run, so the marker's appearance shows the launcher was started from that folder.
  ASSERT_TRUE(tarvo::test::writeStandInProgram(programFolder.filePath("TARVO-STATION"), marker));
  // Button1 hides the window and starts the launcher. The launcher runs in its own process, so the
  // test polls for the marker.
  press("Button1");
  EXPECT_FALSE(window.isVisible());
  EXPECT_TRUE(waitUntil([&marker] { return QFile::exists(marker); }));
}

// A standard Modbus RTU server (libmodbus) on one end of a pseudo-terminal pair made by
// socat; the bus tool on the other end.
class StandardServer {
 public:
  // Creates a socat pseudo-terminal pair with named links, waits until both links exist, then
  // opens libmodbus at 9600 8N1 on the server end. `modbus_connect` opens the link path, so it has
  // to come after the wait.
  explicit StandardServer(const QString& folder)
      : m_serverEnd((folder + "/server").toStdString()),
        m_toolEnd((folder + "/tool").toStdString()) {
    m_socat.start("socat", {"pty,raw,echo=0,link=" + QString::fromStdString(m_serverEnd),
                            "pty,raw,echo=0,link=" + QString::fromStdString(m_toolEnd)});
    // The results of `waitForStarted` and `waitUntil` are not checked here; a failure shows up in
    // the test as `connected()` returning false.
    m_socat.waitForStarted();
    waitUntil([this] {
      return QFile::exists(QString::fromStdString(m_serverEnd)) &&
             QFile::exists(QString::fromStdString(m_toolEnd));
    });
    m_context = modbus_new_rtu(m_serverEnd.c_str(), 9600, 'N', 8, 1);
    // Four holding registers at addresses 0 to 3 and no bits or input registers; a read at address
    // 16 is answered with exception 2 (illegal data address).
    m_mapping = modbus_mapping_new(0, 0, 4, 0);
    m_mapping->tab_registers[0] = 0x1234;
    modbus_set_slave(m_context, 1);
    // A 100 ms indication timeout makes `modbus_receive` return regularly, so `serve` can see
    // `m_stop`. An indication timeout of zero makes libmodbus wait for a request indefinitely, and
    // `join` would then hang.
    modbus_set_indication_timeout(m_context, 0, 100000);
    m_connected = modbus_connect(m_context) == 0;
    // The thread starts last, once the context and mapping it uses are ready.
    m_thread = std::thread([this] { serve(); });
  }

  ~StandardServer() {
    // Stop and join before closing the context, because `serve` is still using it; socat is
    // terminated only after the libmodbus side is closed.
    m_stop = true;
    m_thread.join();
    modbus_close(m_context);
    modbus_free(m_context);
    modbus_mapping_free(m_mapping);
    m_socat.terminate();
    m_socat.waitForFinished();
  }

  [[nodiscard]] bool connected() const { return m_connected; }
  [[nodiscard]] const std::string& toolEnd() const { return m_toolEnd; }

 private:
  void serve() {
    std::uint8_t query[MODBUS_RTU_MAX_ADU_LENGTH];
    // The loop exits at once when the connect failed, and otherwise within one indication timeout
    // after `m_stop` is set.
    while (!m_stop && m_connected) {
      const int length = modbus_receive(m_context, query);
      // Timeouts and errors return -1 and are skipped. `modbus_reply` answers valid requests from
      // the mapping and out-of-range ones with an exception.
      if (length > 0) {
        modbus_reply(m_context, query, length, m_mapping);
      }
    }
  }

  std::string m_serverEnd;
  std::string m_toolEnd;
  QProcess m_socat;
  modbus_t* m_context = nullptr;
  modbus_mapping_t* m_mapping = nullptr;
  // Written only in the constructor, before the thread starts, so the thread can read it as a
  // plain bool.
  bool m_connected = false;
  // Atomic because the destructor sets it on the test thread while `serve` reads it.
  std::atomic<bool> m_stop{false};
  std::thread m_thread;
};

TEST_F(BusToolTest, ExchangesAFrameWithAStandardModbusServer) {
  QTemporaryDir folder;
  StandardServer server(folder.path());
  ASSERT_TRUE(server.connected());
  usePort(server.toolEnd());
  // Reads one holding register at address 0 from station 1.
  edit("Edit_TX")->setText("010300000001");
  press("Btn_CRC");
  press("Btn_Send");
  // The standard reply: station, function, 2 data bytes, the register, CRC.
  const auto header = link::parseHexFrame("0103021234").bytes;
  const QString expected = QString::fromStdString("0103021234" + link::crcHex(header));
  EXPECT_TRUE(waitUntil([this, &expected] { return edit("Edit_RX")->text() == expected; }))
      << edit("Edit_RX")->text().toStdString();
}

// The standard server refuses a register it does not hold: the log says so in words.
TEST_F(BusToolTest, AnExceptionReplyIsSaidInWords) {
  QTemporaryDir folder;
  StandardServer server(folder.path());
  ASSERT_TRUE(server.connected());
  usePort(server.toolEnd());
  // 0x0010 is register 16, outside the four registers in the server's mapping.
  edit("Edit_TX")->setText("010300100001");  // register 16: the server holds 0 to 3
  press("Btn_CRC");
  press("Btn_Send");
  EXPECT_TRUE(waitUntil([this] {
    return logLines().contains(QStringLiteral("exception 2: illegal data address (function 3)"));
  })) << logLines().join(QLatin1Char('|')).toStdString();
}

}  // namespace
}  // namespace tarvo::bustool

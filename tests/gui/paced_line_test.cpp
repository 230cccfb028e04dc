// The register-protocol loaders on a line paced like a real one: the simulated drive on
// a pseudo-terminal sends its bytes at 9600 baud, and the loader waits as it does for a
// real drive. Faults on such a line arrive in the middle of replies, late replies
// overlap later requests, and a message box runs its own event loop while requests
// could go on: what the user sees must stay true through all of it.
#include <QElapsedTimer>

#include <algorithm>
#include <string>
#include <vector>

#include "link/reply_values.h"
#include "link/request_frames.h"
#include "link/value_codec.h"
#include "status/terminal_lamps.h"
#include "ui/text.h"
#include "watched_loader.h"

namespace tarvo::loader::test {
namespace {

using models::Model;
using ui::qtText;

class PacedLineTest : public WatchedLoaderTest {
 protected:
  void SetUp() override { usePacedPseudoTerminal(); }

  // On-line to the idle drive, every cycle recorded from now on: what the idle drive shows.
  IdleReference watchTheIdleDrive() {
    startDrive();
    openWindow();
    connect();
    recordCycles();
    return idleReference();
  }
};

// Every reply spoilt: the seventh bad reply takes the loader off-line before the one
// message appears, nothing goes on the wire while it is up or afterwards, and no
// second box opens on top of it.
TEST_P(PacedLineTest, BadChecksGiveOneMessageAndThenSilence) {
  startDrive(1, {"bad-check:every=1"});
  openWindow();
  MessageWatch watch;
  watchMessages(watch, 1000);  // the user reads the message
  connect(false);
  ASSERT_TRUE(
      waitUntil([this] { return messageCount(profile.link.messages.crcErrorLimit) > 0; }, 20000));
  idle(1500);  // and then does nothing for a while
  EXPECT_FALSE(watch.portOpenWhileShown);
  EXPECT_EQ(watch.deepestNesting, 1);
  EXPECT_EQ(watch.requestsWhenClosed, watch.requestsWhenShown)
      << "requests went out under the message";
  EXPECT_EQ(drive->requests().size(), watch.requestsWhenShown) << "requests went out afterwards";
  EXPECT_EQ(dialogs.messages(), QStringList{qtText(profile.link.messages.crcErrorLimit)});
  EXPECT_FALSE(onLine());
  EXPECT_TRUE(enabled("BtnON_Line"));
}

// One reply 2.5 s late, first for a status block read, then for a terminal read: the
// loader rides it out (two timeouts are not a lost link) and every cycle shows the
// drive's own values, never the late reply in place of another request's.
TEST_P(PacedLineTest, ALateReplyIsNeverShownForAnotherRequest) {
  const IdleReference reference = watchTheIdleDrive();
  ASSERT_FALSE(reference.cycle.texts.empty());
  ASSERT_GE(std::count(reference.steady.begin(), reference.steady.end(), true), 2);
  for (const std::uint64_t ahead : {1U, 2U}) {
    const std::uint64_t delayed = drive->transactions() + ahead;
    drive->addFault(fault("delay:n=" + std::to_string(delayed) + ",ms=2500"));
    ASSERT_TRUE(waitUntil([this, delayed] { return drive->transactions() >= delayed + 6; }, 15000));
    (void)fullCycle();
  }
  expectEveryCycleShowsTheDrive(reference);
  EXPECT_TRUE(onLine());
  EXPECT_TRUE(dialogs.messages().isEmpty()) << dialogs.messages().join('|').toStdString();
}

// A page write whose read-back is answered 2.5 s late, after the page has given up on
// it: when the status read resumes, the late value never lights the terminal lamps.
TEST_P(PacedLineTest, ALateReadBackIsNeverShownAsTheIoStatus) {
  const IdleReference reference = watchTheIdleDrive();
  ASSERT_FALSE(reference.cycle.inputLamps.empty());
  openPage(2);
  const models::ParameterRow& modeTime = row(2, "P2-02");
  // The value written, taken for terminal bits, would light other lamps than the
  // drive's: the test would see it.
  const link::EncodedValue written = link::encodeForWrite(modeTime.descriptor, "250");
  ASSERT_TRUE(written.ok());
  const std::vector<std::uint8_t> lateReply{1,
                                            link::kReadRegisters,
                                            4,
                                            static_cast<std::uint8_t>(written.word->high >> 8U),
                                            static_cast<std::uint8_t>(written.word->high & 0xFFU),
                                            static_cast<std::uint8_t>(written.word->low >> 8U),
                                            static_cast<std::uint8_t>(written.word->low & 0xFFU),
                                            0,
                                            0};
  const link::TerminalBits lateBits = link::decodeTerminalBits(lateReply);
  ASSERT_NE(lampPattern(status::inputLampStates(profile.status, lateBits.inputs)) +
                lampPattern(status::outputLampStates(profile.status, lateBits.outputs)),
            reference.cycle.inputLamps + reference.cycle.outputLamps);
  type(modeTime.input.data(), "250");
  const std::size_t logBefore = drive->requests().size();
  drive->addFault(fault("delay:n=" + std::to_string(drive->transactions() + 2) + ",ms=2500"));
  press(modeTime.button.data());
  const auto requests = drive->requests();
  ASSERT_GE(requests.size(), logBefore + 2);
  const auto& readBack = requests[logBefore + 1];
  ASSERT_EQ(readBack[1], link::kReadRegisters) << "the delayed request is the read-back";
  EXPECT_EQ(readBack[2] << 8U | readBack[3], modeTime.descriptor.registerAddress);
  closePage();
  const std::uint64_t resumedAt = drive->transactions();
  ASSERT_TRUE(
      waitUntil([this, resumedAt] { return drive->transactions() >= resumedAt + 20; }, 15000));
  EXPECT_EQ(*drive->registerValue(modeTime.descriptor.registerAddress), 250.0);
  expectEveryCycleShowsTheDrive(reference);
  EXPECT_TRUE(onLine());
}

// The same late read-back, but the user goes off-line and connects again at once: the
// new connection proves the line in step before it takes any reply as the drive's, so
// the late value (a read of the same length as the terminal read) is never shown.
TEST_P(PacedLineTest, ALateReplyFromBeforeAReconnectIsNeverShown) {
  const IdleReference reference = watchTheIdleDrive();
  ASSERT_FALSE(reference.cycle.inputLamps.empty());
  openPage(2);
  const models::ParameterRow& modeTime = row(2, "P2-02");
  type(modeTime.input.data(), "250");
  drive->addFault(fault("delay:n=" + std::to_string(drive->transactions() + 2) + ",ms=1500"));
  press(modeTime.button.data());
  closePage();
  click("BtnOFF_LINE");
  ASSERT_FALSE(onLine());
  const std::size_t atReconnect = drive->requests().size();
  connect();
  const std::uint64_t resumedAt = drive->transactions();
  ASSERT_TRUE(
      waitUntil([this, resumedAt] { return drive->transactions() >= resumedAt + 20; }, 15000));
  expectEveryCycleShowsTheDrive(reference);
  EXPECT_TRUE(onLine());
  // Whenever the late reply comes, no read of the new connection went out before the
  // sync read: the first read after the reconnect is the sync read.
  const auto requests = drive->requests();
  const auto firstRead = std::find_if(
      requests.begin() + static_cast<std::ptrdiff_t>(atReconnect), requests.end(),
      [](const auto& request) { return request.size() > 1 && request[1] == link::kReadRegisters; });
  ASSERT_NE(firstRead, requests.end());
  const link::LineSyncRead sync = profile.link.rtuRegisters->lineSync;
  EXPECT_EQ(*firstRead, link::buildReadRequest(drive->station(), sync.firstRegister, sync.count));
}

INSTANTIATE_TEST_SUITE_P(Rtu, PacedLineTest,
                         ::testing::Values(Model::Kv300, Model::Kv200S, Model::Kv200),
                         [](const ::testing::TestParamInfo<Model>& model) {
                           return modelTestName(model.param);
                         });

// The answer to the station query spoilt on the line: the two answers disagree and the
// connection is refused instead of going on-line at a wrong station.
using Kv200FamilyPacedTest = PacedLineTest;

// Stray bytes ahead of one reply in twenty cost that reply (one timeout) and never the
// connection. The minute runs for KV-200S and KV-200, which stray bytes used to take
// off-line; KV-300 reads through the same receive path. The drive's fault plan runs from a fixed
// seed, so the strikes fall on the same requests every run; none comes three times in a row within
// the minute.
TEST_P(Kv200FamilyPacedTest, GarbageBeforeSomeRepliesNeverTakesTheLoaderOffLine) {
  startDrive(1, {"garbage:p=0.05"});
  openWindow();
  connect(false);
  ASSERT_TRUE(waitForCycles(1, 10000));
  const int before = cyclesSeen;
  QElapsedTimer minute;
  minute.start();
  bool stayedOnLine = true;
  while (minute.elapsed() < 60'000 && stayedOnLine) {
    idle(200);
    stayedOnLine = onLine();
  }
  EXPECT_TRUE(stayedOnLine) << "after " << minute.elapsed() << " ms";
  EXPECT_TRUE(dialogs.messages().isEmpty()) << dialogs.messages().join('|').toStdString();
  EXPECT_GT(cyclesSeen - before, 100);
}

TEST_P(Kv200FamilyPacedTest, ASpoiltStationAnswerRefusesTheConnection) {
  startDrive(7, {"bad-check:n=2"});
  openWindow();
  dialogs.queueConfirm(true);
  click("BtnON_Line");
  EXPECT_EQ(dialogs.messages(), QStringList{qtText(profile.link.messages.noAnswer)});
  EXPECT_FALSE(window->session().connected());
  EXPECT_FALSE(window->session().portOpen());
}

INSTANTIATE_TEST_SUITE_P(Kv200Family, Kv200FamilyPacedTest,
                         ::testing::Values(Model::Kv200S, Model::Kv200),
                         [](const ::testing::TestParamInfo<Model>& model) {
                           return modelTestName(model.param);
                         });

}  // namespace
}  // namespace tarvo::loader::test

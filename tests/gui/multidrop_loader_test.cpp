// The loaders that ask whether a single drive is on the line, on a line shared by several
// drives: with one drive the station query finds it wherever it is; with two they answer
// at once, the answer is garbled and the loader says so and stays off-line; the station
// typed in the ID dialog then reaches the one asked for.
#include <QString>

#include <optional>
#include <string>
#include <vector>

#include "apps/loader/start_options.h"
#include "link/request_frames.h"
#include "loader_fixture.h"
#include "models/model_profile.h"
#include "sim/simulated_drive.h"
#include "ui/text.h"

namespace tarvo::loader::test {
namespace {

using models::Model;

class MultiDropLoaderTest : public LoaderWindowTest {
 protected:
  bool onLine() const { return !enabled(QStringLiteral("BtnON_Line")); }
};

TEST_P(MultiDropLoaderTest, OneDriveOnTheLineIsFoundByTheStationQuery) {
  startDrivesOnOneLine({{GetParam(), 4}});
  openWindow();
  dialogs.queueConfirm(true);  // a single drive on the line
  click(QStringLiteral("BtnON_Line"));
  ASSERT_TRUE(waitForCycles(2));
  EXPECT_EQ(window->session().drive().station(), 4);
  EXPECT_TRUE(dialogs.messages().isEmpty()) << dialogs.messages().join('|').toStdString();
}

TEST_P(MultiDropLoaderTest, TwoDrivesGarbleTheStationQueryAndTheIdDialogReachesOne) {
  startDrivesOnOneLine({{GetParam(), 2}, {GetParam(), 4}});
  openWindow();
  dialogs.queueConfirm(true);  // "a single drive": not true here
  click(QStringLiteral("BtnON_Line"));
  EXPECT_EQ(dialogs.messages(), QStringList{ui::qtText(profile.link.messages.noAnswer)});
  EXPECT_FALSE(onLine());

  dialogs.queueConfirm(false);  // several drives: the station is typed
  connectWithStationDialog(QStringLiteral("4"));
  ASSERT_TRUE(waitForCycles(2));
  EXPECT_EQ(window->session().drive().station(), 4);
  auto& shared = dynamic_cast<sim::SimulatedDrive&>(*drive);
  EXPECT_GT(shared.drive(4).framesReceived(link::kReadRegisters), 0U) << "the drive asked for";
}

// Started for one drive (the launcher's line window does it): the loader connects at once
// to the station given, without the single-drive question or the ID dialog.
TEST_P(MultiDropLoaderTest, AStartForOneDriveConnectsToItsStationAtOnce) {
  startDrivesOnOneLine({{GetParam(), 2}, {GetParam(), 4}});
  openWindow(/*choosePort=*/false);
  const PortChoice before = window->portChoice();
  window->connectAtStart({drivePath, 57600, 4});
  ASSERT_TRUE(waitForCycles(2));
  EXPECT_EQ(window->session().drive().station(), 4);
  EXPECT_EQ(window->portChoice().devicePath, drivePath);
  EXPECT_TRUE(dialogs.messages().isEmpty()) << dialogs.messages().join('|').toStdString();
  EXPECT_TRUE(dialogs.prompts().empty()) << "nothing asked";
  click(QStringLiteral("BtnOFF_LINE"));

  // A port that leads nowhere is said, and the port settings stay as they were.
  window->setPortChoice(before);
  window->connectAtStart({"/dev/no-such-port", std::nullopt, 4});
  EXPECT_EQ(dialogs.messages().size(), 1);
  EXPECT_FALSE(onLine());
  EXPECT_EQ(window->portChoice().devicePath, before.devicePath);
}

TEST(LoaderStartOptions, ReadsThePortRateAndStationOrSaysWhatIsWrong) {
  const models::ModelProfile& kv300 = models::modelProfile(Model::Kv300);
  const models::ModelProfile& kv100 = models::modelProfile(Model::Kv100);
  const struct {
    const models::ModelProfile* profile;
    std::vector<std::string> arguments;
    std::optional<StartTarget> target;
    std::string errorPart;
  } cases[] = {
      {&kv300, {}, std::nullopt, ""},
      {&kv300,
       {"--port", "tcp://gw:4001", "--baud", "57600", "--station", "7"},
       StartTarget{"tcp://gw:4001", 57600, 7},
       ""},
      {&kv300,
       {"--station", "3", "--port", "/dev/ttyUSB0"},
       StartTarget{"/dev/ttyUSB0", {}, 3},
       ""},
      {&kv100, {"--port", "/dev/ttyS0"}, StartTarget{"/dev/ttyS0", {}, {}}, ""},
      {&kv300, {"--port"}, std::nullopt, "needs a value"},
      {&kv300, {"--station", "3"}, std::nullopt, "--port is needed"},
      {&kv300, {"--port", "/dev/ttyS0", "--baud", "12345"}, std::nullopt, "not a rate"},
      {&kv300, {"--port", "/dev/ttyS0", "--station", "0"}, std::nullopt, "not a station"},
      {&kv300, {"--port", "/dev/ttyS0", "--station", "248"}, std::nullopt, "not a station"},
      {&kv100, {"--port", "/dev/ttyS0", "--station", "1"}, std::nullopt, "no station addresses"},
      {&kv300, {"--port", "/dev/ttyS0", "--speed", "1"}, std::nullopt, "unknown option --speed"},
  };
  for (const auto& each : cases) {
    std::string shown;
    for (const std::string& argument : each.arguments) {
      shown += argument + " ";
    }
    SCOPED_TRACE(shown);
    const StartOptions options = readStartOptions(each.arguments, *each.profile);
    ASSERT_EQ(options.target.has_value(), each.target.has_value()) << options.error;
    if (each.target) {
      EXPECT_EQ(options.target->port, each.target->port);
      EXPECT_EQ(options.target->baud, each.target->baud);
      EXPECT_EQ(options.target->station, each.target->station);
      EXPECT_EQ(options.error, "");
    } else {
      EXPECT_NE(options.error.find(each.errorPart), std::string::npos) << options.error;
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Loaders, MultiDropLoaderTest,
                         ::testing::Values(Model::Kv200S, Model::Kv200),
                         [](const auto& param) { return modelTestName(param.param); });

}  // namespace
}  // namespace tarvo::loader::test

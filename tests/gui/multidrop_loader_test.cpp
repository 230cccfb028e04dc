// The loaders that ask whether a single drive is on the line, on a line shared by several
// drives: with one drive the station query finds it wherever it is; with two they answer
// at once, the answer is garbled and the loader says so and stays off-line; the station
// typed in the ID dialog then reaches the one asked for.
#include <QString>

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

INSTANTIATE_TEST_SUITE_P(Loaders, MultiDropLoaderTest,
                         ::testing::Values(Model::Kv200S, Model::Kv200),
                         [](const auto& param) { return modelTestName(param.param); });

}  // namespace
}  // namespace tarvo::loader::test

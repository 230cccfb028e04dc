// The loaders with their drive behind a network, as a user connects to one: the port
// typed in the port settings (tcp:// or rfc2217:// through ser2net in front of the
// simulated drive on a pseudo-terminal, modbus-tcp:// to the simulated drive listening
// itself), on-line with live status, a parameter page read, a value written and read
// back on a fresh page.
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QStatusBar>

#include <cmath>
#include <filesystem>
#include <string>

#include "link/value_codec.h"
#include "loader_fixture.h"
#include "models/model_profile.h"

namespace tarvo::loader::test {
namespace {

using models::Model;

// A row of group 2 a page writes from a typed number at any time: no servo interlock, no
// list, no station or motor rule.
const models::ParameterRow* writableRow(const models::ModelProfile& profile) {
  for (const models::ParameterGroup& group : profile.groups) {
    if (group.number != 2) {
      continue;
    }
    for (const models::ParameterRow& row : group.rows) {
      const bool character = group.letter != 0;
      const double minimum = character ? row.record.Minimum : row.descriptor.minimum;
      const double maximum = character ? row.record.Maximum : row.descriptor.maximum;
      if (!row.servoOff && !row.options.hidden && row.options.step == models::RowStep::None &&
          row.options.source == models::ValueSource::ByInput &&
          row.inputKind() == models::InputKind::Edit && maximum - minimum >= 2 &&
          maximum < 100000) {
        return &row;
      }
    }
  }
  return nullptr;
}

class NetworkLoaderTest : public LoaderWindowTest {
 protected:
  // Connects through the network port as a user would, reads page 2 and writes a value;
  // a fresh page then reads it back from the drive.
  void connectReadAndWrite() {
    startDrive();
    openWindow();  // the port settings hold the drive's network address
    if (line == DriveLine::ModbusTcp &&
        profile.link.station.selection == models::StationSelection::AskSingleDrive) {
      // No station query crosses a gateway: the loader asks for the station at once.
      connectWithStationDialog(QStringLiteral("1"));
    } else {
      connectAsUser();
    }
    ASSERT_TRUE(waitForCycles(2)) << drivePath;
    EXPECT_TRUE(statusBarText().contains(QString::fromStdString(drivePath)))
        << "the window says where it is connected: " << statusBarText().toStdString();

    const models::ParameterRow* row = writableRow(profile);
    ASSERT_NE(row, nullptr);
    openPage(2);
    ASSERT_NE(page, nullptr);
    EXPECT_FALSE(pageText(row->display()).isEmpty()) << "the page shows the drive's value";
    const bool character = profile.groups.front().letter != 0;
    const double minimum = character ? row->record.Minimum : row->descriptor.minimum;
    const QString value = QString::number(static_cast<long>(std::ceil(minimum)) + 1);
    type(row->input.data(), value);
    press(row->button.data());
    EXPECT_EQ(pageText(row->display()), value) << "read back after the write";
    closePage();
    openPage(2);
    EXPECT_EQ(pageText(row->display()), value) << "the drive holds it";
    EXPECT_TRUE(dialogs.messages().isEmpty()) << dialogs.messages().join('|').toStdString();
  }

  [[nodiscard]] QString statusBarText() const {
    QString text;
    for (const QLabel* label : window->statusBar()->findChildren<QLabel*>()) {
      text += label->text() + QLatin1Char(' ');
    }
    return text;
  }
};

class Ser2netRawLoaderTest : public NetworkLoaderTest {
 protected:
  void SetUp() override { useNetwork(DriveLine::Ser2netRaw); }
};
class Rfc2217LoaderTest : public NetworkLoaderTest {
 protected:
  void SetUp() override { useNetwork(DriveLine::Ser2netRfc2217); }
};
class ModbusTcpLoaderTest : public NetworkLoaderTest {
 protected:
  void SetUp() override { useNetwork(DriveLine::ModbusTcp); }
};

TEST_P(Ser2netRawLoaderTest, ConnectsReadsAndWritesThroughTheDeviceServer) {
  ASSERT_TRUE(std::filesystem::exists(::tarvo::test::kSer2netProgram))
      << "scripts/setup installs ser2net";
  connectReadAndWrite();
}

TEST_P(Rfc2217LoaderTest, ConnectsReadsAndWritesThroughATelnetSerialPort) {
  ASSERT_TRUE(std::filesystem::exists(::tarvo::test::kSer2netProgram))
      << "scripts/setup installs ser2net";
  connectReadAndWrite();
}

TEST_P(ModbusTcpLoaderTest, ConnectsReadsAndWritesThroughAGateway) {
  connectReadAndWrite();
}

INSTANTIATE_TEST_SUITE_P(Loaders, Ser2netRawLoaderTest,
                         ::testing::Values(Model::Kv300, Model::Kv100),
                         [](const auto& param) { return modelTestName(param.param); });
INSTANTIATE_TEST_SUITE_P(Loaders, Rfc2217LoaderTest, ::testing::Values(Model::Kv300, Model::Kv100),
                         [](const auto& param) { return modelTestName(param.param); });
INSTANTIATE_TEST_SUITE_P(Loaders, ModbusTcpLoaderTest,
                         ::testing::Values(Model::Kv300, Model::Kv200S),
                         [](const auto& param) { return modelTestName(param.param); });

}  // namespace
}  // namespace tarvo::loader::test

// A whole parameter set copied from one simulated drive into another over real
// pseudo-terminals, for every model: upload to file text, read the file back for the
// download, check, plan and write it into a second drive, upload again. The two files
// are byte-identical and the second drive holds the first one's values.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <optional>
#include <string>

#include "drive_links.h"
#include "files/download_check.h"
#include "files/download_plan.h"
#include "files/download_run.h"
#include "files/parameter_file.h"
#include "files/parameter_set_read.h"
#include "link/value_codec.h"
#include "models/model_profile.h"
#include "runtime/drivelinks/make_drive_link.h"
#include "runtime/link/com_port.h"
#include "runtime/link/run_and_wait.h"
#include "sim/drive_model.h"
#include "sim/simulated_drive.h"

namespace tarvo::files {
namespace {

using models::Model;

// A simulated drive and the loader's link to it.
struct DriveOnLine {
  explicit DriveOnLine(Model model)
      : profile(models::modelProfile(model)),
        drive(options(model)),
        link(link::makeDriveLink(profile, port)) {
    link::PortSettings settings;
    settings.device = QString::fromStdString(drive.devicePath());
    EXPECT_TRUE(port.open(settings));
    link->setStation(1);
  }

  static sim::SimulatorOptions options(Model model) {
    sim::SimulatorOptions result;
    result.model = model;
    return result;
  }

  std::optional<SectionTexts> upload() {
    const ParameterSetRead read = link::runAndWait(readParameterSet(profile.model, *link, {}));
    EXPECT_TRUE(read.texts.has_value()) << "group P" << read.failedGroup;
    return read.texts;
  }

  const models::ModelProfile& profile;
  sim::SimulatedDrive drive;
  link::ComPort port;
  std::unique_ptr<link::DriveLink> link;
};

// The limit rounded inwards to `places` decimals: a value the row shows as it is (a
// maximum of 9999.9 with no decimals gives 9999).
std::string limitText(double limit, int places, bool maximum) {
  const double scale = std::pow(10.0, places);
  const double shown =
      maximum ? std::floor(limit * scale + 1e-6) / scale : std::ceil(limit * scale - 1e-6) / scale;
  return link::numberToDisplayText(shown, -places);
}

int writtenCount(const models::FileProfile& files, int group) {
  for (const models::DownloadGroupWrite& write : files.download.groupWrites) {
    if (write.group == group) {
      return write.writeCount;
    }
  }
  return 0;
}

bool isStationId(const models::FileProfile& files, int group, int index) {
  const auto& id = files.download.stationIdParameter;
  return id && id->group == group && id->index == index;
}

// Moves every parameter away from its default, to its minimum or its maximum, so that a
// copy that skipped anything shows. The station ID stays (the first drive keeps
// answering at 1), parameters the download does not write keep their defaults (KV-200S
// P8-16 to P8-20), the initialisation command stays off (the simulated drive restores
// its defaults when it is written as 1) and P1-01 gets `motorId`.
void spreadValues(DriveOnLine& line, int motorId) {
  const models::FileProfile& files = line.profile.files;
  for (const models::ParameterGroup& group : line.profile.groups) {
    for (std::size_t i = 0; i < group.rows.size(); ++i) {
      const int index = static_cast<int>(i) + 1;
      const models::ParameterRow& row = group.rows[i];
      if (isStationId(files, group.number, index) ||
          row.options.step == models::RowStep::Initialisation ||
          index > writtenCount(files, group.number)) {
        continue;
      }
      const bool motor = group.number == 1 && index == 1;
      const bool useMaximum = (group.number + index) % 2 == 0;
      if (group.letter != 0) {
        const std::string text =
            motor ? std::to_string(motorId)
                  : limitText(useMaximum ? row.record.Maximum : row.record.Minimum,
                              static_cast<int>(row.record.Decimals), useMaximum);
        line.drive.withDrive(
            [&](sim::DriveModel& model) { model.writeParameterText(group.letter, index, text); });
      } else {
        const std::string text =
            motor ? std::to_string(motorId)
                  : limitText(useMaximum ? row.descriptor.maximum : row.descriptor.minimum,
                              -row.descriptor.roundingExponent, useMaximum);
        line.drive.setRegister(row.descriptor.registerAddress, std::stod(text));
      }
    }
  }
}

class ParameterSetRoundTrip : public ::testing::TestWithParam<std::tuple<Model, int>> {};

TEST_P(ParameterSetRoundTrip, CopiesEveryWrittenParameterAndUploadsTheSameFileAgain) {
  const auto [model, motorId] = GetParam();
  DriveOnLine first(model);
  DriveOnLine second(model);
  spreadValues(first, motorId);
  const models::FileProfile& files = first.profile.files;

  const auto uploaded = first.upload();
  ASSERT_TRUE(uploaded.has_value());
  const std::string fileText = parameterFileText(files, *uploaded);

  const SectionTexts forDownload = readDownloadFile(files, fileText);
  const DownloadCheck check = checkDownload(files, first.profile.groups, forDownload);
  ASSERT_TRUE(check.passed) << check.message << " at P" << check.group << "-" << check.index;
  const DownloadOutcome outcome =
      link::runAndWait(runDownload(model, planDownload(files, forDownload), *second.link, {}, {}));
  EXPECT_TRUE(outcome.completed) << "first failed group P" << outcome.firstFailedGroup;

  const auto again = second.upload();
  ASSERT_TRUE(again.has_value());
  EXPECT_EQ(parameterFileText(files, *again), fileText);

  // The second drive holds the first one's values wherever the download writes.
  const std::vector<DownloadStep> plan = planDownload(files, forDownload);
  for (const DownloadStep& step : plan) {
    const models::ParameterGroup* group = models::findGroup(model, step.group);
    for (std::size_t i = 0; group != nullptr && i < step.texts.size(); ++i) {
      const models::ParameterRow& row =
          group->rows[static_cast<std::size_t>(step.firstIndex) - 1 + i];
      if (group->letter != 0) {
        const int number = step.firstIndex + static_cast<int>(i);
        EXPECT_EQ(second.drive.parameterText(group->letter, number),
                  first.drive.parameterText(group->letter, number))
            << "P" << step.group << "-" << number;
      } else {
        // Compared as the 32-bit single the register holds on the wire (the first drive
        // was set with a double).
        const auto held = [&row](const DriveOnLine& line) {
          const auto value = line.drive.registerValue(row.descriptor.registerAddress);
          return value ? std::optional<float>(static_cast<float>(*value)) : std::nullopt;
        };
        EXPECT_EQ(held(second), held(first))
            << "P" << step.group << "-" << step.firstIndex + static_cast<int>(i);
      }
    }
  }
}

std::string roundTripName(const ::testing::TestParamInfo<std::tuple<Model, int>>& param) {
  const auto [model, motorId] = param.param;
  return test::testName(model) + "_MotorId" + std::to_string(motorId);
}

INSTANTIATE_TEST_SUITE_P(EveryModel, ParameterSetRoundTrip,
                         ::testing::Combine(::testing::Values(Model::Kv300, Model::Kv200S,
                                                              Model::Kv200, Model::Kv100),
                                            ::testing::Values(0, 3)),
                         roundTripName);

}  // namespace
}  // namespace tarvo::files

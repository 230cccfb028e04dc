// Parameter file, upload, download and report sheet of the KV-200 (TV-200). The drive has
// no P6 page, so its file has no P6 section.

#include <array>

#include "models/english_loaders/file_profile.h"
#include "models/file_profile.h"
#include "models/kv200_family/file_profile.h"
#include "models/model_folders.h"
#include "models/terminal_names.h"

namespace tarvo::models::kv200 {
namespace {

// clang-format off
// The file: six sections, 104 lines.
constexpr std::array<FileSection, 6> kSections{{
    // group, header, value lines
    {1, "[P1--]", 15},
    {2, "[P2--]", 32},
    {3, "[P3--]", 18},
    {4, "[P4--]", 15},
    {5, "[P5--]",  3},
    {7, "[P7--]", 15},
}};

// The check messages number the checks rather than the groups: "Wrong 1 Data" is P1 of a
// drive with Motor ID 0, 2 and 3 are P1 with a catalogued motor, 4 to 8 are P2 to P7.
constexpr std::array<DownloadGroupWrite, 6> kGroupWrites{{
    // group, values written, check message, number appended
    {1, 15, "Wrong 1 Data", false},
    {2, 32, "Wrong 4 Data", true},
    {3, 18, "Wrong 5 Data", false},
    {4, 15, "Wrong 6 Data", false},
    {5,  3, "Wrong 7 Data", false},
    {7, 15, "Wrong 8 Data", false},
}};

// Report sheet: P1 and P2 on the left, P3, P4, P5 and P7 on the right.
constexpr std::array<ReportGroupRows, 2> kLeftBlock{{
    // group, first row, last row
    {1,  2, 16},
    {2, 17, 48},
}};

constexpr std::array<ReportGroupRows, 4> kRightBlock{{
    {3,  2, 19},
    {4, 20, 34},
    {5, 35, 37},
    {7, 38, 52},
}};

constexpr std::array<ReportCell, 1> kNumberExceptions{{
    {22, kColumnF, "P 4-03"},
}};

// Output rows J27-J35.
constexpr std::array<std::string_view, 9> kOutputLabels{
    "BRK", "INSPD", "ZSPD", "RDY", "TRQOUT", "ALARM", "ALARM 1", "ALARM 2", "ALARM 3",
};
// clang-format on

constexpr DownloadProfile kDownload = kv200_family::download({
    .servoOnMessage = "Servo On!!",
    .groupWrites = kGroupWrites,
    .motorIdMessage = "Wrong 2 Data",
    .motorTailMessage = "Wrong 3 Data",
    .finalSingleWrites = {},
    .successMessage = "다운로드 완료!!!",
});

constexpr FileProfile kProfile =
    english_loaders::fileProfile(kSections, kDownload,
                                 english_loaders::report(kLeftBlock, kRightBlock, kNumberExceptions,
                                                         kSpeedDriveInputNames, kOutputLabels));

}  // namespace

const FileProfile& fileProfile() {
  return kProfile;
}

}  // namespace tarvo::models::kv200

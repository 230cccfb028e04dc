// Parameter file, upload, download and report sheet of the KV-100 (TV-100). Over the
// character link every parameter is written on its own.

#include <array>

#include "models/english_loaders/file_profile.h"
#include "models/file_profile.h"
#include "models/kv100/input_names.h"
#include "models/model_folders.h"

namespace tarvo::models::kv100 {
namespace {

// clang-format off
// The file: five sections, 86 lines. P2 holds the 32 page rows; the drive table's 33rd
// record, which no row uses, has no line.
constexpr std::array<FileSection, 5> kSections{{
    // group, header, value lines
    {1, "[P1--]", 13},
    {2, "[P2--]", 32},
    {3, "[P3--]", 18},
    {4, "[P4--]", 15},
    {5, "[P5--]",  3},
}};

constexpr std::array<DownloadGroupWrite, 5> kGroupWrites{{
    // group, values written, check message, number appended
    {1, 13, "Wrong Data", false},
    {2, 32, "Wrong Data", false},
    {3, 18, "Wrong Data", false},
    {4, 15, "Wrong Data", false},
    {5,  3, "Wrong Data", false},
}};

// Report sheet: P1 and P2 on the left, P3 to P5 on the right.
constexpr std::array<ReportGroupRows, 2> kLeftBlock{{
    // group, first row, last row
    {1,  2, 14},
    {2, 15, 46},
}};

constexpr std::array<ReportGroupRows, 3> kRightBlock{{
    {3,  2, 19},
    {4, 20, 34},
    {5, 35, 37},
}};

constexpr std::array<ReportCell, 1> kNumberExceptions{{
    {22, kColumnF, "P 4-03"},
}};

// Output rows J27-J35 ("ALARM 2" twice, as in the template).
constexpr std::array<std::string_view, 9> kOutputLabels{
    "BRK", "INSPD", "ZSPD", "RDY", "TRQOUT", "ALARM", "ALARM 1", "ALARM 2", "ALARM 2",
};
// clang-format on

constexpr DownloadProfile kDownload{
    .servoOnCheck = ServoOnCheck::BeforeWindowOpens,
    .servoOnMessage = "Servo On!!",
    .confirmationPrefix = kEnglishDownloadConfirmationPrefix,
    .confirmationSuffix = kEnglishDownloadConfirmationSuffix,
    .progressCaptionPrefix = kEnglishDownloadProgressPrefix,
    .groupWrites = kGroupWrites,
    .motorRule = {.tailFirstIndex = 10,
                  .tailCount = 4,
                  .motorIdMessage = "Wrong Data",
                  .tailMessage = "Wrong Data"},
    .writesEachParameterAlone = true,
    .stationIdParameter = std::nullopt,  // no parameter changes the station address
    .finalSingleWrites = {},
    .successMessage = {},  // progress to 100, then hidden; the window stays open
    .closesWindowOnSuccess = false,
    .failureMessage = "DownLoad Failed!!!",
    .progress = DownloadProgress::StepPerGroupAndParameter,
    .designCaption = "DownLoad Preview",
    .downloadButtonCaption = kEnglishDownloadButtonCaption,
    .cancelButtonCaption = kEnglishDownloadCancelCaption,
    .hasReadButton = true,
};

constexpr FileProfile kProfile =
    english_loaders::fileProfile(kSections, kDownload,
                                 english_loaders::report(kLeftBlock, kRightBlock, kNumberExceptions,
                                                         kInputNames, kOutputLabels));

}  // namespace

const FileProfile& fileProfile() {
  return kProfile;
}

}  // namespace tarvo::models::kv100

// Parameter file, upload, download and report sheet of the KV-200S (TV-200S).

#include <array>

#include "models/english_loaders/file_profile.h"
#include "models/file_profile.h"
#include "models/kv200_family/file_profile.h"
#include "models/model_folders.h"

namespace tarvo::models::kv200s {
namespace {

// clang-format off
// The file: eight sections, 144 lines.
constexpr std::array<FileSection, 8> kSections{{
    // group, header, value lines
    {1, "[P1--]", 15},
    {2, "[P2--]", 29},
    {3, "[P3--]", 18},
    {4, "[P4--]",  7},
    {5, "[P5--]", 32},
    {6, "[P6--]",  8},
    {7, "[P7--]",  7},
    {8, "[P8--]", 20},
}};

// P8-16 to P8-20 are in the file and checked, but not written.
constexpr std::array<DownloadGroupWrite, 8> kGroupWrites{{
    // group, values written, check message, number appended
    {1, 15, "Wrong P1 Data", false},
    {2, 29, "Wrong p2 Data", false},
    {3, 18, "Wrong P3 Data", false},
    {4,  7, "Wrong P4 Data", false},
    {5, 32, "Wrong P5 Data", false},
    {6,  8, "Wrong P6 Data", false},
    {7,  7, "Wrong P7 Data", false},
    {8, 15, "Wrong P8 Data", false},
}};

// P6-01 is written again after the blocks.
constexpr std::array<FileParameter, 1> kFinalSingleWrites{{
    {6, 1},
}};

// Report sheet: P1 to P4 on the left, P5 to P8 on the right.
constexpr std::array<ReportGroupRows, 4> kLeftBlock{{
    // group, first row, last row
    {1,  2, 16},
    {2, 17, 45},
    {3, 46, 63},
    {4, 64, 70},
}};

constexpr std::array<ReportGroupRows, 4> kRightBlock{{
    {5,  2, 33},
    {6, 34, 41},
    {7, 42, 48},
    {8, 49, 68},
}};

// Input rows J14-J25 ("ALIMRST" as the template spells it).
constexpr std::array<std::string_view, 12> kInputLabels{
    "COMSEL0", "COMSEL1", "COMSEL2", "COMSEL3", "COMSEL4", "START",
    "SVONEN", "CCWLIM", "CWLIM", "ORG-DOG", "ORGCOM", "ALIMRST",
};

// Output rows J27-J35.
constexpr std::array<std::string_view, 9> kOutputLabels{
    "ORGOUT", "RDY", "BRAKE", "ALARM", "INPOS", "OP1", "OP2", "OP3", "OP4",
};
// clang-format on

constexpr DownloadProfile kDownload = kv200_family::download({
    .servoOnMessage = "Servo ON!!",
    .groupWrites = kGroupWrites,
    .motorIdMessage = "Wrong P1 Data",
    .motorTailMessage = "Wrong P1 Data",
    .finalSingleWrites = kFinalSingleWrites,
    .successMessage = "다운로드 완료!!! P6-1 이 간혹 0 이 되어 있을수가 있으므로 확인 바랍니다",
});

constexpr FileProfile kProfile = english_loaders::fileProfile(
    kSections, kDownload,
    english_loaders::report(kLeftBlock, kRightBlock, {}, kInputLabels, kOutputLabels));

}  // namespace

const FileProfile& fileProfile() {
  return kProfile;
}

}  // namespace tarvo::models::kv200s

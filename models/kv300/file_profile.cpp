// Parameter file, upload, download and report sheet of the KV-300 (TV-300, Korean texts).

#include <array>

#include "models/file_profile.h"
#include "models/model_folders.h"
#include "models/terminal_names.h"

namespace tarvo::models::kv300 {
namespace {

// clang-format off
// The file: nine sections, 161 lines.
constexpr std::array<FileSection, 9> kSections{{
    // group, header, value lines
    {1, "[P1--]", 20},
    {2, "[P2--]", 33},
    {3, "[P3--]", 24},
    {4, "[P4--]", 14},
    {5, "[P5--]", 22},
    {6, "[P6--]",  9},
    {7, "[P7--]", 12},
    {8, "[P8--]", 10},
    {9, "[P9--]",  8},
}};

// Every group is written whole in one block; P2 names the offending parameter by number.
constexpr std::array<DownloadGroupWrite, 9> kGroupWrites{{
    // group, values written, check message, number appended
    {1, 20, "Wrong P1 Data", false},
    {2, 33, "Wrong P2 Data", true},
    {3, 24, "Wrong P3 Data", false},
    {4, 14, "Wrong P4 Data", false},
    {5, 22, "Wrong P5 Data", false},
    {6,  9, "Wrong P6 Data", false},
    {7, 12, "Wrong P7 Data", false},
    {8, 10, "Wrong P8 Data", false},
    {9,  8, "Wrong P9 Data", false},
}};

// P2-19 (Inertia Ratio) and P2-33 (Servo On/Off) are written again after the blocks.
constexpr std::array<FileParameter, 2> kFinalSingleWrites{{
    {2, 19},
    {2, 33},
}};

// Report sheet: P1 to P3 on the left, P4 to P9 on the right.
constexpr std::array<ReportGroupRows, 3> kLeftBlock{{
    // group, first row, last row
    {1,  2, 21},
    {2, 22, 54},
    {3, 55, 78},
}};

constexpr std::array<ReportGroupRows, 6> kRightBlock{{
    {4,  2, 15},
    {5, 16, 37},
    {6, 38, 46},
    {7, 47, 58},
    {8, 59, 68},
    {9, 69, 76},
}};

constexpr std::array<ReportCell, 54> kMarks{{
    {2,  kColumnA, "*"},  // P1-01
    {12, kColumnA, "*"},  // P1-11
    {13, kColumnA, "*"},  // P1-12
    {14, kColumnA, "*"},  // P1-13
    {16, kColumnA, "*"},  // P1-15
    {17, kColumnA, "*"},  // P1-16
    {18, kColumnA, "*"},  // P1-17
    {19, kColumnA, "*"},  // P1-18
    {21, kColumnA, "*"},  // P1-20
    {22, kColumnA, "*"},  // P2-01
    {50, kColumnA, "*"},  // P2-29
    {51, kColumnA, "*"},  // P2-30
    {54, kColumnA, "*"},  // P2-33
    {55, kColumnA, "*"},  // P3-01
    {66, kColumnA, "*"},  // P3-12
    {69, kColumnA, "*"},  // P3-15
    {70, kColumnA, "*"},  // P3-16
    {73, kColumnA, "*"},  // P3-19
    {76, kColumnA, "*"},  // P3-22
    {78, kColumnA, "*"},  // P3-24
    {16, kColumnE, "*"},  // P5-01
    {17, kColumnE, "*"},  // P5-02
    {27, kColumnE, "*"},  // P5-12
    {28, kColumnE, "*"},  // P5-13
    {29, kColumnE, "*"},  // P5-14
    {30, kColumnE, "*"},  // P5-15
    {31, kColumnE, "*"},  // P5-16
    {32, kColumnE, "*"},  // P5-17
    {33, kColumnE, "*"},  // P5-18
    {34, kColumnE, "*"},  // P5-19
    {38, kColumnE, "*"},  // P6-01
    {41, kColumnE, "*"},  // P6-04
    {47, kColumnE, "*"},  // P7-01
    {48, kColumnE, "*"},  // P7-02
    {49, kColumnE, "*"},  // P7-03
    {50, kColumnE, "*"},  // P7-04
    {51, kColumnE, "*"},  // P7-05
    {52, kColumnE, "*"},  // P7-06
    {53, kColumnE, "*"},  // P7-07
    {54, kColumnE, "*"},  // P7-08
    {55, kColumnE, "*"},  // P7-09
    {56, kColumnE, "*"},  // P7-10
    {57, kColumnE, "*"},  // P7-11
    {58, kColumnE, "*"},  // P7-12
    {59, kColumnE, "*"},  // P8-01
    {60, kColumnE, "*"},  // P8-02
    {61, kColumnE, "*"},  // P8-03
    {62, kColumnE, "*"},  // P8-04
    {63, kColumnE, "*"},  // P8-05
    {64, kColumnE, "*"},  // P8-06
    {65, kColumnE, "*"},  // P8-07
    {66, kColumnE, "*"},  // P8-08
    {67, kColumnE, "*"},  // P8-09
    {68, kColumnE, "*"},  // P8-10
}};

// Short English names. The P7 and P8 rows carry the connector terminal the parameter
// assigns a function to.
constexpr std::array<ReportCell, 26> kNames{{
    {2,  kColumnC, "Motor ID."},        // P1-01
    {40, kColumnC, "Inertia Ratio"},    // P2-19
    {54, kColumnC, "Servo ON/OFF"},     // P2-33
    {27, kColumnG, "ELCTR Gear NUM1"},  // P5-12
    {47, kColumnG, "CN1-18"},           // P7-01
    {48, kColumnG, "CN1-43"},           // P7-02
    {49, kColumnG, "CN1-17"},           // P7-03
    {50, kColumnG, "CN1-42"},           // P7-04
    {51, kColumnG, "CN1-16"},           // P7-05
    {52, kColumnG, "CN1-41"},           // P7-06
    {53, kColumnG, "CN1-15"},           // P7-07
    {54, kColumnG, "CN1-40"},           // P7-08
    {55, kColumnG, "CN1-14"},           // P7-09
    {56, kColumnG, "CN1-39"},           // P7-10
    {57, kColumnG, "CN1-13"},           // P7-11
    {58, kColumnG, "CN1-38"},           // P7-12
    {59, kColumnG, "CN1-23"},           // P8-01
    {60, kColumnG, "CN1-48"},           // P8-02
    {61, kColumnG, "CN1-22"},           // P8-03
    {62, kColumnG, "CN1-47"},           // P8-04
    {63, kColumnG, "CN1-21"},           // P8-05
    {64, kColumnG, "CN1-46"},           // P8-06
    {65, kColumnG, "CN1-20"},           // P8-07
    {66, kColumnG, "CN1-45"},           // P8-08
    {67, kColumnG, "CN1-19"},           // P8-09
    {68, kColumnG, "CN1-44"},           // P8-10
}};

// Output rows J27-J36 ("ALARM " with its trailing blank, as in the template).
constexpr std::array<std::string_view, 10> kOutputLabels{
    "BRK", "INSPD", "ZSPD", "RDY", "TRQOUT",
    "ALARM ", "A_CODE0", "A_CODE1", "A_CODE2", "A_CODE3",
};
// clang-format on

constexpr FileProfile kProfile{
    .available = true,
    .sections = kSections,
    .upload =
        {
            .confirmation = "서보측의 파라메터를 업로드 하여 저장하시겠습니까?",
            .saveFailureMessage = "파라메터 저장하기가 완료되지 않았습니다. 파일이 사용되고 "
                                  "있지 않은지 체크 하세요",
            .disablesMainWindowFromQuestion = true,
            .saveReportCloseCaption = "닫 기",
        },
    .viewer =
        {
            .disablesMainWindow = true,
            .openReportCloseCaption = "닫 기",
        },
    .download =
        {
            .servoOnCheck = ServoOnCheck::BeforeDownload,
            .servoOnMessage = "서보 OFF 하고 다시 하십시오!!",
            .confirmationPrefix = " ",
            .confirmationSuffix = " 파일을 다운로드 하시겠습니까?",
            .progressCaptionPrefix = "파라메터 다운로드 중......",
            .groupWrites = kGroupWrites,
            .motorRule = {.tailFirstIndex = 10,
                          .tailCount = 11,
                          .motorIdMessage = "Wrong P1- Data",
                          .tailMessage = "Wrong P1-- Data"},
            .writesEachParameterAlone = false,
            .stationIdParameter = FileParameter{1, 18},  // Serial ID
            .finalSingleWrites = kFinalSingleWrites,
            .successMessage =
                "다운로드 완료!!! 혹 P2-31,32가 0 이 되어 있을 수 있으므로 확인 바랍니다",
            .closesWindowOnSuccess = true,
            .failureMessage = kDownloadFailedMessage,
            .progress = DownloadProgress::TensPerGroup,
            .designCaption = "DownLoad Preview",
            .downloadButtonCaption = "다운로드",
            .cancelButtonCaption = "닫 기",
            .hasReadButton = false,
        },
    .report =
        {
            .buttons = {"읽 기", "초 기 화", "저 장", "닫 기"},
            .leftBlock = kLeftBlock,
            .rightBlock = kRightBlock,
            .numberStyle = ReportNumberStyle::TwoDigitGroup,
            .numberExceptions = {},
            .marks = kMarks,
            .names = kNames,
            .inputLabels = kSpeedDriveInputNames,  // J14-J25
            .outputLabels = kOutputLabels,
        },
};

}  // namespace

const FileProfile& fileProfile() {
  return kProfile;
}

}  // namespace tarvo::models::kv300

#pragma once

#include <string_view>

// Window captions, control captions and program names of the launcher. The long help
// pages are in help_texts.h.
namespace tarvo::station {

// --- Programs the launcher starts (executable names beside the launcher) ---------------

// A program the launcher starts. When its file is missing the message names the full
// path, so the user learns which file to put back.
struct Program {
  std::string_view file;  // executable name, without extension
};

inline constexpr Program kProgramKv100{"TV-100"};
inline constexpr Program kProgramKv200{"TV-200"};
inline constexpr Program kProgramKv200S{"TV-200S"};
inline constexpr Program kProgramKv300{"TV-300"};
inline constexpr Program kProgramBusTool{"BUS-TOOL"};

// Follows the full path of a program that is not in the launcher's folder.
inline constexpr std::string_view kProgramMissingSuffix = " 을(를) 찾을 수 없습니다.";

// --- Main window ------------------------------------------------------------------------
inline constexpr std::string_view kMainCaption = "TARVO STATION";
inline constexpr std::string_view kMainHeading = "TARVO STATION";
inline constexpr std::string_view kKv100Label = "KV-100";
inline constexpr std::string_view kKv200FamilyLabel = "KV-200\nKV-200S";
inline constexpr std::string_view kKv300Label = "KV-300";
inline constexpr std::string_view kCableButton = "통신 케이블";
inline constexpr std::string_view kWiringButton = "각종 결선도";
inline constexpr std::string_view kCommTroubleButton = "통신이 안될 때";
inline constexpr std::string_view kBusToolButton = "Modbus Tool";
inline constexpr std::string_view kTipButton = "TIP";
inline constexpr std::string_view kFaqButton = "FAQ";
inline constexpr std::string_view kExitButton = "EXIT";

// --- Drives on this line -----------------------------------------------------------------
inline constexpr std::string_view kLineScanCaption = "이 라인의 드라이브";
inline constexpr std::string_view kLineScanButtonOnLauncher = "이 라인의 드라이브";
inline constexpr std::string_view kLineScanPortLabel = "포트";
inline constexpr std::string_view kLineScanBaudLabel = "통신 속도";
inline constexpr std::string_view kLineScanStationsLabel = "국번";
inline constexpr std::string_view kLineScanButton = "검색";
inline constexpr std::string_view kLineStopButton = "중지";
inline constexpr std::string_view kLineCloseButton = "닫기";
inline constexpr std::string_view kLineStationColumn = "국번";
inline constexpr std::string_view kLineModelColumn = "모델";
inline constexpr std::string_view kLineAlarmColumn = "알람";
inline constexpr std::string_view kLineVersionColumn = "프로그램 버전";
inline constexpr std::string_view kLineNoteColumn = "비고";
inline constexpr std::string_view kLineUnknownModel = "알 수 없음";
inline constexpr std::string_view kLineScanHint =
    "드라이브를 두 번 클릭하면 그 모델의 로더가 이 포트와 국번으로 열립니다. KV-100은 국번이 "
    "없어 검색되지 않습니다.";
inline constexpr std::string_view kLineAskingStation = "국번 %1 확인 중 (%2 ~ %3)";
inline constexpr std::string_view kLineDrivesFound = "드라이브 %1대 발견, 상태를 계속 읽는 중";
inline constexpr std::string_view kLineNoDrive = "응답하는 드라이브가 없습니다 (국번 %1 ~ %2)";
inline constexpr std::string_view kLinePortLost = "포트가 끊어졌습니다: %1";
inline constexpr std::string_view kLineStopped = "중지됨";
inline constexpr std::string_view kLineCannotOpen = "포트를 열 수 없습니다: %1";
inline constexpr std::string_view kLineNoPort = "포트를 고르거나 입력하십시오.";
inline constexpr std::string_view kLineUnknownDrive =
    "국번 %1의 드라이브는 모델을 알 수 없어 로더를 열 수 없습니다.";

// --- Model selection of the KV-200 family -----------------------------------------------
inline constexpr std::string_view kDriveCaption = "SERVO DRIVE TYPE SELECTION";
inline constexpr std::string_view kDriveHeading = "사용 하시는 SERVO DRIVE의 TYPE을 선택 하십시오";
inline constexpr std::string_view kStandardType = "표준형";
inline constexpr std::string_view kPositioningType = "위치 결정형";
inline constexpr std::string_view kDriveCancelButton = "Cancel";

// --- Help windows -----------------------------------------------------------------------
inline constexpr std::string_view kConnectCaption = "TARVO Cable connection";
inline constexpr std::string_view kSeriesKv100Kv200 = "[ KV-100 / KV-200 SERIES ]";
inline constexpr std::string_view kSeriesKv300 = "[ KV-300 SERIES ]";
inline constexpr std::string_view kRs232Channel = "▷ RS232C Channel ";
inline constexpr std::string_view kRs485Channel = "▷ RS485 Channel ";
inline constexpr std::string_view kPosiCaption = "위치 / 아날로그 결선도";
inline constexpr std::string_view kCommCaption = "통신이 안될 때";
inline constexpr std::string_view kTipCaption = "Tip";
inline constexpr std::string_view kFaqCaption = "FAQ";
inline constexpr std::string_view kHelpExitButton = "EXIT";

}  // namespace tarvo::station

/*
 * Describes how the loader connects to and presents a KV-300 drive, as one constant LinkProfile:
 * the serial settings it offers, how the station is chosen, the message texts, link watch timing,
 * the main window's buttons, menus, status bar, wiring view and about box, and the servo-on check.
 * The button, menu and baud arrays are built first and referred to from kProfile, and
 * linkProfile() hands out that one object; none of it changes after compile time. The servo-on
 * check takes its register range and function code from function_lists.h, so it uses the same
 * numbers as the P7 input assignment rows.
 */
#include "models/link_profile.h"
#include "models/kv300/function_lists.h"
#include "models/model_folders.h"

// KV-300: the loader's window texts are Korean; the station is always picked by the
// user, and a link watch timer notices a wrong station soon after connecting.
namespace tarvo::models::kv300 {
namespace {

// Seven rates from 1200 to 57600 for the settings dialog; kProfile leaves preselectedBaud empty,
// so this profile marks none of them in advance.
constexpr std::array<std::uint32_t, 7> kBaudRates{1200, 2400, 4800, 9600, 19200, 38400, 57600};

// Each button pairs a role with its control name, caption and enabling rule. Connect is enabled
// only off line and disconnect only on line, so at most one of the pair is usable at a time. Exit
// is always enabled, the jog and tuning buttons need the link, and Manual Tuning is set to Never.
constexpr std::array<MainButton, 7> kButtons{{
    {MainButtonRole::OnLine, "BtnON_Line", "접속", ButtonEnabling::OffLine},
    {MainButtonRole::OffLine, "BtnOFF_LINE", "끊기", ButtonEnabling::OnLine},
    {MainButtonRole::Exit, "BtnExit", "닫기", ButtonEnabling::Always},
    {MainButtonRole::Jog, "BtnJOG", "Jog", ButtonEnabling::OnLine},
    {MainButtonRole::AutoJog, "BtnAuto_Jog", "Auto Jog", ButtonEnabling::OnLine},
    {MainButtonRole::AutoTuning, "BtnAutoTune", "Auto Tuning", ButtonEnabling::OnLine},
    {MainButtonRole::ManualTuning, "BtnManuTune", "Manual Tuning", ButtonEnabling::Never},
}};

constexpr std::array<MainMenuItem, 2> kFileItems{{
    {MenuCommand::OpenParameterFile, "OPEN1", "열기"},
    {MenuCommand::Exit, "EXIT1", "종료"},
}};
// The link settings item takes its control name from kLinkSettingsMenuItemName, declared outside
// this file, rather than from a literal like every other item here.
constexpr std::array<MainMenuItem, 1> kConfigItems{{
    {MenuCommand::LinkSettings, kLinkSettingsMenuItemName, "통신포트 설정"},
}};
// Per their captions these are input forcing, the monitor, the report, and the two parameter
// transfers: upload from drive to PC and download from PC to drive.
constexpr std::array<MainMenuItem, 5> kToolItems{{
    {MenuCommand::InputForcing, "IOControl1", "입력접점 제어"},
    {MenuCommand::Monitor, "Monitor1", "모니터"},
    {MenuCommand::Report, "Report1", "리포트"},
    {MenuCommand::Upload, "UpLoad1", "파라메터 업로드(Drive->PC)"},
    {MenuCommand::Download, "Download1", "파라메터 다운로드(PC->Drive)"},
}};
constexpr std::array<MainMenuItem, 3> kHelpItems{{
    {MenuCommand::MakerWebsite, "HomePage1", "ZEZIV Edorer 홈페이지"},
    {MenuCommand::WiringView, "Connection1", "결선도 보기"},
    {MenuCommand::About, "About1", "TARVO 정보"},
}};

// Each of the four menus holds one item array from above. Those arrays are namespace-scope
// constants that exist for the whole run, so the menus can refer to them.
constexpr std::array<MainMenu, 4> kMenus{{
    {"File1", "파일", true, kFileItems},
    {"Config1", "설정", false, kConfigItems},
    {"Tools1", "도구", true, kToolItems},
    {"Help1", "도움말", false, kHelpItems},
}};

// Line sync reads five registers, 10 through 14, and the model check reads register 900, the same
// address as P9-01 in parameters.cpp. The link watch ticks every 500 ms, so 14 decision ticks span
// 7 s and 10 empty ticks span 5 s. The servo-on check scans registers 700 to 711 (700 plus 12
// assignments) for function code 1.
constexpr LinkProfile kProfile{
    .model = Model::Kv300,
    .rtuRegisters = link::RtuModelRegisters{.ioStatusRegister = 26,
                                            .forcingRegister = 2000,
                                            .lineSync = {.firstRegister = 10, .count = 5},
                                            .modelCheckRegister = 900},
    .settingsDialog = {.caption = "Comport Set",
                       .baudRates = kBaudRates,
                       .preselectedBaud = std::nullopt},
    .station = {.selection = StationSelection::AskStationId,
                .idDialogBanner = "서보 ID를 선택 하십시오",
                .singleDriveQuestion = "",
                .stationQueryByte = 0},
    .messages = {.portOpenFailed = "통신포트 열기에 실패하였습니다",
                 .portSettingError = "통신포트를 다시 설정 해 주세요",
                 .noAnswer = "",
                 .settingsWhilePortOpen = "통신포트가 이미 열려 있습니다",
                 .linkLost = "통신포트, 케이블 또는 서보ID를 확인 하십시오!",
                 .crcErrorLimit = "CRC Error Occures more than 6 times",
                 .refusalLimit = "",
                 .writeFailLimit = "",
                 .lostLinkGoesOffLine = false},
    .linkWatch = {.available = true,
                  .timerName = "Timer_ChkCom",
                  .interval = std::chrono::milliseconds{500},
                  .decisionTicks = 14,
                  .emptyTicksForLoss = 10},
    .mainWindow = {.caption = "TARVO For KV-300 (Ver1.5)",
                   .buttons = kButtons,
                   .menus = kMenus,
                   .statusBar = {.available = true,
                                 .portPrefix = "Port: ",
                                 .baudPrefix = "Baud: ",
                                 .dataBitsPrefix = "Data: ",
                                 .stopBitsPrefix = "Stop: ",
                                 .parityText = "Parity:None"},
                   .wiringView = {.available = true,
                                  .formName = "TForm_Connection",
                                  .caption = "결선도 보기--",
                                  .rs232Banner = "▷ RS232C Channel",
                                  .rs485Banner = "▷ RS485 Channel",
                                  .closeCaption = "닫 기"},
                   .aboutBox = {.formName = "TForm_About",
                                .caption = "Tarvo Station 정보",
                                .version = "Ver1.5"}},
    .servoOnCheck = {.rule = ServoOnRule::AssignedInput,
                     .assignmentRegister = kInputAssignmentRegister,
                     .assignmentCount = kInputAssignmentCount,
                     .servoOnFunction = kServoOnInputCode,
                     .inputIndex = 0},
};

}  // namespace

// Returns the namespace constant itself, so the reference stays valid for the whole run;
// modelProfile() passes it into the KV-300 model profile.
const LinkProfile& linkProfile() {
  return kProfile;
}

}  // namespace tarvo::models::kv300

#include "models/link_profile.h"
#include "link/request_frames.h"

// KV-200S: English window texts; a single drive on the line is asked for its station
// address, otherwise the user picks it. The main window has no test buttons: position
// teaching is opened from the P5 page.
namespace tarvo::models::kv200s {
namespace {

constexpr std::array<std::uint32_t, 4> kBaudRates{1200, 2400, 4800, 9600};

constexpr std::array<MainButton, 3> kButtons{{
    {MainButtonRole::OnLine, "BtnON_Line", "On-Line", ButtonEnabling::OffLine},
    {MainButtonRole::OffLine, "BtnOFF_LINE", "Off-Line", ButtonEnabling::OnLine},
    {MainButtonRole::Exit, "BtnExit", "Exit", ButtonEnabling::Always},
}};

constexpr std::array<MainMenuItem, 2> kFileItems{{
    {MenuCommand::OpenParameterFile, "OPEN1", "OPEN"},
    {MenuCommand::Exit, "EXIT1", "EXIT"},
}};
constexpr std::array<MainMenuItem, 1> kConfigItems{{
    {MenuCommand::LinkSettings, kLinkSettingsMenuItemName, "Commport"},
}};
constexpr std::array<MainMenuItem, 5> kToolItems{{
    {MenuCommand::InputForcing, "IOControl1", "I/O control"},
    {MenuCommand::Monitor, "Monitor1", "Monitor"},
    {MenuCommand::Report, "Report1", "Report"},
    {MenuCommand::Upload, "UploadDrivePC1", "Upload(Drive->PC)"},
    {MenuCommand::Download, "Download1", "Download(PC->Drive)"},
}};
constexpr std::array<MainMenuItem, 2> kHelpItems{{
    {MenuCommand::MakerWebsite, "HomePage1", "ZEZIV Edorer 홈페이지"},
    {MenuCommand::About, "About1", "About"},
}};

constexpr std::array<MainMenu, 4> kMenus{{
    {"File1", "File", true, kFileItems},
    {"Config1", "Config", false, kConfigItems},
    {"Tools1", "Tools", true, kToolItems},
    {"Help1", "Help", false, kHelpItems},
}};

constexpr LinkProfile kProfile{
    .model = Model::Kv200S,
    .rtuRegisters = link::RtuModelRegisters{.ioStatusRegister = 1100,
                                            .forcingRegister = 1000,
                                            .lineSync = {.firstRegister = 10, .count = 5},
                                            .modelCheckRegister = 531},
    .settingsDialog = {.caption = "Comport Set", .baudRates = kBaudRates, .preselectedBaud = 3},
    .station = {.selection = StationSelection::AskSingleDrive,
                .idDialogBanner = "서보 ID를 선택 하십시요.",
                .singleDriveQuestion = "단일 SERVO Drive를 사용 하십니까?",
                .stationQueryByte = link::kStationQueryKv200S},
    .messages = {.portOpenFailed = "Comport Open Error",
                 .portSettingError = "Comport Setting error",
                 .noAnswer = "Please, Check Comport Connection.",
                 .settingsWhilePortOpen = "Close comport",
                 .linkLost = R"(Check "Comport","Cable" and "Servo ID"!)",
                 .crcErrorLimit = "CRC Error OccureS more than 6 times",
                 .refusalLimit = "",
                 .writeFailLimit = "",
                 .lostLinkGoesOffLine = false},
    .linkWatch = {},
    .mainWindow = {.caption = "TARVO For KV-200S (Ver1.6)",
                   .buttons = kButtons,
                   .menus = kMenus,
                   .statusBar = {},
                   .wiringView = {},
                   .aboutBox = {.formName = "TForm_About",
                                .caption = "About",
                                .version = "Ver1.6"}},
    .servoOnCheck = {.rule = ServoOnRule::FixedInput,
                     .assignmentRegister = 0,
                     .assignmentCount = 0,
                     .servoOnFunction = 0,
                     .inputIndex = 6},
};

}  // namespace

const LinkProfile& linkProfile() {
  return kProfile;
}

}  // namespace tarvo::models::kv200s

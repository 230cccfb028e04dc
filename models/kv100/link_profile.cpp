#include "models/link_profile.h"

// KV-100: the character link addresses whatever drive answers on the line, so going
// on-line is one link check frame, with no station address and no register of its own.
// Window texts are English, as on the other English loaders; the model has no input
// forcing page.
namespace tarvo::models::kv100 {
namespace {

constexpr std::array<std::uint32_t, 4> kBaudRates{1200, 2400, 4800, 9600};

constexpr std::array<MainButton, 6> kButtons{{
    {MainButtonRole::OnLine, "BtnON_Line", "On-Line", ButtonEnabling::OffLine},
    {MainButtonRole::OffLine, "BtnOFF_LINE", "Off-Line", ButtonEnabling::OnLine},
    {MainButtonRole::Exit, "BtnExit", "Exit", ButtonEnabling::Always},
    {MainButtonRole::Jog, "BtnJOG", "Jog", ButtonEnabling::OnLine},
    {MainButtonRole::AutoJog, "BtnAuto_Jog", "Auto Jog", ButtonEnabling::OnLine},
    {MainButtonRole::Simulation, "BtnSIM", "Simulation", ButtonEnabling::OnLine},
}};

constexpr std::array<MainMenuItem, 2> kFileItems{{
    {MenuCommand::OpenParameterFile, "OPEN1", "OPEN"},
    {MenuCommand::Exit, "EXIT1", "EXIT"},
}};
constexpr std::array<MainMenuItem, 1> kConfigItems{{
    {MenuCommand::LinkSettings, kLinkSettingsMenuItemName, "Commport"},
}};
constexpr std::array<MainMenuItem, 4> kToolItems{{
    {MenuCommand::Monitor, "Monitor1", "Monitor"},
    {MenuCommand::Report, "Report1", "Report"},
    {MenuCommand::Upload, "UploadDrivePC1", "Upload(Drive->PC)"},
    {MenuCommand::Download, "Download1", "Download(PC->Drive)"},
}};
constexpr std::array<MainMenuItem, 2> kHelpItems{{
    {MenuCommand::MakerWebsite, "HomePage1", "ZEZIV Edorer Website"},
    {MenuCommand::About, "About1", "About"},
}};

constexpr std::array<MainMenu, 4> kMenus{{
    {"File1", "File", true, kFileItems},
    {"Config1", "Config", false, kConfigItems},
    {"Tools1", "Tools", true, kToolItems},
    {"Help1", "Help", false, kHelpItems},
}};

constexpr LinkProfile kProfile{
    .model = Model::Kv100,
    .rtuRegisters = std::nullopt,
    .settingsDialog = {.caption = "comport set", .baudRates = kBaudRates, .preselectedBaud = 3},
    .station = {.selection = StationSelection::LinkCheckOnly,
                .idDialogBanner = "",
                .singleDriveQuestion = "",
                .stationQueryByte = 0},
    .messages = {.portOpenFailed = "Comport Open Error",
                 .portSettingError = "Comport Setting error",
                 .noAnswer = "Please, Check Comport Connection.",
                 .settingsWhilePortOpen = "Close comport",
                 .linkLost = "Check Comport and Cable!",
                 .crcErrorLimit = "",
                 .refusalLimit = "Nak Error Occurs Too Many Times",
                 .writeFailLimit = "Write Fail Occurs Too Many Times",
                 .lostLinkGoesOffLine = true},
    .linkWatch = {},
    .mainWindow = {.caption = "PC Loader for KV-100 (Ver1.6)",
                   .buttons = kButtons,
                   .menus = kMenus,
                   .statusBar = {},
                   .wiringView = {},
                   .aboutBox = {.formName = "TForm_About",
                                .caption = "About",
                                .version = "Ver1.6"}},
    // The servo-on input is the first character of the I/O text.
    .servoOnCheck = {.rule = ServoOnRule::FixedInput, .inputIndex = 0},
};

}  // namespace

const LinkProfile& linkProfile() {
  return kProfile;
}

}  // namespace tarvo::models::kv100

#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string_view>

#include "models/link_profile.h"
#include "models/table_parts.h"

// What the main windows and links of the English loaders (KV-200S, KV-200, KV-100) share:
// the baud rates, the buttons, the menus but for a caption or an item, the messages of
// connecting and the about box.
namespace tarvo::models::english_loaders {

inline constexpr std::array<std::uint32_t, 4> kBaudRates{1200, 2400, 4800, 9600};

// The buttons of every main window, then those of the test pages (not on KV-200S).
inline constexpr std::array<MainButton, 3> kConnectionButtons{{
    {MainButtonRole::OnLine, "BtnON_Line", "On-Line", ButtonEnabling::OffLine},
    {MainButtonRole::OffLine, "BtnOFF_LINE", "Off-Line", ButtonEnabling::OnLine},
    {MainButtonRole::Exit, "BtnExit", "Exit", ButtonEnabling::Always},
}};
inline constexpr std::array<MainButton, 3> kTestPageButtons{{
    {MainButtonRole::Jog, "BtnJOG", "Jog", ButtonEnabling::OnLine},
    {MainButtonRole::AutoJog, "BtnAuto_Jog", "Auto Jog", ButtonEnabling::OnLine},
    {MainButtonRole::Simulation, "BtnSIM", "Simulation", ButtonEnabling::OnLine},
}};
inline constexpr auto kConnectionAndTestButtons = joined(kConnectionButtons, kTestPageButtons);

inline constexpr std::array<MainMenuItem, 2> kFileItems{{
    {MenuCommand::OpenParameterFile, "OPEN1", "OPEN"},
    {MenuCommand::Exit, "EXIT1", "EXIT"},
}};
inline constexpr std::array<MainMenuItem, 1> kConfigItems{{
    {MenuCommand::LinkSettings, kLinkSettingsMenuItemName, "Commport"},
}};
// The Tools menu after its input-forcing item (KV-100 has no forcing page).
inline constexpr std::array<MainMenuItem, 4> kMonitorAndFileItems{{
    {MenuCommand::Monitor, "Monitor1", "Monitor"},
    {MenuCommand::Report, "Report1", "Report"},
    {MenuCommand::Upload, "UploadDrivePC1", "Upload(Drive->PC)"},
    {MenuCommand::Download, "Download1", "Download(PC->Drive)"},
}};

// The Help menu, its home page item captioned `homePageCaption`.
constexpr std::array<MainMenuItem, 2> helpItems(std::string_view homePageCaption) {
  return {{
      {MenuCommand::MakerWebsite, "HomePage1", homePageCaption},
      {MenuCommand::About, "About1", "About"},
  }};
}

// The menu bar with the model's Tools and Help menus (which must outlive it).
constexpr std::array<MainMenu, 4> menus(std::span<const MainMenuItem> tools,
                                        std::span<const MainMenuItem> help) {
  return {{
      {"File1", "File", true, kFileItems},
      {"Config1", "Config", false, kConfigItems},
      {"Tools1", "Tools", true, tools},
      {"Help1", "Help", false, help},
  }};
}

// The messages of opening the port and finding the drive, with the model's messages of
// losing the link and of bad replies.
constexpr ConnectionMessages connectionMessages(std::string_view linkLost,
                                                std::string_view crcErrorLimit,
                                                std::string_view refusalLimit,
                                                std::string_view writeFailLimit,
                                                bool lostLinkGoesOffLine) {
  return ConnectionMessages{
      .portOpenFailed = "Comport Open Error",
      .portSettingError = "Comport Setting error",
      .noAnswer = "Please, Check Comport Connection.",
      .settingsWhilePortOpen = "Close comport",
      .linkLost = linkLost,
      .crcErrorLimit = crcErrorLimit,
      .refusalLimit = refusalLimit,
      .writeFailLimit = writeFailLimit,
      .lostLinkGoesOffLine = lostLinkGoesOffLine,
  };
}

inline constexpr AboutBox kAboutBox{
    .formName = "TForm_About", .caption = "About", .version = "Ver1.6"};

}  // namespace tarvo::models::english_loaders

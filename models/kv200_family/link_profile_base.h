#pragma once

// The KV-200 and KV-200S link profiles are the same but for a few values: the common part
// is here (over what all English loaders share), built into each model's profile with its
// differences (ModelDifferences).
#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>

#include "models/english_loaders/link_profile.h"
#include "models/link_profile.h"
#include "models/table_parts.h"

namespace tarvo::models::kv200_family {

// The Tools menu; each model words its input-forcing item its own way.
constexpr std::array<MainMenuItem, 5> toolItems(std::string_view inputForcingCaption) {
  return joined(std::array<MainMenuItem, 1>{{
                    {MenuCommand::InputForcing, "IOControl1", inputForcingCaption},
                }},
                english_loaders::kMonitorAndFileItems);
}

inline constexpr auto kHelpItems = english_loaders::helpItems("ZEZIV Edorer 홈페이지");

// The menu bar with the model's Tools menu (which must outlive it).
constexpr std::array<MainMenu, 4> menus(std::span<const MainMenuItem> tools) {
  return english_loaders::menus(tools, kHelpItems);
}

// What one model of the family has of its own.
struct ModelDifferences {
  Model model = Model::Kv200;
  std::span<const MainButton> buttons;  // the main window's buttons
  std::span<const MainMenu> menus;
  std::uint16_t modelCheckRegister = 0;  // a register only this model has
  std::uint8_t stationQueryByte = 0;
  std::string_view caption;      // the main window's
  std::size_t servoOnInput = 0;  // the input terminal that carries servo on
};

// English window texts; a single drive on the line is asked for its station address,
// otherwise the user picks it.
constexpr LinkProfile linkProfile(const ModelDifferences& own) {
  return LinkProfile{
      .model = own.model,
      .rtuRegisters = link::RtuModelRegisters{.ioStatusRegister = 1100,
                                              .forcingRegister = 1000,
                                              .lineSync = {.firstRegister = 10, .count = 5},
                                              .modelCheckRegister = own.modelCheckRegister},
      .settingsDialog = {.caption = "Comport Set",
                         .baudRates = english_loaders::kBaudRates,
                         .preselectedBaud = 3},
      .station = {.selection = StationSelection::AskSingleDrive,
                  .idDialogBanner = "서보 ID를 선택 하십시요.",
                  .singleDriveQuestion = "단일 SERVO Drive를 사용 하십니까?",
                  .stationQueryByte = own.stationQueryByte},
      .messages = english_loaders::connectionMessages(
          R"(Check "Comport","Cable" and "Servo ID"!)",
          /*crcErrorLimit=*/"CRC Error OccureS more than 6 times", /*refusalLimit=*/"",
          /*writeFailLimit=*/"", /*lostLinkGoesOffLine=*/false),
      .linkWatch = {},
      .mainWindow = {.caption = own.caption,
                     .buttons = own.buttons,
                     .menus = own.menus,
                     .statusBar = {},
                     .wiringView = {},
                     .aboutBox = english_loaders::kAboutBox},
      .servoOnCheck = {.rule = ServoOnRule::FixedInput,
                       .assignmentRegister = 0,
                       .assignmentCount = 0,
                       .servoOnFunction = 0,
                       .inputIndex = own.servoOnInput},
  };
}

}  // namespace tarvo::models::kv200_family

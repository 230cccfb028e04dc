#pragma once

#include <string_view>

#include "models/link_profile.h"

// Which main-window buttons and menu items have their window in this version. The
// others stay disabled with kNotBuiltTip as their tooltip, instead of opening nothing;
// the test, monitor and file tools switch theirs on here as they come.
namespace tarvo::loader {

inline constexpr std::string_view kNotBuiltTip = "Not available in this version yet.";

constexpr bool windowBuilt(models::MainButtonRole role) {
  switch (role) {
    case models::MainButtonRole::OnLine:
    case models::MainButtonRole::OffLine:
    case models::MainButtonRole::Exit:
    case models::MainButtonRole::Jog:
    case models::MainButtonRole::AutoJog:
    case models::MainButtonRole::Simulation:
    case models::MainButtonRole::AutoTuning:
      return true;
    case models::MainButtonRole::ManualTuning:
      return false;
  }
  return false;
}

constexpr bool windowBuilt(models::MenuCommand command) {
  switch (command) {
    case models::MenuCommand::Exit:
    case models::MenuCommand::LinkSettings:
    case models::MenuCommand::MakerWebsite:
    case models::MenuCommand::WiringView:
    case models::MenuCommand::About:
    case models::MenuCommand::InputForcing:
    case models::MenuCommand::Monitor:
    case models::MenuCommand::OpenParameterFile:
    case models::MenuCommand::Report:
    case models::MenuCommand::Upload:
    case models::MenuCommand::Download:
      return true;
  }
  return false;
}

}  // namespace tarvo::loader

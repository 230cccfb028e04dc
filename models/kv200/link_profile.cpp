#include "models/link_profile.h"
#include "link/request_frames.h"
#include "models/kv200_family/link_profile_base.h"

// KV-200: the family's link profile with its test buttons on the main window.
namespace tarvo::models::kv200 {
namespace {

constexpr std::array<MainButton, 6> kButtons{{
    {MainButtonRole::OnLine, "BtnON_Line", "On-Line", ButtonEnabling::OffLine},
    {MainButtonRole::OffLine, "BtnOFF_LINE", "Off-Line", ButtonEnabling::OnLine},
    {MainButtonRole::Exit, "BtnExit", "Exit", ButtonEnabling::Always},
    {MainButtonRole::Jog, "BtnJOG", "Jog", ButtonEnabling::OnLine},
    {MainButtonRole::AutoJog, "BtnAuto_Jog", "Auto Jog", ButtonEnabling::OnLine},
    {MainButtonRole::Simulation, "BtnSIM", "Simulation", ButtonEnabling::OnLine},
}};
constexpr auto kToolItems = kv200_family::toolItems("I/O Control");
constexpr auto kMenus = kv200_family::menus(kToolItems);

constexpr LinkProfile kProfile = kv200_family::linkProfile({
    .model = Model::Kv200,
    .buttons = kButtons,
    .menus = kMenus,
    .modelCheckRegister = 414,
    .stationQueryByte = link::kStationQueryKv200,
    .caption = "TARVO For KV-200 (Ver1.6)",
    .servoOnInput = 0,
});

}  // namespace

const LinkProfile& linkProfile() {
  return kProfile;
}

}  // namespace tarvo::models::kv200

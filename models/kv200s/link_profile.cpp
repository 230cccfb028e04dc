#include "models/link_profile.h"
#include "link/request_frames.h"
#include "models/kv200_family/link_profile_base.h"

// KV-200S: the family's link profile. The main window has no test buttons: position
// teaching is opened from the P5 page.
namespace tarvo::models::kv200s {
namespace {

constexpr std::array<MainButton, 3> kButtons{{
    {MainButtonRole::OnLine, "BtnON_Line", "On-Line", ButtonEnabling::OffLine},
    {MainButtonRole::OffLine, "BtnOFF_LINE", "Off-Line", ButtonEnabling::OnLine},
    {MainButtonRole::Exit, "BtnExit", "Exit", ButtonEnabling::Always},
}};
constexpr auto kToolItems = kv200_family::toolItems("I/O control");
constexpr auto kMenus = kv200_family::menus(kToolItems);

constexpr LinkProfile kProfile = kv200_family::linkProfile({
    .model = Model::Kv200S,
    .buttons = kButtons,
    .menus = kMenus,
    .modelCheckRegister = 531,
    .stationQueryByte = link::kStationQueryKv200S,
    .caption = "TARVO For KV-200S (Ver1.6)",
    .servoOnInput = 6,
});

}  // namespace

const LinkProfile& linkProfile() {
  return kProfile;
}

}  // namespace tarvo::models::kv200s

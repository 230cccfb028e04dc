#include "models/link_profile.h"
#include "link/request_frames.h"
#include "models/english_loaders/link_profile.h"
#include "models/kv200_family/link_profile_base.h"
#include "models/model_folders.h"

// KV-200S: the family's link profile. The main window has no test buttons: position
// teaching is opened from the P5 page.
namespace tarvo::models::kv200s {
namespace {

constexpr auto kToolItems = kv200_family::toolItems("I/O control");
constexpr auto kMenus = kv200_family::menus(kToolItems);

constexpr LinkProfile kProfile = kv200_family::linkProfile({
    .model = Model::Kv200S,
    .buttons = english_loaders::kConnectionButtons,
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

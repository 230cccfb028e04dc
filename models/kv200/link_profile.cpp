#include "models/link_profile.h"
#include "link/request_frames.h"
#include "models/english_loaders/link_profile.h"
#include "models/kv200_family/link_profile_base.h"
#include "models/model_folders.h"

// KV-200: the family's link profile with its test buttons on the main window.
namespace tarvo::models::kv200 {
namespace {

constexpr auto kToolItems = kv200_family::toolItems("I/O Control");
constexpr auto kMenus = kv200_family::menus(kToolItems);

constexpr LinkProfile kProfile = kv200_family::linkProfile({
    .model = Model::Kv200,
    .buttons = english_loaders::kConnectionAndTestButtons,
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

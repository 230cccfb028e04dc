#include "models/page_profile.h"

// KV-200: no shading; the motor list reacts to its first item; initialisation writes 1
// and then 0, and reads P2 again at once.
namespace tarvo::models::kv200 {
namespace {

constexpr std::array<std::string_view, 2> kInitialisationValues{"1", "0"};

constexpr PageProfile kProfile{
    .shadeStarredRows = false,
    .secondShadeRows = {},
    .motorListEmptiesConstants = true,
    .initialisation = {.question = "Initialize Parameters.  are you sure?",
                       .busyCaption = "초기화",
                       .values = kInitialisationValues,
                       .pauseMs = 0},
};

}  // namespace

const PageProfile& pageProfile() {
  return kProfile;
}

}  // namespace tarvo::models::kv200

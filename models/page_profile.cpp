#include "models/page_profile.h"

#include "models/model_folders.h"
#include "models/model_profile.h"

namespace tarvo::models {
namespace {

// KV-200S, KV-200 and KV-100 pages: no shading; the motor list reacts to its first item;
// initialisation writes 1 and then 0, and reads P2 again at once.
constexpr std::array<std::string_view, 2> kOneThenZero{"1", "0"};

constexpr InitialisationCommand kKv200FamilyInitialisation{
    .question = "Initialize Parameters.  are you sure?",
    .busyCaption = "초기화",
    .values = kOneThenZero,
    .pauseMs = 0};

constexpr PageProfile kKv200FamilyPages{
    .shadeStarredRows = false,
    .secondShadeRows = {},
    .motorListEmptiesConstants = true,
    .initialisation = kKv200FamilyInitialisation,
    .refusals = {},
};

// KV-100: the same pages over the character link, with its own refusal messages; a
// write that got no answer is reported after the link's "WD_Event_Error".
constexpr PageProfile kKv100Pages{
    .shadeStarredRows = false,
    .secondShadeRows = {},
    .motorListEmptiesConstants = true,
    .initialisation = kKv200FamilyInitialisation,
    .refusals = {.outOfRange = kWrongDataMessage,
                 .notANumber = kVerifyDataErrorMessage,
                 .writeUnanswered = "WD_Event_Error"},
};

}  // namespace

namespace kv200_family {
const PageProfile& pageProfile() {
  return kKv200FamilyPages;
}
}  // namespace kv200_family

namespace kv100 {
const PageProfile& pageProfile() {
  return kKv100Pages;
}
}  // namespace kv100

const PageProfile& pageProfile(Model model) {
  return modelProfile(model).pages;
}

}  // namespace tarvo::models

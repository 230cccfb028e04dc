#include "models/page_profile.h"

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

const PageProfile& pageProfile(Model model) {
  switch (model) {
    case Model::Kv300:
      return kv300::pageProfile();
    case Model::Kv100:
      return kKv100Pages;
    case Model::Kv200S:
    case Model::Kv200:
      break;
  }
  return kKv200FamilyPages;
}

}  // namespace tarvo::models

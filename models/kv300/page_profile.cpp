#include "models/page_profile.h"
#include "models/model_folders.h"

// KV-300: starred rows are shaded (the motor and encoder rows and the control mode in
// teal); initialisation is one write of 1 followed by a second's pause.
namespace tarvo::models::kv300 {
namespace {

constexpr std::array<std::string_view, 4> kTealRows{"*P1-01", "*P1-11", "*P1-12", "*P2-01"};
constexpr std::array<std::string_view, 1> kInitialisationValues{"1"};

constexpr PageProfile kProfile{
    .shadeStarredRows = true,
    .secondShadeRows = kTealRows,
    .motorListEmptiesConstants = false,
    .initialisation = {.question = "파라메터를 초기화 합니다. 계속 진행 하시겠습니까?",
                       .busyCaption = "초기화 중...",
                       .values = kInitialisationValues,
                       .pauseMs = 1000},
    .refusals = {},
};

}  // namespace

const PageProfile& pageProfile() {
  return kProfile;
}

}  // namespace tarvo::models::kv300

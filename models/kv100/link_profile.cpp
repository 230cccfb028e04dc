#include "models/english_loaders/link_profile.h"
#include "models/link_profile.h"
#include "models/model_folders.h"

// KV-100: the character link addresses whatever drive answers on the line, so going
// on-line is one link check frame, with no station address and no register of its own.
// Window texts are English, as on the other English loaders; the model has no input
// forcing page.
namespace tarvo::models::kv100 {
namespace {

constexpr auto kHelpItems = english_loaders::helpItems("ZEZIV Edorer Website");
constexpr auto kMenus = english_loaders::menus(english_loaders::kMonitorAndFileItems, kHelpItems);

constexpr LinkProfile kProfile{
    .model = Model::Kv100,
    .rtuRegisters = std::nullopt,
    .settingsDialog = {.caption = "comport set",
                       .baudRates = english_loaders::kBaudRates,
                       .preselectedBaud = 3},
    .station = {.selection = StationSelection::LinkCheckOnly,
                .idDialogBanner = "",
                .singleDriveQuestion = "",
                .stationQueryByte = 0},
    .messages = english_loaders::connectionMessages(
        "Check Comport and Cable!", /*crcErrorLimit=*/"",
        /*refusalLimit=*/"Nak Error Occurs Too Many Times",
        /*writeFailLimit=*/"Write Fail Occurs Too Many Times", /*lostLinkGoesOffLine=*/true),
    .linkWatch = {},
    .mainWindow = {.caption = "PC Loader for KV-100 (Ver1.6)",
                   .buttons = english_loaders::kConnectionAndTestButtons,
                   .menus = kMenus,
                   .statusBar = {},
                   .wiringView = {},
                   .aboutBox = english_loaders::kAboutBox},
    // The servo-on input is the first character of the I/O text.
    .servoOnCheck = {.rule = ServoOnRule::FixedInput, .inputIndex = 0},
};

}  // namespace

const LinkProfile& linkProfile() {
  return kProfile;
}

}  // namespace tarvo::models::kv100

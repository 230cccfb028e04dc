#pragma once

#include <array>
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

#include "link/model_registers.h"
#include "models/model.h"

// What differs per drive model in the serial link and the loader's main window: the
// link settings dialog, the registers the link itself uses, how a connection finds its
// station, the messages of connecting and losing the link, the KV-300 link watch, and
// the main window's buttons (other than the group buttons, which the parameter groups
// carry), menus, status bar and small dialogs. Texts are the programs' own, spaces and
// spellings included.
namespace tarvo::models {

// --- Link settings -------------------------------------------------------------------

enum class Parity : std::uint8_t { Even, Mark, None, Odd, Space };  // list order
enum class SoftwareFlow : std::uint8_t { Both, None, Receive, Transmit };

// Settings of the serial port, kept for the run only. Port number 0 means none chosen:
// opening then asks the user to pick a port.
struct LinkSettings {
  int portNumber = 0;
  std::uint32_t baudRate = 9600;
  int dataBits = 8;
  int stopBits = 1;
  Parity parity = Parity::None;
  SoftwareFlow flow = SoftwareFlow::None;
};

inline constexpr LinkSettings kDefaultLinkSettings{};

// One pick list of the link settings dialog, as shared by all models.
struct LinkSettingsList {
  std::string_view label;
  std::string_view objectName;
  std::span<const std::string_view> items;
  std::optional<std::size_t> preselected;  // item selected when the dialog opens
  bool pickOnly = false;                   // text cannot be typed in
};

inline constexpr std::array<std::string_view, 17> kCommPortItems{
    "0", "1", "2", "3", "4", "5", "6", "7", "8", "9", "10", "11", "12", "13", "14", "15", "16",
};
inline constexpr std::array<std::string_view, 4> kDataBitsItems{"5", "6", "7", "8"};
inline constexpr std::array<std::string_view, 5> kParityItems{"pEven", "pMark", "pNone", "pOdd",
                                                              "pSpace"};
inline constexpr std::array<std::string_view, 2> kStopBitsItems{"1", "2"};
inline constexpr std::array<std::string_view, 4> kFlowItems{"swfBOTH", "swfNONE", "swfRECEIVE",
                                                            "swfTRANSMITE"};

// The dialog's lists top to bottom; the baud rate list (second) is per model.
inline constexpr std::string_view kLinkSettingsFormName = "TForm_COMM";
inline constexpr LinkSettingsList kCommPortList{"Comm Port:", "COMBOX_NUM", kCommPortItems,
                                                std::nullopt, false};
inline constexpr std::string_view kBaudRateLabel = "Baud Rate:";
inline constexpr std::string_view kBaudRateListName = "COMBOX_BAUD";
inline constexpr std::string_view kBaudRateInitialText = "9600";
inline constexpr LinkSettingsList kDataBitsList{"Data bits:", "COMBOX_DATA", kDataBitsItems, 3,
                                                false};
inline constexpr LinkSettingsList kParityList{"Parity:", "COMBOX_Parity", kParityItems, 2, true};
inline constexpr LinkSettingsList kStopBitsList{"Stop bits:", "COMBOX_STOP", kStopBitsItems, 0,
                                                false};
inline constexpr LinkSettingsList kFlowList{"Flow control:", "COMBOX_Flow", kFlowItems, 1, true};
inline constexpr std::string_view kSettingsOkButtonName = "btnOK";
inline constexpr std::string_view kSettingsOkCaption = "OK";
// Main menu item that opens the dialog, in every loader.
inline constexpr std::string_view kLinkSettingsMenuItemName = "SET1";

struct LinkSettingsDialog {
  std::string_view caption;
  std::span<const std::uint32_t> baudRates;  // items of the baud rate list, in order
  // Index of the baud rate selected when the dialog opens; without one the list only
  // shows kBaudRateInitialText, and "OK" keeps the current rate unless one is picked.
  std::optional<std::size_t> preselectedBaud;
};

// --- Finding the station -------------------------------------------------------------

enum class StationSelection : std::uint8_t {
  AskStationId,    // the user picks the station in the station ID dialog
  AskSingleDrive,  // one drive on the line: ask it its address, else the ID dialog
  LinkCheckOnly,   // character link: no station address, one link check frame
};

// The station ID dialog: list "1".."32" with "1" selected; text may also be typed.
inline constexpr std::string_view kStationIdFormName = "TForm_ID";
inline constexpr std::string_view kStationIdListName = "ComboBox_ID";
inline constexpr std::array<std::string_view, 32> kStationIdItems{
    "1",  "2",  "3",  "4",  "5",  "6",  "7",  "8",  "9",  "10", "11", "12", "13", "14", "15", "16",
    "17", "18", "19", "20", "21", "22", "23", "24", "25", "26", "27", "28", "29", "30", "31", "32",
};
inline constexpr std::size_t kStationIdPreselected = 0;
inline constexpr std::string_view kStationIdConfirmName = "Btn_Confirm";
inline constexpr std::string_view kStationIdConfirmCaption = "확                     인";
// The one-byte station query goes out this many times, each followed by a response wait.
inline constexpr int kStationQueryAttempts = 2;

struct StationProfile {
  StationSelection selection = StationSelection::AskStationId;
  std::string_view idDialogBanner;       // banner of the station ID dialog; "" without one
  std::string_view singleDriveQuestion;  // Yes/No question before the station query
  std::uint8_t stationQueryByte = 0;     // the one-byte query; 0 when not used
};

// --- Messages ------------------------------------------------------------------------

// Message boxes of connecting, losing the link and counting bad replies. An empty text
// marks a situation the model's link does not have.
struct ConnectionMessages {
  std::string_view portOpenFailed;
  std::string_view portSettingError;  // station number not a number, or sending failed
  std::string_view noAnswer;          // station query or link check unanswered
  std::string_view settingsWhilePortOpen;
  std::string_view linkLost;       // from the status cycle (and the KV-300 link watch)
  std::string_view crcErrorLimit;  // too many bad replies in a row: goes off-line
  // Character link: too many refusals or bad frames in a row, too many refused writes.
  std::string_view refusalLimit;
  std::string_view writeFailLimit;
  // After the lost-link message the loader goes off-line and closes the port (character
  // link); otherwise the port stays open so that the user may connect again at once.
  bool lostLinkGoesOffLine = false;
};

// --- KV-300 link watch ---------------------------------------------------------------

// A timer, started by confirming the station, that samples whether a reply is half
// received. After more than `decisionTicks` ticks: more than `emptyTicksForLoss` empty
// ticks mark the link lost; fewer than that stop the watch; exactly that keeps sampling.
struct LinkWatch {
  bool available = false;
  std::string_view timerName;
  std::chrono::milliseconds interval{0};
  int decisionTicks = 0;
  int emptyTicksForLoss = 0;
};

// --- Main window ---------------------------------------------------------------------

inline constexpr std::string_view kMainFormName = "TForm_Main";
// Started when a loader closes.
inline constexpr std::string_view kLauncherProgram = "TARVO-STATION";
// The maker's web site behind the help menu's home page item.
inline constexpr std::string_view kMakerWebAddress = "https://www.zeziv-edorer.example/";

enum class MainButtonRole : std::uint8_t {
  OnLine,
  OffLine,
  Exit,
  Jog,
  AutoJog,
  Simulation,
  AutoTuning,
  ManualTuning,
};

// When a button can be pressed.
enum class ButtonEnabling : std::uint8_t {
  Always,
  OffLine,  // enabled at start and by going off-line; connecting disables it
  OnLine,   // disabled at start; connecting enables it, going off-line disables it
  Never,    // shown, never enabled
};

// A main-window button. The group buttons come with the parameter groups and the alarm
// box's buttons with the alarm profile; both are enabled by connecting and disabled by
// going off-line, like the drive buttons here.
struct MainButton {
  MainButtonRole role;
  std::string_view objectName;
  std::string_view caption;
  ButtonEnabling enabled;
};

enum class MenuCommand : std::uint8_t {
  OpenParameterFile,
  Exit,
  LinkSettings,
  InputForcing,
  Monitor,
  Report,
  Upload,
  Download,
  MakerWebsite,
  WiringView,
  About,
};

struct MainMenuItem {
  MenuCommand command;
  std::string_view objectName;
  std::string_view caption;
};

struct MainMenu {
  std::string_view objectName;
  std::string_view caption;
  bool onLineOnly;  // disabled at start; connecting enables it, going off-line disables it
  std::span<const MainMenuItem> items;
};

// The status bar that reports the opened port (KV-300): panels 0..4 are the prefixes
// followed by port number, baud rate, data bits and stop bits, then the parity text.
struct LinkStatusBar {
  bool available = false;
  std::string_view portPrefix;
  std::string_view baudPrefix;
  std::string_view dataBitsPrefix;
  std::string_view stopBitsPrefix;
  std::string_view parityText;
};

// The wiring view of the help menu (KV-300).
struct WiringView {
  bool available = false;
  std::string_view formName;
  std::string_view caption;
  std::string_view rs232Banner;
  std::string_view rs485Banner;
  std::string_view closeCaption;
};

// The about box shows the program's name and version.
struct AboutBox {
  std::string_view formName;
  std::string_view caption;
  std::string_view version;  // as the main window caption gives it
};

struct MainWindowProfile {
  std::string_view caption;
  std::span<const MainButton> buttons;  // in the order the window lists them
  std::span<const MainMenu> menus;      // menu bar, left to right
  LinkStatusBar statusBar;
  WiringView wiringView;
  AboutBox aboutBox;
};

// --- Servo-on check ------------------------------------------------------------------

enum class ServoOnRule : std::uint8_t {
  AssignedInput,  // the input whose assigned function code is `servoOnFunction`
  FixedInput,     // the input at `inputIndex`
  NotGiven,       // the model's check is not laid down
};

// How the servo-on check (run before writes that need the servo off) finds the state
// of the servo-on input after reading the I/O status register.
struct ServoOnInputCheck {
  ServoOnRule rule = ServoOnRule::NotGiven;
  std::uint16_t assignmentRegister = 0;  // input-function assignments, read first
  std::uint16_t assignmentCount = 0;
  int servoOnFunction = 0;
  std::size_t inputIndex = 0;  // entry of the input terminal bits
};

// --- The profile ---------------------------------------------------------------------

struct LinkProfile {
  Model model = Model::Kv300;
  // I/O status and forcing registers of the register protocol; none on the character
  // link.
  std::optional<link::RtuModelRegisters> rtuRegisters;
  LinkSettingsDialog settingsDialog;
  StationProfile station;
  ConnectionMessages messages;
  LinkWatch linkWatch;
  MainWindowProfile mainWindow;
  ServoOnInputCheck servoOnCheck;
};

// Whether the link addresses drives by station (the register protocol) or only checks
// that a drive answers (the character link).
inline bool addressesStations(const LinkProfile& link) {
  return link.station.selection != StationSelection::LinkCheckOnly;
}

// `station` where the link addresses stations; none on the character link.
inline std::optional<int> addressedStation(const LinkProfile& link, int station) {
  return addressesStations(link) ? std::optional<int>(station) : std::nullopt;
}

const LinkProfile& linkProfile(Model model);

// The button of that role, or nullptr when the model's main window has none.
const MainButton* findButton(const MainWindowProfile& window, MainButtonRole role);

// The menu item giving that command, or nullptr when the model has none.
const MainMenuItem* findMenuItem(const MainWindowProfile& window, MenuCommand command);

}  // namespace tarvo::models

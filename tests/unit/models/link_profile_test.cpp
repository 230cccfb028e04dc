/*
 * Tests that the per-model link profile table holds the exact serial settings, station lookup,
 * messages, link watch, main window buttons and menus, and servo-on input rule for each model.
 * Every test reaches the data only through linkProfile(model) or the shared list constants, so a
 * wrong entry or a wrong table index shows up as a failed comparison. Loops over kAllModels check
 * the rules that hold for every model, and Case tables pin each model's exact texts. No state is
 * shared between tests, so they can run in any order.
 */
#include "models/link_profile.h"

#include "link/reply_values.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

namespace tarvo::models {
namespace {

// Copies each button's objectName into owned strings, in order, so EXPECT_EQ can compare a whole
// button set against a vector literal and print both sides on failure. Because order is kept, the
// tests below also pin button order.
std::vector<std::string> objectNamesOf(std::span<const MainButton> buttons) {
  std::vector<std::string> names;
  for (const MainButton& button : buttons) {
    names.emplace_back(button.objectName);
  }
  return names;
}

// Fails if the lookup returns another model's entry, for example a table indexed off by one.
TEST(LinkProfile, EachModelGetsItsOwnProfile) {
  for (const Model model : kAllModels) {
    EXPECT_EQ(linkProfile(model).model, model) << modelName(model);
  }
}

// Kv300 uses decimal addresses 26 and 2000, while Kv200S and Kv200 share 0x044C (1100) and 0x03E8
// (1000). Kv100 must have no register set at all.
TEST(LinkProfile, RegisterProtocolModelsNameTheirIoStatusAndForcingRegisters) {
  const auto kv300 = linkProfile(Model::Kv300).rtuRegisters;
  // ASSERT stops the test here, so the dereferences below never touch an empty optional.
  ASSERT_TRUE(kv300.has_value());
  EXPECT_EQ(kv300->ioStatusRegister, 26);
  EXPECT_EQ(kv300->forcingRegister, 2000);
  for (const Model model : {Model::Kv200S, Model::Kv200}) {
    const auto registers = linkProfile(model).rtuRegisters;
    ASSERT_TRUE(registers.has_value()) << modelName(model);
    EXPECT_EQ(registers->ioStatusRegister, 0x044C) << modelName(model);
    EXPECT_EQ(registers->forcingRegister, 0x03E8) << modelName(model);
  }
  EXPECT_FALSE(linkProfile(Model::Kv100).rtuRegisters.has_value());
}

// Kv300 offers seven rates up to 57600 and preselects none. The other three models offer the first
// four and preselect an index into that list.
TEST(LinkProfileLinkSettingsDialog, BaudRatesAndPreselectionPerModel) {
  const LinkSettingsDialog& kv300 = linkProfile(Model::Kv300).settingsDialog;
  EXPECT_EQ(kv300.caption, "Comport Set");
  EXPECT_EQ(std::vector<std::uint32_t>(kv300.baudRates.begin(), kv300.baudRates.end()),
            (std::vector<std::uint32_t>{1200, 2400, 4800, 9600, 19200, 38400, 57600}));
  EXPECT_FALSE(kv300.preselectedBaud.has_value());  // only the text "9600" is shown

  for (const Model model : {Model::Kv200S, Model::Kv200, Model::Kv100}) {
    const LinkSettingsDialog& dialog = linkProfile(model).settingsDialog;
    // The Kv100 caption differs only in letter case, and the comparison is exact.
    EXPECT_EQ(dialog.caption, model == Model::Kv100 ? "comport set" : "Comport Set");
    EXPECT_EQ(std::vector<std::uint32_t>(dialog.baudRates.begin(), dialog.baudRates.end()),
              (std::vector<std::uint32_t>{1200, 2400, 4800, 9600}))
        << modelName(model);
    ASSERT_TRUE(dialog.preselectedBaud.has_value()) << modelName(model);
    // Guards the indexing on the next line. Index 3 of {1200, 2400, 4800, 9600}, for example,
    // yields 9600, which must equal the default baud rate.
    ASSERT_LT(*dialog.preselectedBaud, dialog.baudRates.size());
    EXPECT_EQ(dialog.baudRates[*dialog.preselectedBaud], kDefaultLinkSettings.baudRate);
  }
  // Ties the text Kv300 shows in its combo to the same default the other models preselect, so
  // changing the default moves both.
  EXPECT_EQ(kBaudRateInitialText, std::to_string(kDefaultLinkSettings.baudRate));
}

// The shared lists: numbering without gaps, and the preselected items are the defaults.
TEST(LinkProfileLinkSettingsDialog, SharedListsMatchTheDefaults) {
  // The port list holds "0" to "16" with no gaps: item i is the text of i. No item is preselected,
  // and the default port is 0.
  ASSERT_EQ(kCommPortList.items.size(), 17U);
  for (std::size_t i = 0; i < kCommPortList.items.size(); ++i) {
    EXPECT_EQ(kCommPortList.items[i], std::to_string(i));
  }
  EXPECT_FALSE(kCommPortList.preselected.has_value());
  EXPECT_EQ(kDefaultLinkSettings.portNumber, 0);

  // The list is held by reference, which is valid because each case names a namespace-scope
  // constant.
  struct Case {
    const LinkSettingsList& list;
    std::string_view label;
    std::string_view objectName;
    std::string_view preselectedText;
    bool pickOnly;
  };
  // Parity and flow control are pick-only; data bits and stop bits are not.
  const std::vector<Case> cases{
      {kDataBitsList, "Data bits:", "COMBOX_DATA", "8", false},
      {kParityList, "Parity:", "COMBOX_Parity", "pNone", true},
      {kStopBitsList, "Stop bits:", "COMBOX_STOP", "1", false},
      {kFlowList, "Flow control:", "COMBOX_Flow", "swfNONE", true},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(c.list.label, c.label);
    EXPECT_EQ(c.list.objectName, c.objectName);
    // Each list must have a preselection inside its range before items is indexed with it.
    ASSERT_TRUE(c.list.preselected.has_value()) << c.objectName;
    ASSERT_LT(*c.list.preselected, c.list.items.size());
    EXPECT_EQ(c.list.items[*c.list.preselected], c.preselectedText);
    EXPECT_EQ(c.list.pickOnly, c.pickOnly) << c.objectName;
  }
  // The subtraction treats the data-bits items as starting at 5. A default of 8 would give index
  // 3, which must read "8".
  EXPECT_EQ(kDataBitsItems[static_cast<std::size_t>(kDefaultLinkSettings.dataBits - 5)], "8");
  // Parity and flow are enum values cast to indexes, so the enum order must match the item order.
  EXPECT_EQ(kParityItems[static_cast<std::size_t>(kDefaultLinkSettings.parity)], "pNone");
  EXPECT_EQ(kFlowItems[static_cast<std::size_t>(kDefaultLinkSettings.flow)], "swfNONE");
  EXPECT_EQ(kFlowItems[3], "swfTRANSMITE");  // the list's own spelling
  EXPECT_EQ(kParityItems[4], "pSpace");
}

// Each model has one of three station selection modes. Only the two Kv200 variants ask the
// single-drive question, and they differ only in the query byte.
TEST(LinkProfileStationSelection, HowEachModelFindsItsStation) {
  const StationProfile& kv300 = linkProfile(Model::Kv300).station;
  EXPECT_EQ(kv300.selection, StationSelection::AskStationId);
  EXPECT_EQ(kv300.idDialogBanner, "서보 ID를 선택 하십시오");
  EXPECT_TRUE(kv300.singleDriveQuestion.empty());

  const StationProfile& kv200s = linkProfile(Model::Kv200S).station;
  const StationProfile& kv200 = linkProfile(Model::Kv200).station;
  for (const StationProfile* station : {&kv200s, &kv200}) {
    EXPECT_EQ(station->selection, StationSelection::AskSingleDrive);
    // The banner differs from Kv300's in its final characters, and the check is byte-exact.
    EXPECT_EQ(station->idDialogBanner, "서보 ID를 선택 하십시요.");
    EXPECT_EQ(station->singleDriveQuestion, "단일 SERVO Drive를 사용 하십니까?");
  }
  EXPECT_EQ(kv200s.stationQueryByte, 0xFE);
  EXPECT_EQ(kv200.stationQueryByte, 0xFD);

  const StationProfile& kv100 = linkProfile(Model::Kv100).station;
  EXPECT_EQ(kv100.selection, StationSelection::LinkCheckOnly);
  EXPECT_TRUE(kv100.idDialogBanner.empty());
  // Kv100 only checks the link, so it has no banner and a zero query byte.
  EXPECT_EQ(kv100.stationQueryByte, 0);
}

TEST(LinkProfileStationSelection, IdDialogListsStationsOneToThirtyTwo) {
  // The station list holds "1" to "32": item i is the text of i + 1, so index 0 reads "1".
  ASSERT_EQ(kStationIdItems.size(), 32U);
  for (std::size_t i = 0; i < kStationIdItems.size(); ++i) {
    EXPECT_EQ(kStationIdItems[i], std::to_string(i + 1));
  }
  // Whatever index kStationIdPreselected holds, it must land on station "1".
  EXPECT_EQ(kStationIdItems[kStationIdPreselected], "1");
  // "확", 21 spaces, "인".
  EXPECT_EQ(kStationIdConfirmCaption, "확" + std::string(21, ' ') + "인");
}

// Empty strings in a case mean the model shows no such message. Kv100 alone has refusal and
// write-fail limits, lacks the CRC limit, and goes off-line when the link is lost.
TEST(LinkProfileConnectionMessages, ExactTextsPerModel) {
  struct Case {
    Model model;
    ConnectionMessages expected;
  };
  const std::vector<Case> cases{
      {Model::Kv300,
       {"통신포트 열기에 실패하였습니다", "통신포트를 다시 설정 해 주세요", "",
        "통신포트가 이미 열려 있습니다", "통신포트, 케이블 또는 서보ID를 확인 하십시오!",
        "CRC Error Occures more than 6 times", "", "", false}},
      {Model::Kv200S,
       {"Comport Open Error", "Comport Setting error", "Please, Check Comport Connection.",
        "Close comport", "Check \"Comport\",\"Cable\" and \"Servo ID\"!",
        "CRC Error OccureS more than 6 times", "", "", false}},
      {Model::Kv200,
       {"Comport Open Error", "Comport Setting error", "Please, Check Comport Connection.",
        "Close comport", "Check \"Comport\",\"Cable\" and \"Servo ID\"!",
        "CRC Error OccureS more than 6 times", "", "", false}},
      {Model::Kv100,
       {"Comport Open Error", "Comport Setting error", "Please, Check Comport Connection.",
        "Close comport", "Check Comport and Cable!", "", "Nak Error Occurs Too Many Times",
        "Write Fail Occurs Too Many Times", true}},
  };
  // Each field is compared separately so a failure names the field, and SCOPED_TRACE adds the
  // model to every failure in the iteration.
  for (const Case& c : cases) {
    const ConnectionMessages& got = linkProfile(c.model).messages;
    SCOPED_TRACE(std::string(modelName(c.model)));
    EXPECT_EQ(got.portOpenFailed, c.expected.portOpenFailed);
    EXPECT_EQ(got.portSettingError, c.expected.portSettingError);
    EXPECT_EQ(got.noAnswer, c.expected.noAnswer);
    EXPECT_EQ(got.settingsWhilePortOpen, c.expected.settingsWhilePortOpen);
    EXPECT_EQ(got.linkLost, c.expected.linkLost);
    EXPECT_EQ(got.crcErrorLimit, c.expected.crcErrorLimit);
    EXPECT_EQ(got.refusalLimit, c.expected.refusalLimit);
    EXPECT_EQ(got.writeFailLimit, c.expected.writeFailLimit);
    EXPECT_EQ(got.lostLinkGoesOffLine, c.expected.lostLinkGoesOffLine);
  }
}

// If each tick is one 500 ms interval, 14 decision ticks span 7 s and 10 empty ticks span 5 s.
TEST(LinkProfileLinkWatch, OnlyKv300WatchesTheLinkAfterConnecting) {
  const LinkWatch& watch = linkProfile(Model::Kv300).linkWatch;
  EXPECT_TRUE(watch.available);
  EXPECT_EQ(watch.timerName, "Timer_ChkCom");
  EXPECT_EQ(watch.interval, std::chrono::milliseconds{500});
  EXPECT_EQ(watch.decisionTicks, 14);
  EXPECT_EQ(watch.emptyTicksForLoss, 10);
  // Every other model must report the watch as unavailable; its other fields are not checked.
  for (const Model model : {Model::Kv200S, Model::Kv200, Model::Kv100}) {
    EXPECT_FALSE(linkProfile(model).linkWatch.available) << modelName(model);
  }
}

// Kv300 has a localized about caption, while the other three use "About".
TEST(LinkProfileMainWindow, CaptionsAndVersions) {
  struct Case {
    Model model;
    std::string_view caption;
    std::string_view aboutCaption;
    std::string_view version;
  };
  const std::vector<Case> cases{
      {Model::Kv300, "TARVO For KV-300 (Ver1.5)", "Tarvo Station 정보", "Ver1.5"},
      {Model::Kv200S, "TARVO For KV-200S (Ver1.6)", "About", "Ver1.6"},
      {Model::Kv200, "TARVO For KV-200 (Ver1.6)", "About", "Ver1.6"},
      {Model::Kv100, "PC Loader for KV-100 (Ver1.6)", "About", "Ver1.6"},
  };
  for (const Case& c : cases) {
    const MainWindowProfile& window = linkProfile(c.model).mainWindow;
    EXPECT_EQ(window.caption, c.caption);
    EXPECT_EQ(window.aboutBox.formName, "TForm_About");
    EXPECT_EQ(window.aboutBox.caption, c.aboutCaption);
    EXPECT_EQ(window.aboutBox.version, c.version);
    // Requires the window caption to contain the about-box version, so the two texts cannot drift
    // apart.
    EXPECT_NE(window.caption.find(window.aboutBox.version), std::string_view::npos);
  }
}

// Whole vectors are compared, so an extra, missing or reordered button fails.
TEST(LinkProfileMainWindow, ButtonSetPerModel) {
  using Names = std::vector<std::string>;
  EXPECT_EQ(objectNamesOf(linkProfile(Model::Kv300).mainWindow.buttons),
            (Names{"BtnON_Line", "BtnOFF_LINE", "BtnExit", "BtnJOG", "BtnAuto_Jog", "BtnAutoTune",
                   "BtnManuTune"}));
  // No jog, automatic jog or simulation button on KV-200S.
  EXPECT_EQ(objectNamesOf(linkProfile(Model::Kv200S).mainWindow.buttons),
            (Names{"BtnON_Line", "BtnOFF_LINE", "BtnExit"}));
  // Kv200 and Kv100 share this exact button set, which ends with simulation instead of tuning.
  const Names withSimulation{"BtnON_Line", "BtnOFF_LINE", "BtnExit",
                             "BtnJOG",     "BtnAuto_Jog", "BtnSIM"};
  EXPECT_EQ(objectNamesOf(linkProfile(Model::Kv200).mainWindow.buttons), withSimulation);
  EXPECT_EQ(objectNamesOf(linkProfile(Model::Kv100).mainWindow.buttons), withSimulation);
}

// findButton looks a button up by role in the window profile and returns nullptr when the model
// lacks that role.
TEST(LinkProfileMainWindow, ButtonCaptions) {
  struct Case {
    Model model;
    MainButtonRole role;
    std::string_view caption;
  };
  const std::vector<Case> cases{
      {Model::Kv300, MainButtonRole::OnLine, "접속"},
      {Model::Kv300, MainButtonRole::OffLine, "끊기"},
      {Model::Kv300, MainButtonRole::Exit, "닫기"},
      {Model::Kv300, MainButtonRole::Jog, "Jog"},
      {Model::Kv300, MainButtonRole::AutoJog, "Auto Jog"},
      {Model::Kv300, MainButtonRole::AutoTuning, "Auto Tuning"},
      {Model::Kv300, MainButtonRole::ManualTuning, "Manual Tuning"},
      {Model::Kv200S, MainButtonRole::OnLine, "On-Line"},
      {Model::Kv200S, MainButtonRole::OffLine, "Off-Line"},
      {Model::Kv200S, MainButtonRole::Exit, "Exit"},
      {Model::Kv200, MainButtonRole::OnLine, "On-Line"},
      {Model::Kv200, MainButtonRole::OffLine, "Off-Line"},
      {Model::Kv200, MainButtonRole::Exit, "Exit"},
      {Model::Kv200, MainButtonRole::Jog, "Jog"},
      {Model::Kv200, MainButtonRole::AutoJog, "Auto Jog"},
      {Model::Kv200, MainButtonRole::Simulation, "Simulation"},
      {Model::Kv100, MainButtonRole::OnLine, "On-Line"},
      {Model::Kv100, MainButtonRole::OffLine, "Off-Line"},
      {Model::Kv100, MainButtonRole::Exit, "Exit"},
      {Model::Kv100, MainButtonRole::Jog, "Jog"},
      {Model::Kv100, MainButtonRole::AutoJog, "Auto Jog"},
      {Model::Kv100, MainButtonRole::Simulation, "Simulation"},
  };
  for (const Case& c : cases) {
    const MainButton* button = findButton(linkProfile(c.model).mainWindow, c.role);
    // Stops before the dereference below. The role is cast to int because the enum has no printer.
    ASSERT_NE(button, nullptr) << modelName(c.model) << " role " << static_cast<int>(c.role);
    EXPECT_EQ(button->caption, c.caption) << modelName(c.model);
  }
  // Buttons a model does not have.
  EXPECT_EQ(findButton(linkProfile(Model::Kv200S).mainWindow, MainButtonRole::Jog), nullptr);
  EXPECT_EQ(findButton(linkProfile(Model::Kv200).mainWindow, MainButtonRole::AutoTuning), nullptr);
  EXPECT_EQ(findButton(linkProfile(Model::Kv300).mainWindow, MainButtonRole::Simulation), nullptr);
}

// Connecting disables On-Line and enables Off-Line and every drive button; Exit always
// works; Manual Tuning never does.
TEST(LinkProfileMainWindow, ButtonEnablingFollowsTheConnection) {
  // Covers every button of every model, so a newly added button gets a default enabling rule and
  // is checked against it.
  for (const Model model : kAllModels) {
    SCOPED_TRACE(std::string(modelName(model)));
    for (const MainButton& button : linkProfile(model).mainWindow.buttons) {
      // Buttons not listed below (Off-Line, jog, auto jog, simulation, auto tuning) are enabled
      // only while connected. The On-Line role maps to OffLine enabling, meaning it is usable only
      // while disconnected.
      ButtonEnabling expected = ButtonEnabling::OnLine;
      if (button.role == MainButtonRole::OnLine) {
        expected = ButtonEnabling::OffLine;
      } else if (button.role == MainButtonRole::Exit) {
        expected = ButtonEnabling::Always;
      } else if (button.role == MainButtonRole::ManualTuning) {
        expected = ButtonEnabling::Never;
      }
      EXPECT_EQ(button.enabled, expected) << button.objectName;
    }
  }
}

// Every named control of the main window must be unique, or a window built from the
// profile could not tell them apart.
TEST(LinkProfileMainWindow, ObjectNamesAndRolesAreUnique) {
  // The sets are rebuilt for each model, so models may reuse names. Within one window, buttons,
  // menus and menu items share a single name set.
  for (const Model model : kAllModels) {
    const MainWindowProfile& window = linkProfile(model).mainWindow;
    std::set<std::string_view> names;
    std::set<MainButtonRole> roles;
    std::set<MenuCommand> commands;
    for (const MainButton& button : window.buttons) {
      // insert(...).second is false on a duplicate, which flags the repeated name.
      EXPECT_TRUE(names.insert(button.objectName).second) << button.objectName;
      EXPECT_TRUE(roles.insert(button.role).second) << button.objectName;
      EXPECT_FALSE(button.caption.empty()) << button.objectName;
    }
    for (const MainMenu& menu : window.menus) {
      EXPECT_TRUE(names.insert(menu.objectName).second) << menu.objectName;
      for (const MainMenuItem& item : menu.items) {
        EXPECT_TRUE(names.insert(item.objectName).second) << item.objectName;
        // Unique commands make findMenuItem's result unambiguous for each command.
        EXPECT_TRUE(commands.insert(item.command).second) << item.objectName;
        EXPECT_FALSE(item.caption.empty()) << item.objectName;
      }
    }
  }
}

TEST(LinkProfileMainMenu, MenuBarAndEnablingPerModel) {
  struct Case {
    Model model;
    std::vector<std::string_view> captions;
    std::vector<std::size_t> itemCounts;
  };
  // The item counts show Kv300's help menu holding one more item (the wiring view) and Kv100's
  // tools menu one fewer (no input forcing).
  const std::vector<Case> cases{
      {Model::Kv300, {"파일", "설정", "도구", "도움말"}, {2, 1, 5, 3}},
      {Model::Kv200S, {"File", "Config", "Tools", "Help"}, {2, 1, 5, 2}},
      {Model::Kv200, {"File", "Config", "Tools", "Help"}, {2, 1, 5, 2}},
      {Model::Kv100, {"File", "Config", "Tools", "Help"}, {2, 1, 4, 2}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(modelName(c.model)));
    const auto menus = linkProfile(c.model).mainWindow.menus;
    // ASSERT keeps the index loop within both the menus and the expected vectors.
    ASSERT_EQ(menus.size(), c.captions.size());
    for (std::size_t i = 0; i < menus.size(); ++i) {
      EXPECT_EQ(menus[i].caption, c.captions[i]);
      EXPECT_EQ(menus[i].items.size(), c.itemCounts[i]) << menus[i].caption;
      // The file and tools menus need a drive; settings and help do not.
      EXPECT_EQ(menus[i].onLineOnly, i == 0 || i == 2) << menus[i].caption;
    }
  }
}

TEST(LinkProfileMainMenu, ItemCaptionsAndNames) {
  struct Case {
    Model model;
    MenuCommand command;
    std::string_view objectName;
    std::string_view caption;
  };
  // Only chosen items are pinned. Object names mostly match across models, but Kv300's upload is
  // "UpLoad1" while Kv200S and Kv100 use "UploadDrivePC1".
  const std::vector<Case> cases{
      {Model::Kv300, MenuCommand::OpenParameterFile, "OPEN1", "열기"},
      {Model::Kv300, MenuCommand::Exit, "EXIT1", "종료"},
      {Model::Kv300, MenuCommand::LinkSettings, "SET1", "통신포트 설정"},
      {Model::Kv300, MenuCommand::InputForcing, "IOControl1", "입력접점 제어"},
      {Model::Kv300, MenuCommand::Monitor, "Monitor1", "모니터"},
      {Model::Kv300, MenuCommand::Report, "Report1", "리포트"},
      {Model::Kv300, MenuCommand::Upload, "UpLoad1", "파라메터 업로드(Drive->PC)"},
      {Model::Kv300, MenuCommand::Download, "Download1", "파라메터 다운로드(PC->Drive)"},
      {Model::Kv300, MenuCommand::MakerWebsite, "HomePage1", "ZEZIV Edorer 홈페이지"},
      {Model::Kv300, MenuCommand::WiringView, "Connection1", "결선도 보기"},
      {Model::Kv300, MenuCommand::About, "About1", "TARVO 정보"},
      {Model::Kv200S, MenuCommand::OpenParameterFile, "OPEN1", "OPEN"},
      {Model::Kv200S, MenuCommand::Exit, "EXIT1", "EXIT"},
      {Model::Kv200S, MenuCommand::LinkSettings, "SET1", "Commport"},
      {Model::Kv200S, MenuCommand::InputForcing, "IOControl1", "I/O control"},
      {Model::Kv200S, MenuCommand::Upload, "UploadDrivePC1", "Upload(Drive->PC)"},
      {Model::Kv200S, MenuCommand::Download, "Download1", "Download(PC->Drive)"},
      {Model::Kv200S, MenuCommand::MakerWebsite, "HomePage1", "ZEZIV Edorer 홈페이지"},
      {Model::Kv200, MenuCommand::InputForcing, "IOControl1", "I/O Control"},
      {Model::Kv200, MenuCommand::Monitor, "Monitor1", "Monitor"},
      {Model::Kv200, MenuCommand::Report, "Report1", "Report"},
      {Model::Kv200, MenuCommand::About, "About1", "About"},
      {Model::Kv100, MenuCommand::LinkSettings, "SET1", "Commport"},
      {Model::Kv100, MenuCommand::Upload, "UploadDrivePC1", "Upload(Drive->PC)"},
      {Model::Kv100, MenuCommand::MakerWebsite, "HomePage1", "ZEZIV Edorer Website"},
  };
  for (const Case& c : cases) {
    // findMenuItem looks across all menus of the window by command and returns nullptr when it is
    // absent.
    const MainMenuItem* item = findMenuItem(linkProfile(c.model).mainWindow, c.command);
    ASSERT_NE(item, nullptr) << modelName(c.model) << " " << c.objectName;
    EXPECT_EQ(item->objectName, c.objectName) << modelName(c.model);
    EXPECT_EQ(item->caption, c.caption) << modelName(c.model);
  }
  // Only KV-300 has the wiring view; KV-100 has no input forcing page.
  for (const Model model : {Model::Kv200S, Model::Kv200, Model::Kv100}) {
    EXPECT_EQ(findMenuItem(linkProfile(model).mainWindow, MenuCommand::WiringView), nullptr);
  }
  // Confirms the Kv100 tools menu is the four-item one counted above.
  EXPECT_EQ(findMenuItem(linkProfile(Model::Kv100).mainWindow, MenuCommand::InputForcing), nullptr);
}

// Only Kv300 has a status bar and a wiring-view form; every other model must mark both
// unavailable.
TEST(LinkProfileMainWindow, Kv300StatusBarAndWiringView) {
  const MainWindowProfile& kv300 = linkProfile(Model::Kv300).mainWindow;
  EXPECT_TRUE(kv300.statusBar.available);
  EXPECT_EQ(kv300.statusBar.portPrefix, "Port: ");
  EXPECT_EQ(kv300.statusBar.baudPrefix, "Baud: ");
  EXPECT_EQ(kv300.statusBar.dataBitsPrefix, "Data: ");
  EXPECT_EQ(kv300.statusBar.stopBitsPrefix, "Stop: ");
  // Parity is one fixed full text rather than a prefix, unlike the four fields above.
  EXPECT_EQ(kv300.statusBar.parityText, "Parity:None");

  EXPECT_TRUE(kv300.wiringView.available);
  EXPECT_EQ(kv300.wiringView.formName, "TForm_Connection");
  EXPECT_EQ(kv300.wiringView.caption, "결선도 보기--");
  EXPECT_EQ(kv300.wiringView.rs232Banner, "▷ RS232C Channel");
  EXPECT_EQ(kv300.wiringView.rs485Banner, "▷ RS485 Channel");
  // The close caption's inner space is part of the expected text.
  EXPECT_EQ(kv300.wiringView.closeCaption, "닫 기");

  for (const Model model : {Model::Kv200S, Model::Kv200, Model::Kv100}) {
    EXPECT_FALSE(linkProfile(model).mainWindow.statusBar.available) << modelName(model);
    EXPECT_FALSE(linkProfile(model).mainWindow.wiringView.available) << modelName(model);
  }
}

// Kv300 finds its servo-on input through assignments: 12 registers from 700 and a function value
// of 1. The other models use one fixed input index.
TEST(LinkProfileServoOnCheck, HowEachModelFindsTheServoOnInput) {
  const ServoOnInputCheck& kv300 = linkProfile(Model::Kv300).servoOnCheck;
  EXPECT_EQ(kv300.rule, ServoOnRule::AssignedInput);
  EXPECT_EQ(kv300.assignmentRegister, 700);
  EXPECT_EQ(kv300.assignmentCount, 12);
  EXPECT_EQ(kv300.servoOnFunction, 1);

  const ServoOnInputCheck& kv200s = linkProfile(Model::Kv200S).servoOnCheck;
  EXPECT_EQ(kv200s.rule, ServoOnRule::FixedInput);
  EXPECT_EQ(kv200s.inputIndex, 6U);

  const ServoOnInputCheck& kv200 = linkProfile(Model::Kv200).servoOnCheck;
  EXPECT_EQ(kv200.rule, ServoOnRule::FixedInput);
  EXPECT_EQ(kv200.inputIndex, 0U);

  // Every model's inputIndex must be below link::kInputTerminals, including Kv300, whose rule does
  // not use a fixed index.
  for (const Model model : kAllModels) {
    EXPECT_LT(linkProfile(model).servoOnCheck.inputIndex, link::kInputTerminals);
  }
  // KV-100: the first character of the I/O text is the servo-on input.
  const ServoOnInputCheck& kv100 = linkProfile(Model::Kv100).servoOnCheck;
  // Kv100 uses index 0, the same as Kv200; the comment above ties it to the first character of the
  // I/O text.
  EXPECT_EQ(kv100.rule, ServoOnRule::FixedInput);
  EXPECT_EQ(kv100.inputIndex, 0U);
}

}  // namespace
}  // namespace tarvo::models

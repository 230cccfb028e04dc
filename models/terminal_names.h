#pragma once

#include <array>
#include <cstddef>
#include <string_view>

// Names of the drives' input and output terminals and of the main window controls that
// show them, for the tables that several models share: the terminal lamps, the report
// sheet's status block and the input forcing page.
namespace tarvo::models {

inline constexpr std::size_t kInputTerminalCount = 12;

// The speed drives' inputs in input bit order: KV-300's preset labels, KV-200's inputs
// (KV-100 sends the three speed inputs the other way round).
inline constexpr std::array<std::string_view, kInputTerminalCount> kSpeedDriveInputNames{
    "SVONEN", "SPD1",  "SPD2", "SPD3",  "DIR",  "P/PI",
    "CCWLIM", "CWLIM", "TLIM", "ESTOP", "STOP", "ALMRST",
};

// The outputs of the KV-200 and the KV-100 in the order of the output lamps.
inline constexpr std::array<std::string_view, 9> kSpeedDriveOutputNames{
    "BRAKE", "INSPD/INPOS", "ZSPD", "RDY", "TRQOUT", "ALARM", "ALARM1", "ALARM2", "ALARM3",
};

// The main window's input lamps, one per input bit, named after the speed drives'
// inputs; other models label the same lamps with their own inputs.
inline constexpr std::array<std::string_view, kInputTerminalCount> kInputLampControls{
    "LED_SVONEN", "LED_SPD1",  "LED_SPD2", "LED_SPD3",  "LED_DIR",  "LED_PPI",
    "LED_CCWLIM", "LED_CWLIM", "LED_TLIM", "LED_ESTOP", "LED_STOP", "LED_ALMRST",
};

// The output lamps of the English loaders (KV-300 has a tenth, LED_ALARM0, before
// LED_ALARM1).
inline constexpr std::array<std::string_view, 9> kOutputLampControls{
    "LED_BRAKE", "LED_INSPD",  "LED_ZSPD",   "LED_RDY",    "LED_TRQOUT",
    "LED_ALARM", "LED_ALARM1", "LED_ALARM2", "LED_ALARM3",
};

// The labels beside the input lamps (and the input switches of the forcing page) that a
// model may rename after the drive's input assignment.
inline constexpr std::array<std::string_view, kInputTerminalCount> kInputLabelControls{
    "Lbl_Input_01", "Lbl_Input_02", "Lbl_Input_03", "Lbl_Input_04", "Lbl_Input_05", "Lbl_Input_06",
    "Lbl_Input_07", "Lbl_Input_08", "Lbl_Input_09", "Lbl_Input_10", "Lbl_Input_11", "Lbl_Input_12"};

}  // namespace tarvo::models

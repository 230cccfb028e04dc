#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "models/table_parts.h"

// Terminal function names of the KV-300. The item index is the function code the drive
// stores for a terminal (P7-xx for inputs, P8-xx for outputs): the parameter pages offer
// these lists, and the main window names its terminal lamps after them.
namespace tarvo::models::kv300 {

inline constexpr std::size_t kFunctionCodeCount = 31;

// Codes 25 to 30 are the setup functions of inputs and outputs alike; the codes after a
// side's last named function up to 24 are "None".
inline constexpr std::size_t kFirstSetupCode = 25;
inline constexpr std::array<std::string_view, 6> kSetupFunctionNames{
    "SETUP1", "SETUP2", "SETUP3", "SETUP4", "SETUP5", "SETUP6",
};

template <std::size_t N>
constexpr std::array<std::string_view, kFunctionCodeCount> functionNames(
    const std::array<std::string_view, N>& named) {
  return joined(named, repeated<kFirstSetupCode - N>(std::string_view{"None"}),
                kSetupFunctionNames);
}

// clang-format off
inline constexpr auto kInputFunctionNames = functionNames(std::array<std::string_view, 21>{
    "None",    //  0
    "SVONEN",  //  1: the assignment the servo-on check looks for
    "TYPE",    //  2
    "DIR",     //  3
    "PI/P",    //  4
    "GAITRS",  //  5
    "TRQ1",    //  6
    "TRQ2",    //  7
    "TRQ3",    //  8
    "SPD1",    //  9
    "SPD2",    // 10
    "SPD3",    // 11
    "TLIM",    // 12
    "CCWLIM",  // 13
    "CWLIM",   // 14
    "STOP",    // 15
    "ESTOP",   // 16
    "PLSINH",  // 17
    "PLSCLR",  // 18
    "ALMRST",  // 19
    "ABSREQ",  // 20
});

inline constexpr auto kOutputFunctionNames = functionNames(std::array<std::string_view, 19>{
    "None",         //  0
    "SVONOFF",      //  1
    "TYPEOUT",      //  2
    "BRAKE",        //  3
    "ZTRQ",         //  4
    "ZSPD",         //  5
    "INSPD/INPOS",  //  6
    "RDY",          //  7
    "PPIOUT",       //  8
    "TRQO/SPDO",    //  9
    "PCWO/PTQO",    // 10
    "NCWO/NTQO",    // 11
    "PCWRUN",       // 12
    "NCWRUN",       // 13
    "ALARM",        // 14: the assignment the status cycle watches for the alarm output
    "A_CODE0",      // 15
    "A_CODE1",      // 16
    "A_CODE2",      // 17
    "A_CODE3",      // 18
});
// clang-format on

inline constexpr std::size_t kServoOnInputCode = 1;
inline constexpr std::size_t kAlarmOutputCode = 14;

// Where the drive keeps the assignments: P7-01..P7-12 and P8-01..P8-10.
inline constexpr std::uint16_t kInputAssignmentRegister = 700;
inline constexpr std::uint16_t kInputAssignmentCount = 12;
inline constexpr std::uint16_t kOutputAssignmentRegister = 800;
inline constexpr std::uint16_t kOutputAssignmentCount = 10;

}  // namespace tarvo::models::kv300

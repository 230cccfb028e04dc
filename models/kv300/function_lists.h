#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

// Terminal function names of the KV-300. The item index is the function code the drive
// stores for a terminal (P7-xx for inputs, P8-xx for outputs): the parameter pages offer
// these lists, and the main window names its terminal lamps after them.
namespace tarvo::models::kv300 {

inline constexpr std::size_t kFunctionCodeCount = 31;

inline constexpr std::array<std::string_view, kFunctionCodeCount> kInputFunctionNames{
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
    "None",    // 21
    "None",    // 22
    "None",    // 23
    "None",    // 24
    "SETUP1",  // 25
    "SETUP2",  // 26
    "SETUP3",  // 27
    "SETUP4",  // 28
    "SETUP5",  // 29
    "SETUP6",  // 30
};

inline constexpr std::array<std::string_view, kFunctionCodeCount> kOutputFunctionNames{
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
    "None",         // 19
    "None",         // 20
    "None",         // 21
    "None",         // 22
    "None",         // 23
    "None",         // 24
    "SETUP1",       // 25
    "SETUP2",       // 26
    "SETUP3",       // 27
    "SETUP4",       // 28
    "SETUP5",       // 29
    "SETUP6",       // 30
};

inline constexpr std::size_t kServoOnInputCode = 1;
inline constexpr std::size_t kAlarmOutputCode = 14;

// Where the drive keeps the assignments: P7-01..P7-12 and P8-01..P8-10.
inline constexpr std::uint16_t kInputAssignmentRegister = 700;
inline constexpr std::uint16_t kInputAssignmentCount = 12;
inline constexpr std::uint16_t kOutputAssignmentRegister = 800;
inline constexpr std::uint16_t kOutputAssignmentCount = 10;

}  // namespace tarvo::models::kv300

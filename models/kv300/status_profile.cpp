#include "models/status_profile.h"
#include "models/kv300/function_lists.h"
#include "models/model_folders.h"

// KV-300 status box: 18 status registers from 10 (register 26, St-17, is the I/O status
// word, read but not shown as a value), terminal lamps whose labels follow the drive's
// terminal function assignments, and an alarm output found through those assignments.
namespace tarvo::models::kv300 {
namespace {

using enum StatusMeasure;
using namespace status_range;

// The I/O status word: inputs in bits 16-27, outputs in bits 0-9.
constexpr float kIoWord = 268370943.0F;  // 0x0FFF03FF

// clang-format off
constexpr std::array<StatusItem, 18> kItems{
    rtuStatus("St-01", "Display Select",       Constant,       "STextSt_01", 10, kInt,   100.0F,    1330.0F,  0),
    rtuStatus("St-02", "CMD Speed [rpm]",      CommandSpeed,   "STextSt_02", 11, kFloat, -kSpeed,   kSpeed,   -1),
    rtuStatus("St-03", "Motor Speed [rpm]",    MotorSpeed,     "STextSt_03", 12, kFloat, -kSpeed,   kSpeed,   -1),
    rtuStatus("St-04", "CW Speed LIM [rpm]",   Constant,       "STextSt_04", 13, kFloat, -kSpeed,   kSpeed,   -1),
    rtuStatus("St-05", "CCW Speed LIM [rpm]",  Constant,       "STextSt_05", 14, kFloat, -kSpeed,   kSpeed,   -1),
    rtuStatus("St-06", "Command Pulse [pls]",  CommandPulses,  "STextSt_06", 15, kFloat, -kPulses,  kPulses,  0,  kWholeNumber),
    rtuStatus("St-07", "Feedback Pulse [pls]", FeedbackPulses, "STextSt_07", 16, kFloat, -kPulses,  kPulses,  0,  kWholeNumber),
    rtuStatus("St-08", "Error Pulse [pls]",    PulseError,     "STextSt_08", 17, kFloat, -kPulses,  kPulses,  0,  kWholeNumber),
    rtuStatus("St-09", "Command Torque[%]",    Constant,       "STextSt_09", 18, kFloat, -kPercent, kPercent, -1),
    rtuStatus("St-10", "Load Rate[%]",         LoadRate,       "STextSt_10", 19, kFloat, 0.0F,      kPercent, -1),
    rtuStatus("St-11", "Max Load Rate[%]",     MaxLoadRate,    "STextSt_11", 20, kFloat, 0.0F,      kPercent, -1),
    rtuStatus("St-12", "CW TRQ LIM[%]",        Constant,       "STextSt_12", 21, kFloat, 0.0F,      kPercent, -1),
    rtuStatus("St-13", "CCW TRQ LIM[%]",       Constant,       "STextSt_13", 22, kFloat, 0.0F,      kPercent, -1),
    rtuStatus("St-14", "Inertia Ratio",        Constant,       "STextSt_14", 23, kFloat, 0.0F,      kInertia, -1),
    rtuStatus("St-15", "MULTI Turns [pls]",    Constant,       "STextSt_15", 24, kFloat, -kPulses,  kPulses,  0),
    rtuStatus("St-16", "Single Turn [pls]",    Constant,       "STextSt_16", 25, kFloat, 0.0F,      kPulses,  0),
    rtuStatus("St-17", "",                     Constant,       "",           26, kInt,   0.0F,      kIoWord,  0),
    rtuStatus("St-18", "Program Version",      Constant,       "STextSt_18", 27, kInt,   0.0F,      99.99F,   -2),
};

// Output lamps 1..9 show output terminal bits 1..9 (outputs P8-02..P8-10). The tenth
// label names the function of output 0 (P8-01), so the tenth lamp shows entry 0: lamp
// and label describe the same terminal.
constexpr std::array<TerminalLamp, 10> kOutputLamps{{
    {"LED_BRAKE",  "BRAKE",       "Lbl_Output_01", 1},
    {"LED_INSPD",  "INSPD/INPOS", "Lbl_Output_02", 2},
    {"LED_ZSPD",   "ZSPD",        "Lbl_Output_03", 3},
    {"LED_RDY",    "RDY",         "Lbl_Output_04", 4},
    {"LED_TRQOUT", "TRQO/SPDO",   "Lbl_Output_05", 5},
    {"LED_ALARM",  "ALARM",       "Lbl_Output_06", 6},
    {"LED_ALARM0", "A_CODE0",     "Lbl_Output_07", 7},
    {"LED_ALARM1", "A_CODE1",     "Lbl_Output_08", 8},
    {"LED_ALARM2", "A_CODE2",     "Lbl_Output_09", 9},
    {"LED_ALARM3", "A_CODE3",     "Lbl_Output_10", 0},
}};
// clang-format on

// Input lamp i shows entry i of the input terminal bits; its label is renamed to the
// function assigned to input i.
constexpr auto kInputLamps =
    terminalLamps(kInputLampControls, kSpeedDriveInputNames, 0, kInputLabelControls);

// Closing the P2, P7 or P8 page may have changed the assignments.
constexpr std::array<int, 3> kLabelResetPages{2, 7, 8};
// The factory wiring: input i gets the function its preset lamp label names, output 0
// (P8-01) the fourth alarm code line.
constexpr std::array<int, kInputAssignmentCount> kFactoryInputCodes{1,  9,  10, 11, 3,  4,
                                                                    13, 14, 12, 16, 15, 19};
constexpr std::array<int, kOutputAssignmentCount> kFactoryOutputCodes{18, 3,  6,  5,  7,
                                                                      9,  14, 15, 16, 17};

constexpr TerminalAssignments kAssignments{.available = true,
                                           .inputCodeRegister = kInputAssignmentRegister,
                                           .inputCount = kInputAssignmentCount,
                                           .outputCodeRegister = kOutputAssignmentRegister,
                                           .outputCount = kOutputAssignmentCount,
                                           .inputFunctionNames = kInputFunctionNames,
                                           .outputFunctionNames = kOutputFunctionNames,
                                           .servoOnInputCode = kServoOnInputCode,
                                           .outputLabelGate = 0,
                                           .outputLabelMaxCode = 18,
                                           .labelRefreshCycles = 2,
                                           .labelResetPages = kLabelResetPages,
                                           .factoryInputCodes = kFactoryInputCodes,
                                           .factoryOutputCodes = kFactoryOutputCodes};

constexpr StatusProfile kProfile =
    statusBlock(10, kItems, "St-17 (I/O Status )", kInputLamps, kOutputLamps,
                {.kind = AlarmCheckKind::AssignedAlarmOutput, .alarmOutputCode = kAlarmOutputCode},
                kAssignments);

}  // namespace

const StatusProfile& statusProfile() {
  return kProfile;
}

}  // namespace tarvo::models::kv300

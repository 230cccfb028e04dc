// Parameter groups of the KV-300. Nine groups P1 ... P9 on registers 100 x n onwards.
// Each row reads like the drive's parameter table: code, name, register, kind, minimum, maximum,
// decimals, input control, write button, servo-off interlock, then items and row-specific options.

#include <array>
#include <span>
#include <string_view>

#include "models/kv300/function_lists.h"
#include "models/model_folders.h"
#include "models/parameter_group.h"

namespace tarvo::models::kv300 {
namespace {

// clang-format off
// Motor list of P1-01: the item index is the motor ID. Blank items are IDs without a
// catalogued motor.
constexpr std::array<std::string_view, 100> kMotorList{
    "",         "",         "",         "",         "",  //  0- 4
    "KSA06-B",  "KSA08-A",  "",         "KSA12-A",  "KSA15-B",  //  5- 9
    "",        "KSB02-B", "KSB03-A", "KSB04-B", "KSB05-A",  // 10-14
    "KSB06-B", "",        "",        "",        "",         // 15-19
    "KSC01-A", "KSC02-B", "KSC03-A", "KSC04-B", "KSC05-A",  // 20-24
    "KSC06-B", "",        "",        "",        "",         // 25-29
    "KMD01-A", "KMD02-B", "KMD03-A", "KMD04-B", "KMD05-A",  // 30-34
    "KMD06-B", "",        "",        "",        "",         // 35-39
    "KMF01-A", "KMF02-B", "KMF03-A", "KMF04-B", "KMF05-A",  // 40-44
    "KMF06-B", "",        "",        "KMF12-A", "KMF15-B",  // 45-49
    "KHG01-A", "KHG02-B", "KHG03-A", "KHG04-B", "KHG05-A",  // 50-54
    "KHG06-B", "KHG08-A", "KHG10-B", "KHG12-A", "KHG15-B",  // 55-59
    "KHJ01-A", "KHJ02-B", "KHJ03-A", "KHJ04-B", "KHJ05-A",  // 60-64
    "KHJ06-B", "KHJ08-A", "KHJ10-B", "KHJ12-A", "KHJ15-B",  // 65-69
    "KLK01-A", "KLK02-B", "KLK03-A", "KLK04-B", "KLK05-A",  // 70-74
    "KLK06-B", "KLK08-A", "KLK10-B", "KLK12-A", "KLK15-B",  // 75-79
    "KLM01-A", "KLM02-B", "KLM03-A", "KLM04-B", "KLM05-A",  // 80-84
    "KLM06-B", "KLM08-A", "KLM10-B", "KLM12-A", "KLM15-B",  // 85-89
    "",        "",        "",        "",        "",         // 90-94
    "",        "",        "",        "KXP12-A", "KXP15-B",  // 95-99
};

// P1-15 offers the baud-rate codes "00" ... "15" and a blank item.
constexpr std::array<std::string_view, 17> kBaudRateItems{
    "00", "01", "02", "03", "04", "05", "06", "07", "08", "09", "10", "11", "12", "13", "14", "15", ""};

// P1-10 offers these six even pole counts from 2 to 12, while its limits run from 2 to 98. Unlike
// P1-01, P1-12 and P2-01, the row names no .source, so the options' default source applies.
constexpr std::array<std::string_view, 6> kPoleNumberItems{"2", "4", "6", "8", "10", "12"};
// P1-11 (register 110) offers ten drive IDs from 1 to 45 that are not consecutive, within limits
// of 0 to 150. Like P1-10, it leaves .source at its default. The page profile shades *P1-11 teal.
constexpr std::array<std::string_view, 10> kDriveIdItems{"1", "2", "4", "5", "8", "10", "15", "20", "30", "45"};
// P1-12 (register 111) offers these ten encoder names with ValueSource::EncoderIndex, a source
// kind no other row uses, within limits of 0 to 10.
constexpr std::array<std::string_view, 10> kEncoderItems{"Enc-0", "Enc-A", "Enc-b", "Enc-C", "Enc-d", "Enc-E", "Enc-F", "Enc-G", "Enc-P", "Enc-R"};
// P1-13 offers nine pulse counts, and its upper limit of 32768 equals the largest item. The texts
// 2048 and 32768 each appear twice, at positions 5 and 6 and at positions 7 and 8.
constexpr std::array<std::string_view, 9> kEncoderPulseItems{"2000", "2500", "3000", "5000", "6000", "2048", "2048", "32768", "32768"};
// P2-01 reads these with ValueSource::ListIndex, and its limits of 0 to 5 give one value per item:
// 0 torque, 1 speed, 2 position, then 3 speed/torque, 4 speed/position and 5 position/torque.
constexpr std::array<std::string_view, 6> kControlModeItems{"토크", "속도", "위치", "속도/토크", "속도/위치", "위치/토크"};

// P1: 20 entries, registers 100–119
constexpr std::array kP1Rows{
    rtu("*P1-01", "Motor ID", 100, kInt, 0.0F, 99.0F, 0, "ComboP1_1", "BtnP1_01", kServoOff, {.items = kMotorList, .source = ValueSource::IndexThenText, .step = RowStep::MotorIdRule}),
    rtu("P1-02", "Inertia [gfcm^2]", 101, kFloat, 0.01F, 999.99F, -2, "EditP1_02", "btnP1_02", kServoOff),
    rtu("P1-03", "TRQ CONS[kgfcm/A]", 102, kFloat, 0.1F, 999.99F, -2, "EditP1_03", "btnP1_03", kServoOff),
    rtu("*P1-04", "Phase Ls [mH]", 103, kFloat, 0.001F, 999.999F, -3, "EditP1_04", "btnP1_04", kServoOff),
    rtu("*P1-05", "Phase RES [Ω]", 104, kFloat, 0.001F, 999.999F, -3, "EditP1_05", "btnP1_05", kServoOff),
    rtu("*P1-06", "Rated Current [A]", 105, kFloat, 0.01F, 999.99F, -2, "EditP1_06", "btnP1_06", kServoOff),
    rtu("*P1-07", "Rated Speed [rpm]", 106, kFloat, 0.0F, 9999.0F, 0, "EditP1_07", "btnP1_07", kServoOff),
    rtu("*P1-08", "MAX Speed [rpm]", 107, kFloat, 0.0F, 9999.0F, 0, "EditP1_08", "btnP1_08", kServoOff),
    rtu("*P1-09", "Rated TRQ [kgfcm]", 108, kFloat, 0.0F, 9999.0F, 0, "EditP1_09", "btnP1_09", kServoOff),
    rtu("*P1-10", "Pole Number [pole]", 109, kInt, 2.0F, 98.0F, 0, "ComboP1_10", "BtnP1_10", kServoOff, {.items = kPoleNumberItems}),
    rtu("*P1-11", "Drive ID", 110, kInt, 0.0F, 150.0F, 0, "ComboP1_11", "BtnP1_11", kServoOff, {.items = kDriveIdItems}),
    rtu("*P1-12", "Encoder ID", 111, kInt, 0.0F, 10.0F, 0, "ComboP1_12", "BtnP1_12", kServoOff, {.items = kEncoderItems, .source = ValueSource::EncoderIndex}),
    rtu("*P1-13", "Encoder PLS [ppr]", 112, kInt, 1.0F, 32768.0F, 0, "ComboP1_13", "BtnP1_13", kServoOff, {.items = kEncoderPulseItems}),
    rtu("*P1-14", "Pulse Out Rate [ppr]", 113, kInt, 1.0F, 131072.0F, 0, "EditP1_14", "BtnP1_14", kServoOff),
    rtu("*P1-15", "COM Baud Rate", 114, kInt, 0.0F, 57600.0F, 0, "ComboP1_15", "BtnP1_15", kServoOff, {.items = kBaudRateItems, .source = ValueSource::IndexThenText}),
    rtu("*P1-16", "Serial Select", 115, kInt, 0.0F, 2.0F, 0, "ComboP1_16", "BtnP1_16", kServoOff, {.items = wholeNumbers(0, 2)}),
    rtu("*P1-17", "Serial I/O", 116, kInt, 0.0F, 2.0F, 0, "ComboP1_17", "BtnP1_17", kServoOff, {.items = wholeNumbers(0, 2)}),
    rtu("*P1-18", "Serial ID", 117, kInt, 0.0F, 31.0F, 0, "ComboP1_18", "BtnP1_18", kServoOff, {.items = wholeNumbers(0, 31), .step = RowStep::StationFollowsId}),
    rtu("*P1-19", "Parameter Lock", 118, kInt, 0.0F, 1.0F, 0, "ComboP1_19", "BtnP1_19", kServoOff, {.items = wholeNumbers(0, 1)}),
    rtu("*P1-20", "Absolute Origin", 119, kInt, 0.0F, 1.0F, 0, "ComboP1_20", "BtnP1_20", kServoOff, {.items = wholeNumbers(0, 1)}),
};

// P2: 33 entries, registers 200–232
constexpr std::array kP2Rows{
    rtu("*P2-01", "Control Mode", 200, kInt, 0.0F, 5.0F, 0, "ComboP2_01", "btnP2_01", kServoOff, {.items = kControlModeItems, .source = ValueSource::ListIndex}),
    rtu("P2-02", "Mode CHG Time[ms]", 201, kFloat, 100.0F, 10000.0F, -1, "EditP2_02", "btnP2_02", kFree),
    rtu("P2-03", "CCW TRQ Limit [%]", 202, kFloat, 0.0F, 300.0F, -1, "EditP2_03", "btnP2_03", kFree),
    rtu("P2-04", "CW TRQ Limit [%]", 203, kFloat, -300.0F, 0.0F, -1, "EditP2_04", "btnP2_04", kFree),
    rtu("P2-05", "CCW Speed Limit [rpm]", 204, kFloat, 0.0F, 6000.0F, -1, "EditP2_05", "btnP2_05", kFree),
    rtu("P2-06", "CW Speed Limit [rpm]", 205, kFloat, -6000.0F, 0.0F, -1, "EditP2_06", "btnP2_06", kFree),
    rtu("P2-07", "Brake Speed [rpm]", 206, kFloat, 0.0F, 9999.9F, -1, "EditP2_07", "btnP2_07", kFree),
    rtu("P2-08", "Brake Time [ms]", 207, kFloat, 0.0F, 10000.0F, -1, "EditP2_08", "btnP2_08", kFree),
    rtu("P2-09", "DB Mode", 208, kInt, 0.0F, 3.0F, 0, "ComboP2_09", "btnP2_09", kFree, {.items = wholeNumbers(0, 3)}),
    rtu("P2-10", "Notch Filter1", 209, kInt, 0.0F, 2.0F, 0, "ComboP2_10", "btnP2_10", kFree, {.items = wholeNumbers(0, 2)}),
    rtu("P2-11", "NF Frequency1 [Hz]", 210, kFloat, 50.0F, 2000.0F, -1, "EditP2_11", "btnP2_11", kFree),
    rtu("P2-12", "NF Bandwidth1 [%]", 211, kFloat, 10.0F, 99.9F, -1, "EditP2_12", "btnP2_12", kFree),
    rtu("P2-13", "Notch Filter2", 212, kInt, 0.0F, 1.0F, 0, "ComboP2_13", "btnP2_13", kFree, {.items = wholeNumbers(0, 1)}),
    rtu("P2-14", "NF Frequency2 [Hz]", 213, kFloat, 50.0F, 2000.0F, -1, "EditP2_14", "btnP2_14", kFree),
    rtu("P2-15", "NF Bandwidth2 [%]", 214, kFloat, 10.0F, 99.9F, -1, "EditP2_15", "btnP2_15", kFree),
    rtu("P2-16", "TRQ Filter TC [ms]", 215, kFloat, 0.0F, 1000.0F, -1, "EditP2_16", "btnP2_16", kFree),
    rtu("P2-17", "Auto Tuning", 216, kInt, 0.0F, 1.0F, 0, "ComboP2_17", "btnP2_17", kFree, {.items = wholeNumbers(0, 1)}),
    rtu("P2-18", "System Response", 217, kInt, 1.0F, 19.0F, 0, "ComboP2_18", "btnP2_18", kFree, {.items = wholeNumbers(1, 19)}),
    rtu("P2-19", "Inertia Ratio", 218, kFloat, 1.0F, 50.0F, -1, "EditP2_19", "btnP2_19", kFree),
    rtu("P2-20", "Gain ADJ Speed1[rpm]", 219, kFloat, 100.0F, 5000.0F, -1, "EditP2_20", "btnP2_20", kFree),
    rtu("P2-21", "Gain ADJ Speed2[rpm]", 220, kFloat, 10.0F, 500.0F, -1, "EditP2_21", "btnP2_21", kFree),
    rtu("P2-22", "Gain ADJ TRQ1 [%]", 221, kFloat, 50.0F, 300.0F, -1, "EditP2_22", "btnP2_22", kFree),
    rtu("P2-23", "Gain ADJ TRQ2 [%]", 222, kFloat, 0.0F, 300.0F, -1, "EditP2_23", "btnP2_23", kFree),
    rtu("P2-24", "Contact Gain TC [ms]", 223, kFloat, 0.0F, 10000.0F, -1, "EditP2_24", "btnP2_24", kFree),
    rtu("P2-25", "Temporary Stop", 224, kInt, 0.0F, 1.0F, 0, "ComboP2_25", "btnP2_25", kFree, {.items = wholeNumbers(0, 1)}),
    rtu("P2-26", "Emergency Stop", 225, kInt, 0.0F, 1.0F, 0, "ComboP2_26", "btnP2_26", kFree, {.items = wholeNumbers(0, 1)}),
    rtu("P2-27", "Direction Select", 226, kInt, 0.0F, 1.0F, 0, "ComboP2_27", "btnP2_27", kFree, {.items = wholeNumbers(0, 1)}),
    rtu("P2-28", "Ripple COMPEN", 227, kInt, 0.0F, 1.0F, 0, "ComboP2_28", "btnP2_28", kFree, {.items = wholeNumbers(0, 1)}),
    rtu("*P2-29", "Parameter Init", 228, kInt, 0.0F, 1.0F, 0, "", "btnP2_29", kServoOff, {.step = RowStep::Initialisation, .commandCaption = "초기화"}),
    rtu("P2-30", "Servo Off Delay Time", 229, kFloat, 0.0F, 1000.0F, -1, "EditP2_30", "btnP2_30", kFree),
    rtu("P2-31", "CW Limit", 230, kInt, 0.0F, 1.0F, 0, "ComboP2_31", "btnP2_31", kFree, {.items = wholeNumbers(0, 1)}),
    rtu("P2-32", "CCW Limit", 231, kInt, 0.0F, 1.0F, 0, "ComboP2_32", "btnP2_32", kFree, {.items = wholeNumbers(0, 1)}),
    rtu("P2-33", "Servo On/Off", 232, kInt, 0.0F, 1.0F, 0, "ComboP2_33", "btnP2_33", kFree, {.items = wholeNumbers(0, 1)}),
};

// P3: 24 entries, registers 300–323
constexpr std::array kP3Rows{
    rtu("*P3-01", "Speed Gain Mode", 300, kInt, 1.0F, 5.0F, 0, "ComboP3_01", "btnP3_01", kFree, {.items = wholeNumbers(1, 5)}),
    rtu("P3-02", "PI-IP Control [%]", 301, kFloat, 0.0F, 100.0F, -1, "EditP3_02", "btnP3_02", kFree),
    rtu("P3-03", "Friction COMPEN [%]", 302, kFloat, 0.0F, 100.0F, -1, "EditP3_03", "btnP3_03", kFree),
    rtu("P3-04", "Load COMPEN [%]", 303, kFloat, 0.0F, 100.0F, -1, "EditP3_04", "btnP3_04", kFree),
    rtu("P3-05", "SC Loop Gain1 [Hz]", 304, kFloat, 0.0F, 1000.0F, -1, "EditP3_05", "btnP3_05", kFree, {.step = RowStep::DerivedRadPerSec, .derivedName = "SC Loop Gain1 [rad/sec]", .derivedDisplay = "STextP3_05_1"}),
    rtu("P3-06", "SC TC1 [ms]", 305, kFloat, 0.0F, 10000.0F, -1, "EditP3_06", "btnP3_06", kFree),
    rtu("P3-07", "SC Loop Gain2 [Hz]", 306, kFloat, 0.0F, 1000.0F, -1, "EditP3_07", "btnP3_07", kFree, {.step = RowStep::DerivedRadPerSec, .derivedName = "SC Loop Gain2 [rad/sec]", .derivedDisplay = "STextP3_07_1"}),
    rtu("P3-08", "SC TC2 [ms]", 307, kFloat, 0.0F, 10000.0F, -1, "EditP3_08", "btnP3_08", kFree),
    rtu("P3-09", "Analog CMD TC [ms]", 308, kFloat, 0.0F, 2000.0F, -1, "EditP3_09", "btnP3_09", kFree),
    rtu("P3-10", "Accel Time [ms]", 309, kFloat, 0.0F, 90000.0F, -1, "EditP3_10", "btnP3_10", kFree),
    rtu("P3-11", "Decel Time [ms]", 310, kFloat, 0.0F, 90000.0F, -1, "EditP3_11", "btnP3_11", kFree),
    rtu("*P3-12", "S-Mode TC [ms]", 311, kFloat, 0.0F, 9000.0F, -1, "EditP3_12", "btnP3_12", kServoOff),
    rtu("P3-13", "Inspeed Range[rpm]", 312, kFloat, 0.0F, 9999.9F, -1, "EditP3_13", "btnP3_13", kFree),
    rtu("P3-14", "Zero SPD Range [rpm]", 313, kFloat, 0.0F, 9999.9F, -1, "EditP3_14", "btnP3_14", kFree),
    rtu("*P3-15", "Analog+10[V] SPD[rpm]", 314, kFloat, 0.0F, 9999.9F, -1, "EditP3_15", "btnP3_15", kServoOff),
    rtu("*P3-16", "Analog-10[V] SPD[rpm]", 315, kFloat, -10000.0F, 0.0F, -1, "EditP3_16", "btnP3_16", kServoOff),
    rtu("P3-17", "Auto Offset", 316, kInt, 0.0F, 1.0F, 0, "ComboP3_17", "btnP3_17", kFree, {.items = wholeNumbers(0, 1)}),
    rtu("P3-18", "Manual Offset [mV]", 317, kFloat, -1000.0F, 1000.0F, -1, "EditP3_18", "btnP3_18", kFree),
    rtu("*P3-19", "Override ENB", 318, kInt, 0.0F, 1.0F, 0, "ComboP3_19", "btnP3_19", kServoOff, {.items = wholeNumbers(0, 1)}),
    rtu("P3-20", "Clamp Mode", 319, kInt, 0.0F, 2.0F, 0, "ComboP3_20", "btnP3_20", kFree, {.items = wholeNumbers(0, 2)}),
    rtu("P3-21", "Clamp VOLT[mV]", 320, kFloat, -1000.0F, 1000.0F, -1, "EditP3_21", "btnP3_21", kFree),
    rtu("*P3-22", "FeedBack TC [ms]", 321, kFloat, 0.0F, 2000.0F, -1, "EditP3_22", "btnP3_22", kServoOff),
    rtu("P3-23", "Zero SPD VIB REJ [rpm]", 322, kFloat, 0.0F, 1000.0F, -1, "EditP3_23", "btnP3_23", kFree),
    rtu("*P3-24", "FeedForward TRQ", 323, kInt, 0.0F, 2.0F, 0, "ComboP3_24", "btnP3_24", kServoOff, {.items = wholeNumbers(0, 2)}),
};

// P4: 14 entries, registers 400–413
constexpr std::array kP4Rows{
    rtu("P4-01", "Speed1 [rpm]", 400, kFloat, -9999.9F, 9999.9F, -1, "EditP4_01", "BtnP4_01", kFree),
    rtu("P4-02", "Speed2 [rpm]", 401, kFloat, -9999.9F, 9999.9F, -1, "EditP4_02", "BtnP4_02", kFree),
    rtu("P4-03", "Speed3 [rpm]", 402, kFloat, -9999.9F, 9999.9F, -1, "EditP4_03", "BtnP4_03", kFree),
    rtu("P4-04", "Speed4 [rpm]", 403, kFloat, -9999.9F, 9999.9F, -1, "EditP4_04", "BtnP4_04", kFree),
    rtu("P4-05", "Speed5 [rpm]", 404, kFloat, -9999.9F, 9999.9F, -1, "EditP4_05", "BtnP4_05", kFree),
    rtu("P4-06", "Speed6 [rpm]", 405, kFloat, -9999.9F, 9999.9F, -1, "EditP4_06", "BtnP4_06", kFree),
    rtu("P4-07", "Speed7 [rpm]", 406, kFloat, -9999.9F, 9999.9F, -1, "EditP4_07", "BtnP4_07", kFree),
    rtu("P4-08", "Torque1 [%]", 407, kFloat, -300.0F, 300.0F, -1, "EditP4_08", "BtnP4_08", kFree),
    rtu("P4-09", "Torque2 [%]", 408, kFloat, -300.0F, 300.0F, -1, "EditP4_09", "BtnP4_09", kFree),
    rtu("P4-10", "Torque3 [%]", 409, kFloat, -300.0F, 300.0F, -1, "EditP4_10", "BtnP4_10", kFree),
    rtu("P4-11", "Torque4 [%]", 410, kFloat, -300.0F, 300.0F, -1, "EditP4_11", "BtnP4_11", kFree),
    rtu("P4-12", "Torque5 [%]", 411, kFloat, -300.0F, 300.0F, -1, "EditP4_12", "BtnP4_12", kFree),
    rtu("P4-13", "Torque6 [%]", 412, kFloat, -300.0F, 300.0F, -1, "EditP4_13", "BtnP4_13", kFree),
    rtu("P4-14", "Torque7 [%]", 413, kFloat, -300.0F, 300.0F, -1, "EditP4_14", "BtnP4_14", kFree),
};

// P5: 22 entries, registers 500–521
constexpr std::array kP5Rows{
    rtu("*P5-01", "POS Gain Mode", 500, kInt, 1.0F, 5.0F, 0, "ComboP5_01", "BtnP5_01", kFree, {.items = wholeNumbers(1, 5)}),
    rtu("*P5-02", "POS Pulse Type", 501, kInt, 0.0F, 5.0F, 0, "ComboP5_02", "BtnP5_02", kServoOff, {.items = wholeNumbers(0, 5)}),
    rtu("P5-03", "Speed Mode", 502, kInt, 0.0F, 1.0F, 0, "ComboP5_03", "BtnP5_03", kFree, {.items = wholeNumbers(0, 1)}),
    rtu("P5-04", "FeedForward [%]", 503, kFloat, 0.0F, 100.0F, -1, "EditP5_04", "BtnP5_04", kFree),
    rtu("P5-05", "PC P Gain1 [Hz]", 504, kFloat, 0.0F, 500.0F, -1, "EditP5_05", "BtnP5_05", kFree, {.step = RowStep::DerivedRadPerSec, .derivedName = "PC P Gain1 [rad/sec]", .derivedDisplay = "STextP5_05_1"}),
    rtu("P5-06", "PC P Gain2 [Hz]", 505, kFloat, 0.0F, 500.0F, -1, "EditP5_06", "BtnP5_06", kFree, {.step = RowStep::DerivedRadPerSec, .derivedName = "PC P Gain2 [rad/sec]", .derivedDisplay = "STextP5_06_1"}),
    rtu("P5-07", "PI-P Pulse ERR [pls]", 506, kInt, 0.0F, 99999.0F, 0, "EditP5_07", "BtnP5_07", kFree),
    rtu("P5-08", "IN Position [pls]", 507, kInt, 0.0F, 99999.0F, 0, "EditP5_08", "BtnP5_08", kFree),
    rtu("P5-09", "Follow ERR [pls]", 508, kInt, 0.0F, 99999.0F, 0, "EditP5_09", "BtnP5_09", kFree),
    rtu("P5-10", "POS CMD TC [ms]", 509, kFloat, 0.0F, 2000.0F, -1, "EditP5_10", "BtnP5_10", kFree),
    rtu("P5-11", "FF TC [ms]", 510, kFloat, 0.0F, 2000.0F, -1, "EditP5_11", "BtnP5_11", kFree),
    rtu("*P5-12", "ELCTR Gear NUM1", 511, kInt, 1.0F, 99999.0F, 0, "EditP5_12", "BtnP5_12", kServoOff),
    rtu("*P5-13", "ELCTR Gear DEN1", 512, kInt, 1.0F, 99999.0F, 0, "EditP5_13", "BtnP5_13", kServoOff),
    rtu("*P5-14", "ELCTR Gear NUM2", 513, kInt, 1.0F, 99999.0F, 0, "EditP5_14", "BtnP5_14", kServoOff),
    rtu("*P5-15", "ELCTR Gear DEN2", 514, kInt, 1.0F, 99999.0F, 0, "EditP5_15", "BtnP5_15", kServoOff),
    rtu("*P5-16", "ELCTR Gear NUM3", 515, kInt, 1.0F, 99999.0F, 0, "EditP5_16", "BtnP5_16", kServoOff),
    rtu("*P5-17", "ELCTR Gear DEN3", 516, kInt, 1.0F, 99999.0F, 0, "EditP5_17", "BtnP5_17", kServoOff),
    rtu("*P5-18", "ELCTR Gear NUM4", 517, kInt, 1.0F, 99999.0F, 0, "EditP5_18", "BtnP5_18", kServoOff),
    rtu("*P5-19", "ELCTR Gear DEN4", 518, kInt, 1.0F, 99999.0F, 0, "EditP5_19", "BtnP5_19", kServoOff),
    rtu("P5-20", "Bias SPD COMPEN[rpm]", 519, kFloat, -1000.0F, 1000.0F, -1, "EditP5_20", "BtnP5_20", kFree),
    rtu("P5-21", "Bias PLS Band [pls]", 520, kInt, 0.0F, 500.0F, -1, "EditP5_21", "BtnP5_21", kFree),
    rtu("P5-22", "Backlash Pulse [pls]", 521, kInt, 0.0F, 99999.0F, 0, "EditP5_22", "BtnP5_22", kFree),
};

// P6: 9 entries, registers 600–608
constexpr std::array kP6Rows{
    rtu("*P6-01", "Analog TRQ TC [ms]", 600, kFloat, 0.0F, 2000.0F, -1, "EditP6_01", "BtnP6_01", kServoOff),
    rtu("P6-02", "TRQ ACCEL Time [ms]", 601, kFloat, 0.0F, 9000.0F, -1, "EditP6_02", "BtnP6_02", kFree),
    rtu("P6-03", "TRQ DECEL Time [ms]", 602, kFloat, 0.0F, 9000.0F, -1, "EditP6_03", "BtnP6_03", kFree),
    rtu("*P6-04", "Torque S-Mode [ms]", 603, kFloat, 0.0F, 2000.0F, -1, "EditP6_04", "BtnP6_04", kServoOff),
    rtu("P6-05", "In Torque Range [%]", 604, kFloat, 0.0F, 100.0F, -1, "EditP6_05", "BtnP6_05", kFree),
    rtu("P6-06", "Stop TRQ Range[%]", 605, kFloat, 0.0F, 100.0F, -1, "EditP6_06", "BtnP6_06", kFree),
    rtu("P6-07", "10[V] Torque [%]", 606, kFloat, 0.0F, 300.0F, -1, "EditP6_07", "BtnP6_07", kFree),
    rtu("P6-08", "Auto Offset", 607, kInt, 0.0F, 1.0F, 0, "ComboP6_08", "BtnP6_08", kFree, {.items = wholeNumbers(0, 1)}),
    rtu("P6-09", "Manual Offset [mV]", 608, kFloat, -1000.0F, 1000.0F, -1, "EditP6_09", "BtnP6_09", kFree),
};

// P7: 12 entries, registers 700–711
constexpr std::array kP7Rows{
    rtu("*P7-01", "CN1-18", 700, kInt, 0.0F, 30.0F, 0, "ComboP7_1", "BtnP7_01", kServoOff, {.items = kInputFunctionNames, .source = ValueSource::ListIndex}),
    rtu("*P7-02", "CN1-43", 701, kInt, 0.0F, 20.0F, 0, "ComboP7_2", "BtnP7_02", kServoOff, {.items = kInputFunctionNames, .source = ValueSource::ListIndex}),
    rtu("*P7-03", "CN1-17", 702, kInt, 0.0F, 20.0F, 0, "ComboP7_3", "BtnP7_03", kServoOff, {.items = kInputFunctionNames, .source = ValueSource::ListIndex}),
    rtu("*P7-04", "CN1-42", 703, kInt, 0.0F, 20.0F, 0, "ComboP7_4", "BtnP7_04", kServoOff, {.items = kInputFunctionNames, .source = ValueSource::ListIndex}),
    rtu("*P7-05", "CN1-16", 704, kInt, 0.0F, 20.0F, 0, "ComboP7_5", "BtnP7_05", kServoOff, {.items = kInputFunctionNames, .source = ValueSource::ListIndex}),
    rtu("*P7-06", "CN1-41", 705, kInt, 0.0F, 20.0F, 0, "ComboP7_6", "BtnP7_06", kServoOff, {.items = kInputFunctionNames, .source = ValueSource::ListIndex}),
    rtu("*P7-07", "CN1-15", 706, kInt, 0.0F, 20.0F, 0, "ComboP7_7", "BtnP7_07", kServoOff, {.items = kInputFunctionNames, .source = ValueSource::ListIndex}),
    rtu("*P7-08", "CN1-40", 707, kInt, 0.0F, 20.0F, 0, "ComboP7_8", "BtnP7_08", kServoOff, {.items = kInputFunctionNames, .source = ValueSource::ListIndex}),
    rtu("*P7-09", "CN1-14", 708, kInt, 0.0F, 20.0F, 0, "ComboP7_9", "BtnP7_09", kServoOff, {.items = kInputFunctionNames, .source = ValueSource::ListIndex}),
    rtu("*P7-10", "CN1-39", 709, kInt, 0.0F, 20.0F, 0, "ComboP7_10", "BtnP7_10", kServoOff, {.items = kInputFunctionNames, .source = ValueSource::ListIndex}),
    rtu("*P7-11", "CN1-13", 710, kInt, 0.0F, 20.0F, 0, "ComboP7_11", "BtnP7_11", kServoOff, {.items = kInputFunctionNames, .source = ValueSource::ListIndex}),
    rtu("*P7-12", "CN1-38", 711, kInt, 0.0F, 20.0F, 0, "ComboP7_12", "BtnP7_12", kServoOff, {.items = kInputFunctionNames, .source = ValueSource::ListIndex}),
};

// P8: 10 entries, registers 800–809
constexpr std::array kP8Rows{
    rtu("*P8-01", "CN1-23", 800, kInt, 0.0F, 30.0F, 0, "ComboP8_1", "BtnP8_01", kServoOff, {.items = kOutputFunctionNames, .source = ValueSource::ListIndex}),
    rtu("*P8-02", "CN1-48", 801, kInt, 0.0F, 20.0F, 0, "ComboP8_2", "BtnP8_02", kServoOff, {.items = kOutputFunctionNames, .source = ValueSource::ListIndex}),
    rtu("*P8-03", "CN1-22", 802, kInt, 0.0F, 20.0F, 0, "ComboP8_3", "BtnP8_03", kServoOff, {.items = kOutputFunctionNames, .source = ValueSource::ListIndex}),
    rtu("*P8-04", "CN1-47", 803, kInt, 0.0F, 20.0F, 0, "ComboP8_4", "BtnP8_04", kServoOff, {.items = kOutputFunctionNames, .source = ValueSource::ListIndex}),
    rtu("*P8-05", "CN1-21", 804, kInt, 0.0F, 20.0F, 0, "ComboP8_5", "BtnP8_05", kServoOff, {.items = kOutputFunctionNames, .source = ValueSource::ListIndex}),
    rtu("*P8-06", "CN1-46", 805, kInt, 0.0F, 20.0F, 0, "ComboP8_6", "BtnP8_06", kServoOff, {.items = kOutputFunctionNames, .source = ValueSource::ListIndex}),
    rtu("*P8-07", "CN1-20", 806, kInt, 0.0F, 20.0F, 0, "ComboP8_7", "BtnP8_07", kServoOff, {.items = kOutputFunctionNames, .source = ValueSource::ListIndex}),
    rtu("*P8-08", "CN1-45", 807, kInt, 0.0F, 20.0F, 0, "ComboP8_8", "BtnP8_08", kServoOff, {.items = kOutputFunctionNames, .source = ValueSource::ListIndex}),
    rtu("*P8-09", "CN1-19", 808, kInt, 0.0F, 20.0F, 0, "ComboP8_9", "BtnP8_09", kServoOff, {.items = kOutputFunctionNames, .source = ValueSource::ListIndex}),
    rtu("*P8-10", "CN1-44", 809, kInt, 0.0F, 20.0F, 0, "ComboP8_10", "BtnP8_10", kServoOff, {.items = kOutputFunctionNames, .source = ValueSource::ListIndex}),
};

// P9: 8 entries, registers 900–907
constexpr std::array kP9Rows{
    rtu("P9-01", "Monitor1", 900, kInt, 0.0F, 5.0F, 0, "ComboP9_01", "BtnP9_01", kFree, {.items = wholeNumbers(0, 5)}),
    rtu("P9-02", "Monitor ABS1", 901, kInt, 0.0F, 1.0F, 0, "ComboP9_02", "BtnP9_02", kFree, {.items = wholeNumbers(0, 1)}),
    rtu("P9-03", "Monitor Scale1", 902, kFloat, 0.0F, 2000.0F, -1, "EditP9_03", "BtnP9_03", kFree),
    rtu("P9-04", "Monitor Offset1", 903, kFloat, -1000.0F, 1000.0F, -1, "EditP9_04", "BtnP9_04", kFree),
    rtu("P9-05", "Monitor2", 904, kInt, 0.0F, 5.0F, 0, "ComboP9_05", "BtnP9_05", kFree, {.items = wholeNumbers(0, 5)}),
    rtu("P9-06", "Monitor ABS2", 905, kInt, 0.0F, 1.0F, 0, "ComboP9_06", "BtnP9_06", kFree, {.items = wholeNumbers(0, 1)}),
    rtu("P9-07", "Monitor Scale2", 906, kFloat, 0.0F, 2000.0F, -1, "EditP9_07", "BtnP9_07", kFree),
    rtu("P9-08", "Monitor Offset2", 907, kFloat, -1000.0F, 1000.0F, -1, "EditP9_08", "BtnP9_08", kFree),
};

// The nine groups run in order from P1 to P9, so group n sits at index n − 1. Each group's
// descriptors come from descriptorTable applied to that group's own row array. The three longest
// groups, P2 (33 rows), P3 (24) and P5 (22), are the ones set to two columns, and P6, P8 and P9
// are the ones with staysOnTop false. The 152 rows sit on register 100·n plus the row number less
// one; for example, P5-05 is on 100·5 + 4 = 504.
constexpr std::array kGroups{
    ParameterGroup{.number = 1, .formName = "TForm_P1", .buttonName = "btnP1", .buttonCaption = "P1 : Motor    ", .pageCaption = "Motor and System Menu", .rows = kP1Rows, .descriptors = descriptorTable<kP1Rows>, .staysOnTop = true, .closeCaption = "닫기"},
    ParameterGroup{.number = 2, .formName = "TForm_P2", .buttonName = "BtnP2", .buttonCaption = "P2 : Control  ", .pageCaption = "Control Mode Parameters( Control Mode : P2-- )", .rows = kP2Rows, .descriptors = descriptorTable<kP2Rows>, .twoColumns = true, .staysOnTop = true, .closeCaption = "닫 기"},
    ParameterGroup{.number = 3, .formName = "TForm_P3", .buttonName = "BtnP3", .buttonCaption = "P3 : Speed   ", .pageCaption = "Speed Control Parameters (Speed Mode: P3--)", .rows = kP3Rows, .descriptors = descriptorTable<kP3Rows>, .twoColumns = true, .staysOnTop = true, .closeCaption = "닫 기"},
    ParameterGroup{.number = 4, .formName = "TForm_P4", .buttonName = "BtnP4", .buttonCaption = "P4 : CMD      ", .pageCaption = "Command Parameters (Position Mode: P4--)", .rows = kP4Rows, .descriptors = descriptorTable<kP4Rows>, .staysOnTop = true, .closeCaption = "닫 기"},
    ParameterGroup{.number = 5, .formName = "TForm_P5", .buttonName = "BtnP5", .buttonCaption = "P5 : Position", .pageCaption = "Position Control Parameters(Position Mode:P5--)", .rows = kP5Rows, .descriptors = descriptorTable<kP5Rows>, .twoColumns = true, .staysOnTop = true, .closeCaption = "닫 기"},
    ParameterGroup{.number = 6, .formName = "TForm_P6", .buttonName = "btnP6", .buttonCaption = "P6 : Torque ", .pageCaption = "Torque Control Parameters (Torque Mode: P6--)", .rows = kP6Rows, .descriptors = descriptorTable<kP6Rows>, .staysOnTop = false, .closeCaption = "닫 기"},
    ParameterGroup{.number = 7, .formName = "TForm_P7", .buttonName = "btnP7", .buttonCaption = "P7 : DIG INS ", .pageCaption = "Digital Input Control pameters (DIGINS Mode: P7--)", .rows = kP7Rows, .descriptors = descriptorTable<kP7Rows>, .staysOnTop = true, .closeCaption = "닫 기"},
    ParameterGroup{.number = 8, .formName = "TForm_P8", .buttonName = "btnP8", .buttonCaption = "P8 : DIG OUT", .pageCaption = "Digital Output Control Parameters ( DIGOUT MODE : P8--)", .rows = kP8Rows, .descriptors = descriptorTable<kP8Rows>, .staysOnTop = false, .closeCaption = "닫 기"},
    ParameterGroup{.number = 9, .formName = "TForm_P9", .buttonName = "btnP9", .buttonCaption = "P9 : Monitor ", .pageCaption = "Monitor Control Parameters ( Monitor MODE : P9--)", .rows = kP9Rows, .descriptors = descriptorTable<kP9Rows>, .staysOnTop = false, .closeCaption = "닫 기"},
};
// clang-format on

}  // namespace

// Returns a span over the namespace constant kGroups, so it stays valid for the whole run and
// always holds nine groups. The P7 registers 700..711 and P8 registers 800..809 are the ranges
// that the input and output assignment constants in function_lists.h name. The P7 and P8 rows
// offer the 31 function names, whose index is the stored code.
std::span<const ParameterGroup> parameterGroups() {
  return kGroups;
}

}  // namespace tarvo::models::kv300

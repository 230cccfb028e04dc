#pragma once

// What the KV-200 and the KV-200S share, kept once so the two cannot drift apart: the P1
// page (motor and system parameters, registers 100-114) and the main window's menus and
// link settings. Each model's own folder adds its differences.
#include <array>

#include "models/parameter_group.h"
#include "models/shared_items.h"

namespace tarvo::models::kv200_family {

// clang-format off
// P1: 15 entries, registers 100–114
inline constexpr std::array kP1Rows{
    rtu("*P1-01", "Motor ID", 100, kInt, 0.0F, 99.0F, 0, "COMBOP1_01", "BtnP1_01", kServoOff, {.items = kMotorIdItemsUpTo99, .step = RowStep::MotorIdRule}),
    rtu("*P1-02", "JM[gfcms2]", 101, kFloat, 0.01F, 999.99F, -2, "EditP1_02", "btnP1_02", kServoOff),
    rtu("*P1-03", "KT[kgfcm/A]", 102, kFloat, 0.01F, 999.99F, -2, "EditP1_03", "btnP1_03", kServoOff),
    rtu("*P1-04", "Ls(Phase)[mH]", 103, kFloat, 0.01F, 999.99F, -2, "EditP1_04", "btnP1_04", kServoOff),
    rtu("*P1-05", "Rs(Phase)[ohm]", 104, kFloat, 0.01F, 999.99F, -2, "EditP1_05", "btnP1_05", kServoOff),
    rtu("*P1-06", "Is(Rated)[Arms]", 105, kFloat, 0.01F, 999.99F, -2, "EditP1_06", "btnP1_06", kServoOff),
    rtu("*P1-07", "SPD(Max)[RPM]", 106, kFloat, 0.1F, 9999.9F, -1, "EditP1_07", "btnP1_07", kServoOff),
    rtu("*P1-08", "SPD(Rated)[RPM]", 107, kFloat, 0.1F, 9999.9F, -1, "EditP1_08", "btnP1_08", kServoOff),
    rtu("*P1-09", "Pole Number", 108, kInt, 2.0F, 98.0F, 0, "EditP1_09", "btnP1_09", kServoOff),
    rtu("*P1-10", "Power Amp Type", 109, kInt, 0.0F, 20.0F, 0, "ComboP1_10", "BtnP1_10", kServoOff, {.items = kPowerAmpTypeItems}),
    rtu("*P1-11", "Encoder Type", 110, kInt, 0.0F, 9.0F, 0, "ComboP1_11", "BtnP1_11", kServoOff, {.items = kEncoderTypeItems}),
    rtu("*P1-12", "Encoder PLS[PPR]", 111, kInt, 1.0F, 10000.0F, 0, "ComboP1_12", "BtnP1_12", kServoOff, {.items = kEncoderPulseItems}),
    rtu("*P1-13", "Parameter Lock", 112, kInt, 0.0F, 1.0F, 0, "ComboP1_13", "BtnP1_13", kServoOff, {.items = wholeNumbers(0, 1)}),
    rtu("*P1-14", "Slave ID", 113, kInt, 1.0F, 31.0F, 0, "ComboP1_14", "BtnP1_14", kServoOff, {.items = wholeNumbers(1, 31), .step = RowStep::StationFollowsId}),
    rtu("*P1-15", "IO Input Type", 114, kInt, 0.0F, 1.0F, 0, "ComboP1_15", "BtnP1_15", kServoOff, {.items = wholeNumbers(0, 1)}),
};
// clang-format on

}  // namespace tarvo::models::kv200_family

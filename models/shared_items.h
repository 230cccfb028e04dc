#pragma once

#include <array>
#include <string_view>

// Combo box items that several drive models share on their P1 pages.
namespace tarvo::models {

// clang-format off
// Motor IDs of the catalogued motors, ID 0 being a motor described by its constants.
// KV-200S and KV-200 know IDs up to 99, KV-100 up to 87. The item text is the ID written.
inline constexpr std::array<std::string_view, 66> kMotorIdItemsUpTo99{
    "0", "10", "11", "12", "13", "14", "15", "20", "21", "22", "23", "24",
    "25", "26", "30", "31", "32", "33", "34", "35", "40", "41", "42", "43",
    "44", "45", "50", "51", "52", "53", "54", "55", "56", "57", "60", "61",
    "62", "63", "64", "65", "66", "67", "70", "71", "72", "73", "80", "81",
    "82", "83", "84", "85", "86", "87", "88", "89", "90", "91", "92", "93",
    "94", "95", "96", "97", "98", "99",
};

inline constexpr std::array<std::string_view, 54> kMotorIdItemsUpTo87{
    "0", "10", "11", "12", "13", "14", "15", "20", "21", "22", "23", "24",
    "25", "26", "30", "31", "32", "33", "34", "35", "40", "41", "42", "43",
    "44", "45", "50", "51", "52", "53", "54", "55", "56", "57", "60", "61",
    "62", "63", "64", "65", "66", "67", "70", "71", "72", "73", "80", "81",
    "82", "83", "84", "85", "86", "87",
};

// Power amplifier types, encoder types and encoder line counts (P1-10 ... P1-12).
inline constexpr std::array<std::string_view, 9> kPowerAmpTypeItems{"0", "1", "2", "5", "6", "11", "12", "13", "14"};
inline constexpr std::array<std::string_view, 4> kEncoderTypeItems{"0", "1", "5", "6"};
inline constexpr std::array<std::string_view, 6> kEncoderPulseItems{"2000", "2048", "2500", "3000", "5000", "6000"};
// clang-format on

}  // namespace tarvo::models

#pragma once

#include <string_view>

// What a loader's status bar and title say about its connection, as the Korean locale
// shows it (English is its translation): "온라인: /dev/ttyUSB0, 57600 bps, 국번 1".
namespace tarvo::loader {

inline constexpr std::string_view kOffLineState = "오프라인";
inline constexpr std::string_view kOnLineState = "온라인: ";
inline constexpr std::string_view kLinkLostState = "통신 끊김: ";
inline constexpr std::string_view kWhereState = "%1, %2 bps";
inline constexpr std::string_view kStationState = ", 국번 %1";
inline constexpr std::string_view kSimulatedPrefix = "모의 드라이브 ";

}  // namespace tarvo::loader

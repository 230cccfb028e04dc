#pragma once

#include "models/table_parts.h"
#include "models/terminal_names.h"

// The KV-100 sends its speed inputs in the order SPD3, SPD2, SPD1: its inputs, as its
// lamps and its report sheet name them, are the speed drives' with SPD1 and SPD3 trading
// places.
namespace tarvo::models::kv100 {

inline constexpr auto kInputNames = exchanged(kSpeedDriveInputNames, 1, 3);

}  // namespace tarvo::models::kv100

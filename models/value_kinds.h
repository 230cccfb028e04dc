#pragma once

#include "link/parameter_descriptor.h"

// Short names for the value kinds, for the columns of the register-protocol tables.
namespace tarvo::models {

inline constexpr link::ValueKind kInt = link::ValueKind::Integer;
inline constexpr link::ValueKind kFloat = link::ValueKind::Float;

}  // namespace tarvo::models

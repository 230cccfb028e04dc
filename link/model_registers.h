#pragma once

#include <cstdint>

namespace tarvo::link {

// The two registers of the register protocol whose address differs per drive model.
struct RtuModelRegisters {
  std::uint16_t ioStatusRegister = 0;  // read with count 1, decoded into terminal bits
  std::uint16_t forcingRegister = 0;   // target of the input-forcing write
};

}  // namespace tarvo::link

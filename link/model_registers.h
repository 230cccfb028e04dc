#pragma once

#include <cstdint>

namespace tarvo::link {

// The request that proves the line is in step (RtuBus's line discipline): a read whose
// reply no other request of the bus can produce, because the bus never sends another
// read of this count. The registers read must exist on the drive; their values are not
// used.
struct LineSyncRead {
  std::uint16_t firstRegister = 0;
  std::uint16_t count = 0;
};

// The registers of the register protocol whose address differs per drive model.
struct RtuModelRegisters {
  std::uint16_t ioStatusRegister = 0;  // read with count 1, decoded into terminal bits
  std::uint16_t forcingRegister = 0;   // target of the input-forcing write
  LineSyncRead lineSync;
  // A register only this model has (the other models answer a read of it with an
  // exception): a drive that answers it is this model, one that refuses it is another.
  std::uint16_t modelCheckRegister = 0;
};

}  // namespace tarvo::link

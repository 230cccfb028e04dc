#pragma once

#include <QCoroTask>

#include <cstddef>
#include <vector>

#include "link/bus_error.h"
#include "link/drive_value.h"
#include "models/parameter_group.h"

namespace tarvo::link {

// Consecutive parameters of a group written in one request, as a download sends them.
class BlockWrites {
 public:
  // Writes `values` (each accepted by checkWrite) into the rows of `group` from
  // `firstRow` (0-based) on. The register protocol sends one block write (function 16);
  // a value that cannot be encoded gives EncodeFailed and sends nothing. A link without
  // block writes answers NotOnThisLink and sends nothing, and its parameters are written
  // one by one with writeParameter.
  virtual QCoro::Task<BusAck> writeParameterBlock(const models::ParameterGroup& group,
                                                  std::size_t firstRow,
                                                  std::vector<WriteValue> values) = 0;

 protected:
  ~BlockWrites() = default;
};

}  // namespace tarvo::link

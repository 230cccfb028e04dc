#pragma once

#include <QCoroTask>

#include <cstdint>

#include "link/bus_error.h"

namespace tarvo::link {

// Which drive on the line the requests go to, and whether it is there and of the model
// the link was made for: what connecting and a scan of stations need.
class DriveAddressing {
 public:
  [[nodiscard]] virtual std::uint8_t station() const = 0;
  virtual void setStation(std::uint8_t station) = 0;
  // One drive on the line: asks for its address. On an answer later requests go to it.
  virtual QCoro::Task<BusResult<std::uint8_t>> queryStation() = 0;
  // The link check of a link without station addresses: acknowledged when a drive
  // answers on the line.
  virtual QCoro::Task<BusAck> checkLink() = 0;
  // Whether the drive is the model the link was made for, from a register only that
  // model has: acknowledged when it answers it, DriveException when it refuses it (another
  // model), or the failure of the link. A link whose models cannot be told apart so
  // acknowledges at once.
  virtual QCoro::Task<BusAck> confirmModel() = 0;
  // A probe of many stations, each asked once (a scan): the line need not prove it is in
  // step before each, since a reply names the station that sent it.
  virtual void setProbingStations(bool probing) = 0;

 protected:
  ~DriveAddressing() = default;
};

}  // namespace tarvo::link

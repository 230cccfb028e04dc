#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "sim/drive_exchange.h"
#include "sim/fault_plan.h"
#include "sim/line_drives.h"
#include "sim/mbap_frames.h"
#include "sim/simulator_options.h"

// The drives on one line, without the line: one drive, or several sharing an RS-485 line
// at their own stations. Every byte the loader sends reaches every drive, and each cuts
// the stream with its own cutter, as a real drive on the line does; each answers only
// what is addressed to it (a broadcast, station 0, none), and the line carries back what
// they said together (line_collision.h): one answer as it is, the collision of several.
// A line of one drive is that drive's exchange, byte for byte. The pseudo-terminal drive
// and the network drive serve their line with it. Pure logic: no I/O, no locking.
namespace tarvo::sim {

class DriveLine {
 public:
  // One drive, of `options.model` at `options.station`.
  explicit DriveLine(const SimulatorOptions& options, SimClock::time_point start = SimClock::now());
  // The drives in the order given (lineMisfit() says whether they may share a line). Each
  // is made of `options` with its own model and station, a random seed of its own
  // (`options.seed` for the first, one more for each next, so their probable faults do
  // not strike in step) and, with several drives, log lines that start with its station.
  DriveLine(const SimulatorOptions& options, const std::vector<LineDrive>& drives,
            SimClock::time_point start = SimClock::now());

  // One byte from the loader that arrived at `now`, given to every drive. Nullopt while it
  // completes no drive's request; else the reply the line carries (`send` false when no
  // drive answers). A cable-pulled fault reports `cablePulled` once every drive's cable
  // is pulled: with one drive, when its own is.
  std::optional<ReplyShape> take(std::uint8_t byte, SimClock::time_point now);

  // Modbus TCP: one request as a gateway passes it on to its serial line (the unit id is
  // the station). A collision is no answer to a gateway: it sends nothing back.
  ReplyShape takeGatewayRequest(const MbapFrame& request, SimClock::time_point now);

  [[nodiscard]] bool holdsPartialFrame() const;
  void dropPartialFrame();

  [[nodiscard]] std::size_t size() const { return m_exchanges.size(); }
  // The drives in the order they were given.
  [[nodiscard]] DriveExchange& exchangeAt(std::size_t index) { return *m_exchanges.at(index); }
  [[nodiscard]] const DriveExchange& exchangeAt(std::size_t index) const {
    return *m_exchanges.at(index);
  }
  // Where the drive now at `station` is in the order (a written serial ID moves a drive);
  // none when no drive is there.
  [[nodiscard]] std::optional<std::size_t> indexOf(std::uint8_t station) const;

 private:
  // The line's reply to what each drive answered, the cables pulled noted.
  ReplyShape lineReplyTo(const std::vector<std::pair<std::size_t, ReplyShape>>& answers,
                         ReplyFraming framing);

  std::vector<std::unique_ptr<DriveExchange>> m_exchanges;
  std::vector<bool> m_cablePulled;  // per drive: a cable-pulled fault has struck it
  bool m_gatewayExceptions = false;
};

}  // namespace tarvo::sim

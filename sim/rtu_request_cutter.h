#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

// The drive's side of the register protocol: cuts the bytes a loader sends into
// request frames. A frame's length follows from its function code (and, for
// function 16, its byte count), never from the line going quiet.
namespace tarvo::sim {

struct CutRequest {
  std::vector<std::uint8_t> bytes;  // the whole frame, check included
  bool stationQuery = false;        // the one-byte station query
  bool checkOk = false;             // CRC matches (always true for the station query)
};

class RtuRequestCutter {
 public:
  // `stationQueryByte` is the model's one-byte query (0 when the model has none).
  explicit RtuRequestCutter(std::uint8_t stationQueryByte) : m_stationQueryByte(stationQueryByte) {}

  // Takes one byte; returns a frame when it completes one. Bytes that cannot start a
  // known frame are dropped one at a time until a frame lines up again.
  std::optional<CutRequest> feed(std::uint8_t byte);

  // Forgets a partial frame (the caller does so after a pause on the line).
  void reset() { m_buffer.clear(); }
  [[nodiscard]] bool holdsPartialFrame() const { return !m_buffer.empty(); }

 private:
  // Expected frame length for the bytes so far: 0 = not known yet, nullopt = not a frame.
  [[nodiscard]] std::optional<std::size_t> expectedLength() const;

  std::uint8_t m_stationQueryByte;
  std::vector<std::uint8_t> m_buffer;
};

}  // namespace tarvo::sim

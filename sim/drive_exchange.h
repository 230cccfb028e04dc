#pragma once

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "sim/ascii_responder.h"
#include "sim/drive_model.h"
#include "sim/fault_plan.h"
#include "sim/mbap_frames.h"
#include "sim/rtu_request_cutter.h"
#include "sim/simulator_options.h"

// The drive's side of one line, without the line: bytes from the loader go in, the shape
// of the reply comes out. It cuts requests, answers them from the drive model, lets the
// fault plan shape the answer, and counts and logs what it took. Pure logic: no I/O, no
// locking, no clock of its own (each byte comes with the time it arrived). A DriveLine
// puts one or several on a line, which the pseudo-terminal and the network drive serve;
// the in-process drive serves one directly.
namespace tarvo::sim {

// The request log keeps the first requests after it was cleared and the latest ones: a
// test looks at what a step sent first, or at what went out last, while an unpaced line
// may run thousands of status cycles in between. Only the first kRequestLogHead are one
// unbroken run.
inline constexpr std::size_t kRequestLogHead = 1000;

using SimClock = std::chrono::steady_clock;

// A partial request older than this is noise: a loader sends each frame in one go.
inline constexpr std::chrono::milliseconds kPartialFrameTimeout{100};

class DriveExchange {
 public:
  explicit DriveExchange(const SimulatorOptions& options,
                         SimClock::time_point start = SimClock::now());

  // Takes one byte that arrived at `now`. Returns nullopt while no request is complete;
  // once the byte completes one, the drive has answered it (its clock advanced to `now`)
  // and the result says how the reply leaves: `send` is false when the drive stays
  // silent (a frame for another station, a bad check, a fault). A partial request that
  // has waited longer than kPartialFrameTimeout is dropped before the byte is taken.
  std::optional<ReplyShape> take(std::uint8_t byte, SimClock::time_point now);

  // Modbus TCP (register-protocol models): one request as a gateway passes it on. The
  // drive takes the RTU frame the gateway makes of it (unit id as station, CRC added; no
  // station query on this line) like a frame off its serial line, and the reply goes
  // back as an MBAP frame with the request's transaction id and unit id, which the fault
  // rules shape as such. A request the drive does not answer (another station, a PDU it
  // cannot cut) gets no reply; whatever the PDU holds after the first frame is dropped.
  ReplyShape takeGatewayRequest(const MbapFrame& request, SimClock::time_point now);

  [[nodiscard]] bool holdsPartialFrame() const;
  void dropPartialFrame();

  [[nodiscard]] DriveModel& drive() { return m_drive; }
  [[nodiscard]] const DriveModel& drive() const { return m_drive; }
  [[nodiscard]] FaultPlan& faults() { return m_faults; }

  // Register protocol: frames received by function code (good check, any station).
  [[nodiscard]] std::uint64_t framesReceived(std::uint8_t function) const;
  // Character link: frames received by their first two body characters; the link check
  // counts as "\xFC".
  [[nodiscard]] std::uint64_t framesReceived(const std::string& kind) const;
  [[nodiscard]] std::uint64_t badFrames() const { return m_badFrames; }
  [[nodiscard]] std::uint64_t transactions() const { return m_faults.transactions(); }
  // The requests taken since the log was cleared, oldest first: the first 1000 and the
  // latest 1000 (a long run keeps its start and its end).
  [[nodiscard]] const std::vector<std::vector<std::uint8_t>>& requests() const {
    return m_requests;
  }
  // When each logged request was complete, on the drive's clock.
  [[nodiscard]] const std::vector<SimClock::time_point>& requestTimes() const {
    return m_requestTimes;
  }
  void clearRequestLog() {
    m_requests.clear();
    m_requestTimes.clear();
  }

 private:
  std::optional<ReplyShape> takeRtu(std::uint8_t byte, SimClock::time_point now);
  std::optional<ReplyShape> takeAscii(std::uint8_t byte, SimClock::time_point now);
  // Counts, answers and logs one register-protocol request; `gateway` is the MBAP header
  // of a request that came over Modbus TCP, whose reply goes back framed as MBAP.
  ReplyShape answerRtu(const CutRequest& request, SimClock::time_point now,
                       const std::optional<MbapHeader>& gateway);
  // Logs the request, lets the fault plan shape the reply and applies its alarm. Reply and
  // exception are RTU or character-link frames; with `gateway` they leave as MBAP frames.
  // `station` is the drive's when the request came: the fault rules aimed at it apply.
  ReplyShape answer(SimClock::time_point now, std::uint8_t station,
                    const std::vector<std::uint8_t>& request,
                    const std::optional<std::vector<std::uint8_t>>& reply,
                    const std::vector<std::uint8_t>& exception,
                    const std::optional<MbapHeader>& gateway = std::nullopt);
  void advanceClock(SimClock::time_point now);

  DriveModel m_drive;
  FaultPlan m_faults;
  std::function<void(const std::string&)> m_log;
  std::unique_ptr<RtuRequestCutter> m_rtuCutter;      // register-protocol models
  std::unique_ptr<AsciiRequestCutter> m_asciiCutter;  // the character-link model
  std::map<std::uint8_t, std::uint64_t> m_rtuCounts;
  std::map<std::string, std::uint64_t> m_asciiCounts;
  std::uint64_t m_badFrames = 0;
  std::vector<std::vector<std::uint8_t>> m_requests;
  std::vector<SimClock::time_point> m_requestTimes;
  SimClock::time_point m_lastAdvance;
  SimClock::time_point m_lastByte;
};

}  // namespace tarvo::sim

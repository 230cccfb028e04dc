/*
 * Serves one drive's side of a line: each byte goes to the exchange's single cutter (register
 * protocol or character link), and a completed request is counted, the drive model's clock is
 * moved to the request's time, the drive answers it, and the fault plan shapes that answer before
 * it is logged. Modbus TCP requests are turned into RTU frames and cut on a fresh cutter, so they
 * never mix with serial bytes. Settings are saved before a good write while fault rules exist and
 * put back when the shaped reply says the write was not carried out. The request log keeps its
 * first kRequestLogHead entries and a rolling tail.
 */
#include "sim/drive_exchange.h"

#include <cstdio>

#include "asciilink/ascii_frames.h"
#include "link/request_frames.h"
#include "sim/rtu_responder.h"

namespace tarvo::sim {
namespace {

// With kRequestLogHead this caps the log at 2000 requests.
constexpr std::size_t kRequestLogTail = 1000;

std::string hexText(const std::vector<std::uint8_t>& bytes) {
  std::string text;
  char digits[4];
  for (const std::uint8_t b : bytes) {
    // Four characters hold two hex digits, the space and the terminator.
    std::snprintf(digits, sizeof digits, "%02X ", b);
    text += digits;
  }
  if (!text.empty()) {
    // The trailing space goes: {0x01, 0xA5} gives "01 A5"; no bytes give an empty string.
    text.pop_back();
  }
  return text;
}

std::vector<std::uint8_t> refusalFrame() {
  // The character-link refusal frame, passed to the fault plan as its refusal reply.
  return {asciilink::kRefuseFrame.begin(), asciilink::kRefuseFrame.end()};
}

}  // namespace

// Both time marks start at `start`, so the first request advances the drive by the time since
// construction.
DriveExchange::DriveExchange(const SimulatorOptions& options, SimClock::time_point start)
    : m_drive(options.model, options.station),
      m_faults(options.seed),
      m_log(options.log),
      m_lastAdvance(start),
      m_lastByte(start) {
  // Fault rules from the options go into a plan seeded with options.seed, so a given seed gives
  // the same run of probable faults.
  for (const FaultRule& rule : options.faults) {
    m_faults.add(rule);
  }
  // Exactly one cutter is made; holdsPartialFrame(), dropPartialFrame() and take() choose by
  // whether m_rtuCutter is set.
  if (models::usesCharacterLink(options.model)) {
    m_asciiCutter = std::make_unique<AsciiRequestCutter>();
  } else {
    m_rtuCutter =
        std::make_unique<RtuRequestCutter>(m_drive.profile().link.station.stationQueryByte);
  }
}

bool DriveExchange::holdsPartialFrame() const {
  return m_rtuCutter ? m_rtuCutter->holdsPartialFrame() : m_asciiCutter->holdsPartialFrame();
}

void DriveExchange::dropPartialFrame() {
  if (m_rtuCutter) {
    m_rtuCutter->reset();
  } else {
    m_asciiCutter->reset();
  }
}

std::optional<ReplyShape> DriveExchange::take(std::uint8_t byte, SimClock::time_point now) {
  // The gap is measured to the previous byte before m_lastByte moves: bytes at 0 ms and 150 ms
  // give a gap above 100 ms, so the held partial frame goes and the new byte starts afresh.
  if (holdsPartialFrame() && now - m_lastByte > kPartialFrameTimeout) {
    dropPartialFrame();
  }
  m_lastByte = now;
  return m_rtuCutter ? takeRtu(byte, now) : takeAscii(byte, now);
}

std::optional<ReplyShape> DriveExchange::takeRtu(std::uint8_t byte, SimClock::time_point now) {
  const auto request = m_rtuCutter->feed(byte);
  if (!request) {
    return std::nullopt;
  }
  // A serial request carries no MBAP header, so the reply stays serial.
  return answerRtu(*request, now, std::nullopt);
}

ReplyShape DriveExchange::takeGatewayRequest(const MbapFrame& request, SimClock::time_point now) {
  // A cutter of its own, without the station query: each request stands alone, as the
  // gateway's serial line is quiet between them.
  RtuRequestCutter cutter(0);
  // Returns at the first frame the cutter completes, so any later PDU bytes are never fed.
  for (const std::uint8_t byte : rtuRequestOf(request)) {
    if (const auto cut = cutter.feed(byte)) {
      return answerRtu(*cut, now, request.header);
    }
  }
  // Nothing was cut: no count, no log entry, no clock advance and no fault shaping.
  ReplyShape silence;
  silence.send = false;
  return silence;
}

ReplyShape DriveExchange::answerRtu(const CutRequest& request, SimClock::time_point now,
                                    const std::optional<MbapHeader>& gateway) {
  // Counted before the station is known to match: a bad check counts as a bad frame, a good frame
  // by its function code, and a station query in neither.
  if (!request.checkOk) {
    ++m_badFrames;
  } else if (!request.stationQuery) {
    ++m_rtuCounts[request.bytes[1]];
  }
  // The model runs up to this request's time before it answers, so speeds and pulse counts in the
  // reply include the time since the last request.
  advanceClock(now);
  // The exception reply carries the station the drive had when the request came, even
  // when the request moves it to another one.
  const std::uint8_t station = m_drive.station();
  // Only good single or multiple register writes save settings, and only while the plan holds
  // rules; without a saved copy a shape marked notCarriedOut leaves the write in place.
  const bool writes =
      request.checkOk && !request.stationQuery &&
      (request.bytes[1] == link::kWriteRegister || request.bytes[1] == link::kWriteRegisters);
  std::optional<DriveModel::StoredSettings> before;
  if (writes && !m_faults.empty()) {
    before = m_drive.storedSettings();
  }
  const auto reply = respondRtu(m_drive, request);
  std::vector<std::uint8_t> exception;
  // An exception needs the function code at index 1; a frame shorter than two bytes leaves it
  // empty.
  if (request.bytes.size() >= 2) {
    exception = exceptionReply(station, request.bytes[1], kDeviceFailure);
  }
  ReplyShape shape = answer(now, station, request.bytes, reply, exception, gateway);
  if (shape.notCarriedOut && before) {
    m_drive.restoreSettings(std::move(*before));  // refused or never received: not written
  }
  return shape;
}

std::optional<ReplyShape> DriveExchange::takeAscii(std::uint8_t byte, SimClock::time_point now) {
  const auto request = m_asciiCutter->feed(byte);
  if (!request) {
    return std::nullopt;
  }
  if (!request->checkOk) {
    ++m_badFrames;
  } else {
    // A body shorter than two characters is counted under the whole body.
    ++m_asciiCounts[request->body.substr(0, 2)];
  }
  advanceClock(now);
  std::optional<DriveModel::StoredSettings> before;
  // Settings are saved only for good "PW" writes while fault rules exist, as on the register side.
  if (request->checkOk && request->body.starts_with("PW") && !m_faults.empty()) {
    before = m_drive.storedSettings();
  }
  // Read before the answer, which may change the station.
  const std::uint8_t station = m_drive.station();
  const auto reply = respondAscii(m_drive, *request);
  // The log holds the request re-framed from its body, not the raw bytes received.
  ReplyShape shape = answer(now, station, asciiFrame(request->body), reply, refusalFrame());
  if (shape.notCarriedOut && before) {
    m_drive.restoreSettings(std::move(*before));  // refused or never received: not written
  }
  return shape;
}

ReplyShape DriveExchange::answer(SimClock::time_point now, std::uint8_t station,
                                 const std::vector<std::uint8_t>& request,
                                 const std::optional<std::vector<std::uint8_t>>& reply,
                                 const std::vector<std::uint8_t>& exception,
                                 const std::optional<MbapHeader>& gateway) {
  // With 2000 requests logged, the entry at index 1000 (the oldest of the tail) goes, so the first
  // 1000 stay unbroken; times are erased at the same index so the two vectors stay paired.
  if (m_requests.size() >= kRequestLogHead + kRequestLogTail) {
    const auto oldestOfTheTail = static_cast<std::ptrdiff_t>(kRequestLogHead);
    m_requests.erase(m_requests.begin() + oldestOfTheTail);
    m_requestTimes.erase(m_requestTimes.begin() + oldestOfTheTail);
  }
  m_requests.push_back(request);
  m_requestTimes.push_back(now);
  // A request the drive does not answer never reaches the fault plan, so no rule shapes it or
  // raises an alarm from it.
  if (!reply) {
    if (m_log) {
      m_log("<- " + hexText(request) + "  (no reply)");
    }
    ReplyShape silence;
    silence.send = false;
    return silence;
  }
  // With a gateway, reply, exception and refusal are all wrapped with the request's MBAP header
  // before shaping, so fault rules work on the frames that actually leave.
  ReplyShape shape =
      gateway ? m_faults.shape(mbapReplyOf(*gateway, *reply), mbapReplyOf(*gateway, exception),
                               mbapReplyOf(*gateway, refusalFrame()), ReplyFraming::Mbap, station)
              : m_faults.shape(*reply, exception, refusalFrame(), ReplyFraming::Serial, station);
  if (shape.raiseAlarm) {
    // Applied after the reply is shaped, so the alarm shows only from the next request on.
    m_drive.raiseAlarm(*shape.raiseAlarm);
  }
  if (m_log) {
    std::vector<std::uint8_t> sent;
    // The chunks are joined into one hex line; a shape with send false is logged as held back.
    for (const auto& chunk : shape.chunks) {
      sent.insert(sent.end(), chunk.begin(), chunk.end());
    }
    m_log("<- " + hexText(request) + "\n-> " +
          (shape.send ? hexText(sent) : std::string("(held back)")));
  }
  return shape;
}

void DriveExchange::advanceClock(SimClock::time_point now) {
  // The elapsed time goes to the model in seconds as a double; the model ignores a zero or
  // negative step.
  m_drive.advance(std::chrono::duration<double>(now - m_lastAdvance).count());
  m_lastAdvance = now;
}

std::uint64_t DriveExchange::framesReceived(std::uint8_t function) const {
  const auto found = m_rtuCounts.find(function);
  // A function code never seen reads as 0 without adding a map entry.
  return found == m_rtuCounts.end() ? 0 : found->second;
}

std::uint64_t DriveExchange::framesReceived(const std::string& kind) const {
  const auto found = m_asciiCounts.find(kind);
  return found == m_asciiCounts.end() ? 0 : found->second;
}

}  // namespace tarvo::sim

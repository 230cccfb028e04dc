/*
 * Spreads each loader byte over one DriveExchange per drive, collects the answers of the drives a
 * request completed, and turns them into the single reply the line carries through lineReply().
 * Each drive keeps a sticky cable-pulled flag, and the line reports a pulled cable only when the
 * last one goes. Gateway requests reach every drive too, and when none answers and gateway
 * exceptions are on, the line makes the gateway's own exception reply. Each exchange gets its own
 * seed and, with several drives, a log that marks its station.
 */
#include "sim/drive_line.h"

#include <algorithm>
#include <string>
#include <utility>

#include "link/crc16.h"
#include "sim/line_collision.h"
#include "sim/mbap_frames.h"

namespace tarvo::sim {
namespace {

// The Modbus exception a gateway sends for a drive that did not answer it.
constexpr std::uint8_t kGatewayTargetSilent = 0x0B;

// The log of one drive among several: each of its lines starts with its station.
std::function<void(const std::string&)> stationLog(
    const std::function<void(const std::string&)>& log, std::uint8_t station) {
  // No log stays no log, so the drives log nothing.
  if (!log) {
    return {};
  }
  const std::string prefix = "station " + std::to_string(station) + " ";
  // Every line of a multi-line entry gets the prefix: "a\nb" at station 3 becomes "station 3
  // a\nstation 3 b".
  return [log, prefix](const std::string& lines) {
    std::string marked = prefix;
    for (const char c : lines) {
      marked += c;
      if (c == '\n') {
        marked += prefix;
      }
    }
    log(marked);
  };
}

}  // namespace

DriveLine::DriveLine(const SimulatorOptions& options, SimClock::time_point start)
    : DriveLine(options, {LineDrive{options.model, options.station}}, start) {}

DriveLine::DriveLine(const SimulatorOptions& options, const std::vector<LineDrive>& drives,
                     SimClock::time_point start)
    : m_gatewayExceptions(options.gatewayExceptions) {
  for (std::size_t i = 0; i < drives.size(); ++i) {
    // Each drive starts from a copy of the shared options, with only model, station, seed and log
    // changed.
    SimulatorOptions own = options;
    own.model = drives[i].model;
    own.station = drives[i].station;
    // Seeds run options.seed, +1, +2 in drive order, in unsigned arithmetic that wraps.
    own.seed = options.seed + static_cast<std::uint32_t>(i);
    // A single drive keeps the log as given, without a station prefix.
    if (drives.size() > 1) {
      own.log = stationLog(options.log, drives[i].station);
    }
    m_exchanges.push_back(std::make_unique<DriveExchange>(own, start));
  }
  // One flag per exchange, all clear at the start.
  m_cablePulled.assign(m_exchanges.size(), false);
}

std::optional<ReplyShape> DriveLine::take(std::uint8_t byte, SimClock::time_point now) {
  std::vector<std::pair<std::size_t, ReplyShape>> answers;
  for (std::size_t i = 0; i < m_exchanges.size(); ++i) {
    // Every drive sees every byte, even after another drive has answered, so each cutter stays in
    // step with the stream.
    if (auto answer = m_exchanges[i]->take(byte, now)) {
      answers.emplace_back(i, std::move(*answer));
    }
  }
  // No drive completed a request with this byte.
  if (answers.empty()) {
    return std::nullopt;
  }
  return lineReplyTo(answers, ReplyFraming::Serial);
}

ReplyShape DriveLine::takeGatewayRequest(const MbapFrame& request, SimClock::time_point now) {
  std::vector<std::pair<std::size_t, ReplyShape>> answers;
  for (std::size_t i = 0; i < m_exchanges.size(); ++i) {
    // Every drive's shape is kept, silent ones too, so lineReplyTo() sees each drive.
    answers.emplace_back(i, m_exchanges[i]->takeGatewayRequest(request, now));
  }
  ReplyShape reply = lineReplyTo(answers, ReplyFraming::Mbap);
  // Only when exceptions are enabled, nothing is sent, no cable is pulled, the connection stays,
  // and the PDU has a function code to echo.
  if (m_gatewayExceptions && !reply.send && !reply.cablePulled && !reply.closeConnection &&
      !request.pdu.empty()) {
    // The gateway's own answer for a drive that did not answer.
    std::vector<std::uint8_t> exception{request.header.unit,
                                        static_cast<std::uint8_t>(request.pdu.front() | 0x80U),
                                        kGatewayTargetSilent};
    const std::uint16_t check = link::crc16(exception);
    exception.push_back(static_cast<std::uint8_t>(check & 0xFFU));
    exception.push_back(static_cast<std::uint8_t>(check >> 8U));
    reply.send = true;
    // Replaces whatever chunks the silent shape held.
    reply.chunks = {mbapReplyOf(request.header, exception)};
  }
  return reply;
}

ReplyShape DriveLine::lineReplyTo(const std::vector<std::pair<std::size_t, ReplyShape>>& answers,
                                  ReplyFraming framing) {
  std::vector<ReplyShape> shapes;
  bool pulledNow = false;
  for (const auto& [index, shape] : answers) {
    shapes.push_back(shape);
    if (shape.cablePulled) {
      // A pulled cable stays pulled for that drive on every later request.
      m_cablePulled[index] = true;
      pulledNow = true;
    }
  }
  ReplyShape reply = lineReply(shapes, framing);
  // A drive whose cable is pulled is silent; the line as a whole (a Modbus TCP gateway's
  // connection) goes only with the last drive's cable.
  reply.cablePulled = pulledNow && std::all_of(m_cablePulled.begin(), m_cablePulled.end(),
                                               [](bool pulled) { return pulled; });
  return reply;
}

bool DriveLine::holdsPartialFrame() const {
  // True when any drive's cutter holds part of a frame.
  return std::any_of(m_exchanges.begin(), m_exchanges.end(),
                     [](const auto& exchange) { return exchange->holdsPartialFrame(); });
}

void DriveLine::dropPartialFrame() {
  for (const auto& exchange : m_exchanges) {
    exchange->dropPartialFrame();
  }
}

std::optional<std::size_t> DriveLine::indexOf(std::uint8_t station) const {
  for (std::size_t i = 0; i < m_exchanges.size(); ++i) {
    // Compares the station each drive has now, so a drive found here may have moved since
    // construction; the first match wins.
    if (m_exchanges[i]->drive().station() == station) {
      return i;
    }
  }
  return std::nullopt;
}

}  // namespace tarvo::sim

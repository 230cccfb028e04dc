/*
 * Test helpers that pair a simulated drive with a loader-side pty client and send it frames built
 * by the loader's own builders. RtuLink keeps one TransactionState for every register-protocol
 * exchange and routes every send through frame(), which also records the outcome that
 * acknowledged() checks. The request and reply accessors read back from that state, so they
 * describe only the most recent exchange. AsciiLink does the same for the KV-100 character link
 * but keeps no state between exchanges. Free helpers build test names, fault rules, float bit
 * patterns, exception replies and character frames.
 */
#include "drive_links.h"

#include <gtest/gtest.h>

#include <bit>
#include <stdexcept>

#include "link/crc16.h"
#include "link/reply_values.h"
#include "link/request_frames.h"
#include "link/value_codec.h"

namespace tarvo::test {
namespace {

// Only model, station and faults are set here; every other simulator option keeps its default.
sim::SimulatorOptions optionsFor(models::Model model, std::uint8_t station,
                                 std::vector<sim::FaultRule> faults) {
  sim::SimulatorOptions options;
  options.model = model;
  options.station = station;
  options.faults = std::move(faults);
  return options;
}

// A 32-bit register value as the request frames carry it.
link::ValueWord wordOf(std::uint32_t value) {
  // The high half goes first, e.g. 0x12345678 gives high 0x1234 and low 0x5678.
  return {static_cast<std::uint16_t>(value >> 16U), static_cast<std::uint16_t>(value & 0xFFFFU)};
}

}  // namespace

// Dashes are dropped because gtest names cannot hold them, so a name such as "KV-200S" would
// become "KV200S".
std::string testName(models::Model model) {
  std::string name;
  for (const char c : models::modelName(model)) {
    if (c != '-') {
      name += c;
    }
  }
  return name;
}

std::string modelParamName(const ::testing::TestParamInfo<models::Model>& param) {
  return testName(param.param);
}

// A rule that fails to parse throws with the parser's message, so a mistyped rule stops the test
// instead of quietly injecting no fault.
sim::FaultRule faultRule(std::string_view text) {
  const sim::ParsedRule parsed = sim::parseFaultRule(text);
  if (!parsed.rule) {
    throw std::invalid_argument("bad fault rule in test: " + parsed.error);
  }
  return *parsed.rule;
}

std::uint32_t singleBits(float value) {
  return std::bit_cast<std::uint32_t>(value);
}

std::vector<std::uint8_t> exceptionFrame(std::uint8_t station, std::uint8_t function,
                                         std::uint8_t code) {
  // The frame holds the station, the function with bit 7 set (function 3 becomes 0x83), the code,
  // and two zero bytes that the CRC overwrites.
  std::vector<std::uint8_t> frame{station, static_cast<std::uint8_t>(function | 0x80U), code, 0, 0};
  // The CRC covers the first three bytes and fills bytes 3 and 4, in the byte order putCrc uses.
  link::putCrc(frame.data() + 3, link::crc16(frame.data(), 3));
  return frame;
}

// --- Register protocol ---------------------------------------------------------------

RtuLink::RtuLink(models::Model model, std::uint8_t address, std::vector<sim::FaultRule> faults)
    : drive(optionsFor(model, address, std::move(faults))),
      client(drive.devicePath()),
      station(address),
      m_profile(models::modelProfile(model)) {}

// This reads through rtuRegisters, so it is only meaningful for models whose profile carries
// register-protocol registers.
std::uint16_t RtuLink::ioRegister() const {
  return m_profile.link.rtuRegisters->ioStatusRegister;
}

RtuExchange RtuLink::read(std::uint16_t first, std::uint16_t count) {
  return frame(link::buildReadRequest(station, first, count));
}

RtuExchange RtuLink::writeWord(std::uint16_t registerAddress, std::uint32_t value) {
  return frame(link::buildWriteRequest(station, registerAddress, wordOf(value)));
}

std::uint32_t RtuLink::loaderWord(const link::ParameterDescriptor& descriptor,
                                  std::string_view text) {
  const link::EncodedValue encoded = link::encodeForWrite(descriptor, text);
  // EXPECT rather than ASSERT lets the test go on; a refused text then falls back to a
  // default-constructed word.
  EXPECT_TRUE(encoded.ok()) << "the loader refuses \"" << text << "\" for register "
                            << descriptor.registerAddress;
  const link::ValueWord word = encoded.word.value_or(link::ValueWord{});
  // This recombines the two halves, the inverse of wordOf.
  return (static_cast<std::uint32_t>(word.high) << 16U) | word.low;
}

RtuExchange RtuLink::writeText(const link::ParameterDescriptor& descriptor, std::string_view text) {
  return writeWord(descriptor.registerAddress, loaderWord(descriptor, text));
}

RtuExchange RtuLink::writeBlock(std::uint16_t first, std::span<const std::uint32_t> values) {
  std::vector<link::ValueWord> words;
  for (const std::uint32_t value : values) {
    words.push_back(wordOf(value));
  }
  return frame(link::buildBlockWriteRequest(station, first, words));
}

RtuExchange RtuLink::force(std::uint16_t forceWord) {
  return frame(
      link::buildForcingRequest(station, m_profile.link.rtuRegisters->forcingRegister, forceWord));
}

RtuExchange RtuLink::command(const models::TestCommand& command) {
  // The command builds its own frame for this station.
  const link::ValueFrame bytes = command.valueFrame(station);
  return frame(bytes);
}

RtuExchange RtuLink::alarmFrame(const models::AlarmFrame& alarm) {
  const link::ValueFrame bytes =
      link::buildValueFrame(station, alarm.functionCode, alarm.registerAddress, alarm.value);
  return frame(bytes);
}

RtuExchange RtuLink::frame(std::span<const std::uint8_t> bytes) {
  // The shared state receives the request and reply bytes that the accessors below read.
  RtuExchange exchange = client.exchangeRtu(state, bytes, deadlineIn(kReplyWait));
  m_lastOutcome = exchange.outcome;
  return exchange;
}

RtuExchange RtuLink::queryStation(std::uint8_t queryByte) {
  // The pending flag is set and the old answer cleared before sending, so stationAnswer can only
  // hold this query's reply.
  state.stationQueryPending = true;
  state.stationAnswer = 0;
  const std::uint8_t query[] = {queryByte};
  return frame(query);
}

std::vector<std::uint8_t> RtuLink::request(std::size_t length) const {
  // length must not exceed the request buffer, because it is not checked here.
  return {state.request.begin(), state.request.begin() + static_cast<std::ptrdiff_t>(length)};
}

std::uint32_t RtuLink::sentWord() const {
  // The value starts after the station, function and two address bytes and is big-endian: bytes 00
  // 00 01 2C give 300.
  const std::uint8_t* value = state.request.data() + 4;
  return (static_cast<std::uint32_t>(value[0]) << 24U) |
         (static_cast<std::uint32_t>(value[1]) << 16U) |
         (static_cast<std::uint32_t>(value[2]) << 8U) | value[3];
}

std::vector<std::uint8_t> RtuLink::reply() const {
  return {state.reply.begin(),
          state.reply.begin() + static_cast<std::ptrdiff_t>(state.replyLength)};
}

std::uint8_t RtuLink::replyFunction() const {
  // This returns 0 until at least two reply bytes exist, so an empty or one-byte reply never reads
  // a stale function byte.
  return state.replyLength >= 2 ? state.reply[1] : 0;
}

std::vector<std::uint32_t> RtuLink::replyWords() const {
  std::vector<std::uint32_t> words;
  // Byte 2 is the byte count, and each value takes four bytes: a count of 8 yields two words, read
  // from offset 3.
  const std::size_t count = state.replyLength >= 3 ? state.reply[2] / 4U : 0;
  for (std::size_t i = 0; i < count; ++i) {
    const std::uint8_t* group = state.reply.data() + 3 + 4 * i;
    words.push_back((static_cast<std::uint32_t>(group[0]) << 24U) |
                    (static_cast<std::uint32_t>(group[1]) << 16U) |
                    (static_cast<std::uint32_t>(group[2]) << 8U) | group[3]);
  }
  return words;
}

std::vector<float> RtuLink::replyValues() const {
  return link::decodeRegisterValues(reply());
}

link::TerminalBits RtuLink::terminalBits() const {
  return link::decodeTerminalBits(reply());
}

bool RtuLink::acknowledged() const {
  // Before any exchange m_lastOutcome is empty, which never equals Handled, so the result is
  // false.
  return m_lastOutcome == link::ReplyOutcome::Handled && link::exceptionCodeOf(reply()) == 0;
}

// --- Character link ------------------------------------------------------------------

AsciiLink::AsciiLink(std::vector<sim::FaultRule> faults)
    : drive(optionsFor(models::Model::Kv100, 1, std::move(faults))),
      client(drive.devicePath()),
      m_profile(models::modelProfile(models::Model::Kv100)) {}

AsciiExchange AsciiLink::read(const asciilink::AsciiAddress& address) {
  const asciilink::AsciiRequest request = asciilink::buildReadRequest(address);
  // The address tells the client which reply belongs to this request, since no transaction state
  // is kept.
  return client.exchangeAscii(request.frame(), address, deadlineIn(kReplyWait));
}

AsciiExchange AsciiLink::write(const asciilink::AsciiAddress& address, std::string_view text,
                               const asciilink::AsciiParameterRecord& record) {
  const asciilink::WriteBuildResult built = asciilink::buildWriteRequest(address, text, record);
  EXPECT_EQ(built.error, asciilink::WriteBuildError::None)
      << "the loader refuses \"" << text << "\" for " << address.item << address.tens
      << address.units;
  return client.exchangeAscii(built.request.frame(), address, deadlineIn(kReplyWait));
}

AsciiExchange AsciiLink::send(std::span<const std::uint8_t> frame,
                              const asciilink::AsciiAddress& outstanding) {
  // Raw frames go out unchanged; the default empty address is used when no particular reply is
  // awaited.
  return client.exchangeAscii(frame, outstanding, deadlineIn(kReplyWait));
}

std::vector<std::uint8_t> asciiFrame(std::string_view body) {
  std::vector<std::uint8_t> frame;
  frame.reserve(body.size() + 3);
  frame.push_back(asciilink::kStartByte);
  for (const char c : body) {
    frame.push_back(static_cast<std::uint8_t>(c));
  }
  frame.push_back(asciilink::kEndByte);
  // The check byte covers everything after the start byte, which is the body plus the end byte.
  frame.push_back(asciilink::checkByte(std::span<const std::uint8_t>(frame).subspan(1)));
  return frame;
}

}  // namespace tarvo::test

#include "drive_links.h"

#include <gtest/gtest.h>

#include <bit>
#include <stdexcept>

#include "link/crc16.h"
#include "link/request_frames.h"
#include "link/value_codec.h"

namespace tarvo::test {
namespace {

sim::SimulatorOptions optionsFor(models::Model model, std::uint8_t station,
                                 std::vector<sim::FaultRule> faults) {
  sim::SimulatorOptions options;
  options.model = model;
  options.station = station;
  options.faults = std::move(faults);
  return options;
}

}  // namespace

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
  std::vector<std::uint8_t> frame{station, static_cast<std::uint8_t>(function | 0x80U), code, 0, 0};
  link::putCrc(frame.data() + 3, link::crc16(frame.data(), 3));
  return frame;
}

// --- Register protocol ---------------------------------------------------------------

RtuLink::RtuLink(models::Model model, std::uint8_t station, std::vector<sim::FaultRule> faults)
    : drive(optionsFor(model, station, std::move(faults))),
      state(*models::modelProfile(model).link.rtuRegisters),
      client(drive.devicePath()),
      m_profile(models::modelProfile(model)) {
  state.StationAddress = station;
  state.StationQueryPending = false;
}

std::uint16_t RtuLink::ioRegister() const {
  return state.Registers.ioStatusRegister;
}

RtuExchange RtuLink::read(std::uint16_t first, std::uint16_t count) {
  state.Register = first;
  state.ReadCount = count;
  m_lastLength = link::MAKE_REQUEST_ARRAY(state, link::kReadRegisters);
  return client.exchangeRtu(state, m_lastLength, deadlineIn(kReplyWait));
}

RtuExchange RtuLink::writeWord(std::uint16_t registerAddress, std::uint32_t value) {
  state.Register = registerAddress;
  state.ValueWords[0] = {static_cast<std::uint16_t>(value >> 16U),
                         static_cast<std::uint16_t>(value & 0xFFFFU)};
  state.CommandAcknowledged = false;
  m_lastLength = link::MAKE_REQUEST_ARRAY(state, link::kWriteRegister);
  return client.exchangeRtu(state, m_lastLength, deadlineIn(kReplyWait));
}

std::uint32_t RtuLink::loaderWord(const link::ParameterDescriptor& descriptor,
                                  std::string_view text) {
  state.CurrentDescriptor = descriptor;
  state.ValueWords[0] = {};
  EXPECT_TRUE(link::convertForWrite(state, text))
      << "the loader refuses \"" << text << "\" for register " << descriptor.Register();
  return (static_cast<std::uint32_t>(state.ValueWords[0].high) << 16U) | state.ValueWords[0].low;
}

RtuExchange RtuLink::writeText(const link::ParameterDescriptor& descriptor, std::string_view text) {
  return writeWord(descriptor.Register(), loaderWord(descriptor, text));
}

RtuExchange RtuLink::writeBlock(std::uint16_t first, std::span<const std::uint32_t> values) {
  state.Register = first;
  state.WriteCount = static_cast<std::uint16_t>(values.size());
  for (std::size_t i = 0; i < values.size(); ++i) {
    state.ValueWords[i] = {static_cast<std::uint16_t>(values[i] >> 16U),
                           static_cast<std::uint16_t>(values[i] & 0xFFFFU)};
  }
  m_lastLength = link::MAKE_REQUEST_ARRAY(state, link::kWriteRegisters);
  return client.exchangeRtu(state, m_lastLength, deadlineIn(kReplyWait));
}

RtuExchange RtuLink::force(std::uint16_t forceWord) {
  state.ForceWord = forceWord;
  state.CommandAcknowledged = false;
  m_lastLength = link::MAKE_REQUEST_ARRAY(state, link::kForceInputs);
  return client.exchangeRtu(state, m_lastLength, deadlineIn(kReplyWait));
}

RtuExchange RtuLink::command(const models::TestCommand& command) {
  const link::ValueFrame bytes = command.valueFrame(state.StationAddress);
  return frame(bytes);
}

RtuExchange RtuLink::alarmFrame(const models::AlarmFrame& alarm) {
  const link::ValueFrame bytes = link::buildValueFrame(state.StationAddress, alarm.functionCode,
                                                       alarm.registerAddress, alarm.value);
  return frame(bytes);
}

RtuExchange RtuLink::frame(std::span<const std::uint8_t> bytes) {
  state.CommandAcknowledged = false;
  m_lastLength = bytes.size();
  return client.exchangeRtu(state, bytes, deadlineIn(kReplyWait));
}

std::vector<std::uint8_t> RtuLink::request(std::size_t length) const {
  return {state.Request.begin(), state.Request.begin() + static_cast<std::ptrdiff_t>(length)};
}

std::vector<std::uint32_t> RtuLink::replyWords() const {
  std::vector<std::uint32_t> words;
  const std::size_t count = state.ReplyBytes[2] / 4U;
  for (std::size_t i = 0; i < count; ++i) {
    const std::uint8_t* group = state.ReplyBytes.data() + 3 + 4 * i;
    words.push_back((static_cast<std::uint32_t>(group[0]) << 24U) |
                    (static_cast<std::uint32_t>(group[1]) << 16U) |
                    (static_cast<std::uint32_t>(group[2]) << 8U) | group[3]);
  }
  return words;
}

// --- Character link ------------------------------------------------------------------

AsciiLink::AsciiLink(std::vector<sim::FaultRule> faults)
    : drive(optionsFor(models::Model::Kv100, 1, std::move(faults))),
      client(drive.devicePath()),
      m_profile(models::modelProfile(models::Model::Kv100)) {}

AsciiExchange AsciiLink::read(const asciilink::AsciiAddress& address) {
  const asciilink::AsciiRequest request = asciilink::TThread_MAKE_RD_Request_Array(address);
  return client.exchangeAscii(request.frame(), address, deadlineIn(kReplyWait));
}

AsciiExchange AsciiLink::write(const asciilink::AsciiAddress& address, std::string_view text,
                               const asciilink::AsciiParameterRecord& record) {
  const asciilink::WriteBuildResult built =
      asciilink::TThread_Make_WD_Request_Array(address, text, record);
  EXPECT_EQ(built.error, asciilink::WriteBuildError::None)
      << "the loader refuses \"" << text << "\" for " << address.item << address.tens
      << address.units;
  return client.exchangeAscii(built.request.frame(), address, deadlineIn(kReplyWait));
}

AsciiExchange AsciiLink::send(std::span<const std::uint8_t> frame,
                              const asciilink::AsciiAddress& outstanding) {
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
  frame.push_back(asciilink::checkByte(std::span<const std::uint8_t>(frame).subspan(1)));
  return frame;
}

}  // namespace tarvo::test

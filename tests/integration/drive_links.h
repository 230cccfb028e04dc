#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include <gtest/gtest.h>

#include "asciilink/ascii_frames.h"
#include "link/parameter_descriptor.h"
#include "link/reply_values.h"
#include "link/transaction_state.h"
#include "models/model.h"
#include "models/model_profile.h"
#include "pty_client.h"
#include "sim/fault_plan.h"
#include "sim/simulated_drive.h"

// A simulated drive and a loader-side client on its pty, with the requests the tests
// send most, built by the loader's own frame builders.
namespace tarvo::test {

inline constexpr std::array<models::Model, 3> kRtuModels{
    models::Model::Kv300, models::Model::Kv200S, models::Model::Kv200};

// "KV300" for test names (no dash allowed there).
std::string testName(models::Model model);
// The same for INSTANTIATE_TEST_SUITE_P over models.
std::string modelParamName(const ::testing::TestParamInfo<models::Model>& param);

sim::FaultRule faultRule(std::string_view text);

// The 32-bit register value of a float as an IEEE single.
std::uint32_t singleBits(float value);

// The exception reply a drive at `station` sends for `function` with `code`, CRC included.
std::vector<std::uint8_t> exceptionFrame(std::uint8_t station, std::uint8_t function,
                                         std::uint8_t code);

// A register-protocol drive (KV-300, KV-200S, KV-200) and the loader's transaction state.
class RtuLink {
 public:
  explicit RtuLink(models::Model model, std::uint8_t address = 1,
                   std::vector<sim::FaultRule> faults = {});

  [[nodiscard]] const models::ModelProfile& profile() const { return m_profile; }
  [[nodiscard]] std::uint16_t ioRegister() const;

  // Function 3 to `station`.
  RtuExchange read(std::uint16_t first, std::uint16_t count);
  // Function 6 with a raw 32-bit value.
  RtuExchange writeWord(std::uint16_t registerAddress, std::uint32_t value);
  // Function 6 with the loader's text conversion for `descriptor`; the test fails if the
  // loader itself would refuse the text.
  RtuExchange writeText(const link::ParameterDescriptor& descriptor, std::string_view text);
  // Function 16 with raw 32-bit values.
  RtuExchange writeBlock(std::uint16_t first, std::span<const std::uint32_t> values);
  // The input-forcing write to the model's forcing register.
  RtuExchange force(std::uint16_t forceWord);
  RtuExchange command(const models::TestCommand& command);
  RtuExchange alarmFrame(const models::AlarmFrame& frame);
  RtuExchange frame(std::span<const std::uint8_t> bytes);
  // The one-byte station query: the byte that comes back is the drive's address, left
  // in `state.stationAnswer`.
  RtuExchange queryStation(std::uint8_t queryByte);
  // The request just sent, as the loader built it.
  [[nodiscard]] std::vector<std::uint8_t> request(std::size_t length) const;
  // The 32-bit value the last function-6 request carried.
  [[nodiscard]] std::uint32_t sentWord() const;

  // The last complete reply the receive step took in, whatever its verdict.
  [[nodiscard]] std::vector<std::uint8_t> reply() const;
  // Its function byte (bit 7 set for an exception), 0 before any complete reply.
  [[nodiscard]] std::uint8_t replyFunction() const;
  // The 32-bit register values of the last function-3 or 0x50 reply.
  [[nodiscard]] std::vector<std::uint32_t> replyWords() const;
  // The same values as the loader decodes them.
  [[nodiscard]] std::vector<float> replyValues() const;
  // The terminal bits of the last read of the I/O status register with count 1.
  [[nodiscard]] link::TerminalBits terminalBits() const;
  // The last exchange was handled and its reply is not an exception: a write or
  // command frame was acknowledged.
  [[nodiscard]] bool acknowledged() const;
  // The value a parameter's text converts to on the wire, as the loader sends it.
  std::uint32_t loaderWord(const link::ParameterDescriptor& descriptor, std::string_view text);

  sim::SimulatedDrive drive;
  link::TransactionState state;
  PtyClient client;
  std::uint8_t station;  // the station every request goes to

 private:
  const models::ModelProfile& m_profile;
  std::optional<link::ReplyOutcome> m_lastOutcome;
};

// The KV-100 on the character link.
class AsciiLink {
 public:
  explicit AsciiLink(std::vector<sim::FaultRule> faults = {});

  [[nodiscard]] const models::ModelProfile& profile() const { return m_profile; }

  // A read built by buildReadRequest.
  AsciiExchange read(const asciilink::AsciiAddress& address);
  // A write built by buildWriteRequest; the test fails if the loader
  // itself would refuse the text.
  AsciiExchange write(const asciilink::AsciiAddress& address, std::string_view text,
                      const asciilink::AsciiParameterRecord& record);
  AsciiExchange send(std::span<const std::uint8_t> frame,
                     const asciilink::AsciiAddress& outstanding = {});

  sim::SimulatedDrive drive;
  PtyClient client;

 private:
  const models::ModelProfile& m_profile;
};

// A character-link frame: start byte, body, end byte, check byte.
std::vector<std::uint8_t> asciiFrame(std::string_view body);

}  // namespace tarvo::test

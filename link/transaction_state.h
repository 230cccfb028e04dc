#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "link/parameter_descriptor.h"

namespace tarvo::link {

// Size of the request and reply buffers. A request of function 16 therefore carries at
// most 47 values, and one read asks for at most 48 registers.
inline constexpr std::size_t kFrameBufferSize = 200;
inline constexpr std::size_t kMaxWriteValues = 47;
inline constexpr std::size_t kMaxReadRegisters = 48;
inline constexpr std::size_t kValueSlots = 100;
inline constexpr std::size_t kInputTerminals = 12;
inline constexpr std::size_t kOutputTerminals = 11;

// Station address in effect before a connection sets one.
inline constexpr std::uint8_t kInitialStationAddress = 50;

// The two registers of the link whose meaning differs per drive model.
struct RtuModelRegisters {
  std::uint16_t ioStatusRegister = 0;  // read with count 1, decoded into terminal bits
  std::uint16_t forcingRegister = 0;   // target of the input-forcing write (code 204)
};

// A 32-bit register value as the request frames carry it: high word first.
struct ValueWord {
  std::uint16_t high = 0;
  std::uint16_t low = 0;

  friend bool operator==(const ValueWord&, const ValueWord&) = default;
};

// The request and reply bookkeeping of the one transaction in flight. Owned by whoever
// owns the bus (the loader's main window); every bus step fills the request side,
// the receive path fills the reply side. Only one transaction is ever in flight, so it
// needs no lock. The completion event itself belongs to the owner: the receive step
// reports when it must be signalled.
struct TransactionState {
  explicit TransactionState(RtuModelRegisters modelRegisters) : Registers(modelRegisters) {}

  RtuModelRegisters Registers;

  // Request side.
  std::uint8_t StationAddress = kInitialStationAddress;
  std::uint8_t FunctionCode = 0;
  std::uint16_t Register = 0;
  std::uint16_t ReadCount = 0;
  std::uint16_t WriteCount = 0;
  std::array<ValueWord, kValueSlots> ValueWords{};
  std::uint16_t ForceWord = 0;
  std::array<std::uint8_t, kFrameBufferSize> Request{};
  ParameterDescriptor CurrentDescriptor{};

  // Reply side.
  std::vector<std::uint8_t> ReplyText;  // bytes of the reply being collected
  std::array<std::uint8_t, kFrameBufferSize> ReplyBytes{};
  std::int32_t ReplyLength = 0;
  std::uint8_t ReplyFunction = 0;
  std::uint16_t ReplyCrc = 0;
  std::array<float, kValueSlots> Values{};
  std::array<std::uint8_t, kInputTerminals> InputBits{};
  std::array<std::uint8_t, kOutputTerminals> OutputBits{};

  // Counters and flags.
  std::int32_t ErrorCount = 0;    // consecutive bad replies
  std::int32_t TimeoutCount = 0;  // consecutive response timeouts
  bool LinkLost = false;
  bool CommandAcknowledged = false;
  bool StationQueryPending = true;
  bool ServoOn = false;
};

}  // namespace tarvo::link

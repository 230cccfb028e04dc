/*
 * Builds the drive's reply to each cut request. respondRtu() stays silent for bad checks, short
 * frames and other stations, then dispatches on the function code to a builder that reads or
 * writes the DriveModel. It applies any pending station change only after the reply is built. A
 * builder that cannot serve a request returns an exception frame instead. Every frame built here
 * is closed by sealed(), which appends the CRC low byte first, while values travel as two
 * big-endian 16-bit words, high word first.
 */
#include "sim/rtu_responder.h"

#include "link/crc16.h"
#include "link/request_frames.h"
#include "link/transaction_state.h"

namespace tarvo::sim {
namespace {

std::vector<std::uint8_t> sealed(std::vector<std::uint8_t> frame) {
  const std::uint16_t crc = link::crc16(frame.data(), frame.size());
  frame.push_back(static_cast<std::uint8_t>(crc & 0xFFU));
  frame.push_back(static_cast<std::uint8_t>(crc >> 8U));
  return frame;
}

std::uint16_t wordAt(const std::vector<std::uint8_t>& frame, std::size_t offset) {
  // Register words are big-endian: bytes 0x12 0x34 give 0x1234.
  return static_cast<std::uint16_t>((frame[offset] << 8U) | frame[offset + 1]);
}

std::uint32_t valueAt(const std::vector<std::uint8_t>& frame, std::size_t offset) {
  // Two words form one 32-bit value, first word high: 00 01 00 02 gives 0x00010002.
  return (static_cast<std::uint32_t>(wordAt(frame, offset)) << 16U) | wordAt(frame, offset + 2);
}

void appendValue(std::vector<std::uint8_t>& frame, std::uint32_t value) {
  // Most significant byte first, matching valueAt.
  for (int shift = 24; shift >= 0; shift -= 8) {
    frame.push_back(static_cast<std::uint8_t>(value >> static_cast<unsigned>(shift)));
  }
}

// Reply laid out like a function-3 reply: station, function, byte count, values.
std::vector<std::uint8_t> valuesReply(std::uint8_t station, std::uint8_t function,
                                      const std::vector<double>& values) {
  std::vector<std::uint8_t> frame{station, function, static_cast<std::uint8_t>(4 * values.size())};
  for (const double value : values) {
    appendValue(frame, DriveModel::wireValue(value));
  }
  return sealed(std::move(frame));
}

std::vector<std::uint8_t> readReply(DriveModel& drive, const std::vector<std::uint8_t>& request) {
  const std::uint8_t station = request[0];
  const std::uint16_t first = wordAt(request, 2);
  const std::uint16_t count = wordAt(request, 4);
  // A zero count, or one above the read limit, is rejected before any register is read.
  if (count == 0 || count > link::kMaxReadRegisters) {
    return exceptionReply(station, link::kReadRegisters, kIllegalDataValue);
  }
  const std::uint16_t ioRegister = drive.profile().link.rtuRegisters->ioStatusRegister;
  std::vector<std::uint8_t> frame{station, link::kReadRegisters,
                                  static_cast<std::uint8_t>(4 * count)};
  for (std::uint32_t i = 0; i < count; ++i) {
    const auto address = static_cast<std::uint16_t>(first + i);
    const auto value = drive.read(address);
    // One unreadable address fails the whole read; bytes already appended are discarded.
    if (!value) {
      return exceptionReply(station, link::kReadRegisters, kIllegalDataAddress);
    }
    // The I/O status register holds terminal bits (inputs 16..27, outputs 0..9), which
    // the loader decodes as they are: never turned into a single.
    appendValue(frame,
                address == ioRegister ? drive.ioStatusWord() : DriveModel::wireValue(*value));
  }
  return sealed(std::move(frame));
}

std::vector<std::uint8_t> exceptionFor(WriteOutcome outcome, std::uint8_t station,
                                       std::uint8_t function) {
  // Undefined maps to illegal data address; every other outcome that is not Stored maps to illegal
  // data value.
  return exceptionReply(
      station, function,
      outcome == WriteOutcome::Undefined ? kIllegalDataAddress : kIllegalDataValue);
}

std::vector<std::uint8_t> writeReply(DriveModel& drive, const std::vector<std::uint8_t>& request) {
  const std::uint16_t address = wordAt(request, 2);
  const std::uint32_t value = valueAt(request, 4);
  // When force() accepts the address and value, writeWire is not called and the request is echoed.
  if (drive.force(address, value)) {
    return request;
  }
  const WriteOutcome outcome = drive.writeWire(address, value);
  if (outcome != WriteOutcome::Stored) {
    return exceptionFor(outcome, request[0], link::kWriteRegister);
  }
  return request;  // a write is acknowledged by its echo
}

std::vector<std::uint8_t> blockWriteReply(DriveModel& drive,
                                          const std::vector<std::uint8_t>& request) {
  const std::uint8_t station = request[0];
  const std::uint16_t first = wordAt(request, 2);
  const std::uint16_t count = wordAt(request, 4);
  // The header must agree with itself and with the frame: two registers need a byte count of 8 and
  // a 17-byte frame.
  if (count == 0 || request[6] != 4 * count || request.size() != 9U + 4U * count) {
    return exceptionReply(station, link::kWriteRegisters, kIllegalDataValue);
  }
  // Every value must be acceptable before any is stored.
  for (std::uint16_t i = 0; i < count; ++i) {
    const WriteOutcome outcome =
        drive.checkWire(static_cast<std::uint16_t>(first + i), valueAt(request, 7 + 4U * i));
    if (outcome != WriteOutcome::Stored) {
      return exceptionFor(outcome, station, link::kWriteRegisters);
    }
  }
  // Second pass stores the values the first pass accepted; writeWire's outcome is not looked at
  // here.
  for (std::uint16_t i = 0; i < count; ++i) {
    drive.writeWire(static_cast<std::uint16_t>(first + i), valueAt(request, 7 + 4U * i));
  }
  // The acknowledgement is the first six request bytes (station, function, first register, count)
  // with a fresh CRC.
  return sealed(std::vector<std::uint8_t>(request.begin(), request.begin() + 6));
}

std::vector<std::uint8_t> alarmReadReply(DriveModel& drive,
                                         const std::vector<std::uint8_t>& request) {
  // The word at offset 2 selects what is read; an address the model rejects gets illegal data
  // address.
  const auto values = drive.alarmRead(wordAt(request, 2));
  if (!values) {
    return exceptionReply(request[0], link::kAlarmRead, kIllegalDataAddress);
  }
  return valuesReply(request[0], link::kAlarmRead, *values);
}

}  // namespace

std::vector<std::uint8_t> exceptionReply(std::uint8_t station, std::uint8_t function,
                                         std::uint8_t code) {
  // The top bit of the function code marks the exception: function 3 becomes 0x83.
  return sealed({station, static_cast<std::uint8_t>(function | 0x80U), code});
}

std::optional<std::vector<std::uint8_t>> respondRtu(DriveModel& drive, const CutRequest& request) {
  if (request.stationQuery) {
    // The station query is answered with the bare station byte, with no CRC.
    return std::vector<std::uint8_t>{drive.station()};
  }
  // The 8-byte minimum covers the offsets up to 7 read by the builders below.
  if (!request.checkOk || request.bytes.size() < 8 || request.bytes[0] != drive.station()) {
    return std::nullopt;
  }
  const std::vector<std::uint8_t>& frame = request.bytes;
  std::vector<std::uint8_t> reply;
  switch (frame[1]) {
    case link::kReadRegisters:
      reply = readReply(drive, frame);
      break;
    case link::kWriteRegister:
      reply = writeReply(drive, frame);
      break;
    case link::kWriteRegisters:
      reply = blockWriteReply(drive, frame);
      break;
    case link::kAlarmRead:
      reply = alarmReadReply(drive, frame);
      break;
    default:  // command frames 0x46..0x49 are acknowledged by their echo
      // Frames from RtuRequestCutter reach this case only with the jog, auto-jog, simulation and
      // alarm command codes.
      drive.command(frame[1], wordAt(frame, 2), valueAt(frame, 4));
      reply = frame;
      break;
  }
  // Applied after the reply is built, so the acknowledgement still carries the old station and the
  // next request must use the new one.
  if (const auto station = drive.takeStationChange()) {
    drive.setStation(*station);
  }
  return reply;
}

}  // namespace tarvo::sim

/*
 * Serves one drive over the register protocol: each step builds a request for the bus's station,
 * hands it to the RtuBus (transact for single frames, readRegisters for value reads) and turns the
 * reply, or the bus's error, into the step's result. Reads decode register values and call the
 * `arrived` callback for each value in order, only after the whole read succeeded. Writes encode
 * every number against its parameter descriptor first, so a value that fails to encode never
 * reaches the line. Register addresses come from the profile's register set, or a
 * default-constructed one when the profile gives none.
 */
#include "runtime/link/rtu_drive_link.h"

#include <QPointer>

#include <algorithm>
#include <cmath>
#include <optional>

#include "link/number_text.h"
#include "link/request_frames.h"
#include "link/value_codec.h"

namespace tarvo::link {
namespace {

// A reply that holds fewer values than the step needs.
BusError missingValues() {
  return BusError{BusErrorKind::WrongLength};
}

std::vector<std::uint8_t> frameBytes(const ValueFrame& frame) {
  return {frame.begin(), frame.end()};
}

// `text` as the number a write of the parameter sends: a whole number where the write
// converts it as one (with `asInteger`, or an integer parameter), otherwise a decimal.
std::optional<double> writtenNumber(const ParameterDescriptor& descriptor, std::string_view text,
                                    bool asInteger) {
  // An integer parameter's text goes through the integer parser only, so the number it yields is
  // whole or there is none; other kinds are parsed as decimals.
  if (asInteger || descriptor.kind == ValueKind::Integer) {
    const std::optional<std::int32_t> whole = parseInteger(text);
    return whole ? std::optional<double>(*whole) : std::nullopt;
  }
  return parseDecimal(text);
}

}  // namespace

// The bus forwards its queued error-limit signal as this link's own. The sync read comes from the
// register set; a sync read whose count is zero leaves the line discipline off, as
// RtuBus::lineSyncOn requires a nonzero count.
RtuDriveLink::RtuDriveLink(const models::ModelProfile& profile, SerialPort& port, QObject* parent)
    : DriveLink(parent),
      m_profile(profile),
      m_registers(profile.link.rtuRegisters.value_or(RtuModelRegisters{})),
      m_bus(port) {
  connect(&m_bus, &RtuBus::errorLimitReached, this, &DriveLink::errorLimitReached);
  m_bus.setLineSync(m_registers.lineSync);
}

QCoro::Task<BusAck> RtuDriveLink::confirmModel() {
  // A zero register means the model has no check, so nothing is sent. Otherwise the reply's value
  // is not compared: any good answer to a one-register read of it confirms the model.
  if (m_registers.modelCheckRegister == 0) {
    co_return Acknowledged{};
  }
  const auto reply =
      co_await m_bus.transact(buildReadRequest(m_bus.station(), m_registers.modelCheckRegister, 1));
  if (!reply) {
    co_return reply.error();
  }
  co_return Acknowledged{};
}

QCoro::Task<BusResult<std::uint8_t>> RtuDriveLink::queryStation() {
  return m_bus.queryStation(m_profile.link.station.stationQueryByte);
}

QCoro::Task<BusAck> RtuDriveLink::checkLink() {
  // Register-protocol drives are found by their station, never by a link check.
  co_return BusError{BusErrorKind::NotOnThisLink};
}

// Any good reply, an echo included, counts as the acknowledgement; every bus error, DriveException
// among them, passes through unchanged.
QCoro::Task<BusAck> RtuDriveLink::acknowledged(std::vector<std::uint8_t> frame) {
  const auto reply = co_await m_bus.transact(std::move(frame));
  if (!reply) {
    co_return reply.error();
  }
  co_return Acknowledged{};
}

QCoro::Task<BusResult<std::vector<DriveValue>>> RtuDriveLink::readValues(
    std::uint16_t firstRegister, std::uint16_t count, ValueArrived arrived) {
  // The bus may split a read of the sync's count into two reads; the values come back joined in
  // register order, so index i is always the offset from firstRegister.
  const auto numbers = co_await m_bus.readRegisters(firstRegister, count);
  if (!numbers) {
    co_return numbers.error();
  }
  std::vector<DriveValue> values;
  values.reserve(numbers->size());
  for (const float number : *numbers) {
    values.push_back(DriveValue{number, {}});
  }
  if (arrived) {
    for (std::size_t i = 0; i < values.size(); ++i) {
      arrived(i, values[i]);
    }
  }
  co_return values;
}

QCoro::Task<BusResult<std::vector<DriveValue>>> RtuDriveLink::readGroup(
    const models::ParameterGroup& group, ValueArrived arrived) {
  // The group is read as one block of as many registers as it has descriptors, starting at its
  // first register.
  return readValues(group.firstRegister(), static_cast<std::uint16_t>(group.descriptors.size()),
                    std::move(arrived));
}

QCoro::Task<BusResult<std::vector<DriveValue>>> RtuDriveLink::readParameters(
    std::vector<models::ParameterTarget> targets, ValueArrived arrived) {
  if (targets.empty()) {
    co_return std::vector<DriveValue>{};
  }
  // One block from the lowest to the highest address covers every target. Example: targets at 14
  // and 10 read five registers from 10 and take offsets 4 and 0, so the values come back in the
  // targets' order, not the addresses'; a target named twice yields its value twice.
  const auto [lowest, highest] =
      std::minmax_element(targets.begin(), targets.end(), [](const auto& a, const auto& b) {
        return a.descriptor.registerAddress < b.descriptor.registerAddress;
      });
  const std::uint16_t first = lowest->descriptor.registerAddress;
  const auto count = static_cast<std::uint16_t>(highest->descriptor.registerAddress - first + 1);
  const auto block = co_await readValues(first, count, {});
  if (!block) {
    co_return block.error();
  }
  std::vector<DriveValue> values;
  values.reserve(targets.size());
  for (const models::ParameterTarget& target : targets) {
    const std::size_t offset = target.descriptor.registerAddress - first;
    // A reply with fewer values than the block asked for cannot supply this target, and the step
    // fails as WrongLength.
    if (offset >= block->size()) {
      co_return missingValues();
    }
    values.push_back((*block)[offset]);
  }
  if (arrived) {
    for (std::size_t i = 0; i < values.size(); ++i) {
      arrived(i, values[i]);
    }
  }
  co_return values;
}

WriteCheck RtuDriveLink::checkWrite(const models::ParameterTarget& target, std::string_view text,
                                    bool asInteger) const {
  const ParameterDescriptor& descriptor = target.descriptor;
  WriteCheck check;
  // The range texts are filled before any verdict, so a refusal can still show the allowed range.
  check.minimumText = parameterValueText(descriptor, descriptor.minimum);
  check.maximumText = parameterValueText(descriptor, descriptor.maximum);
  const std::optional<double> number = writtenNumber(descriptor, text, asInteger);
  if (!number) {
    check.verdict = WriteVerdict::NotANumber;
    return check;
  }
  // The encoder decides between a value of the wrong kind and one out of range; the parse above
  // only proved the text is a number.
  const EncodedValue encoded = encodeNumber(descriptor, *number, asInteger);
  if (!encoded.ok()) {
    // A fraction for a whole number is no number of the parameter's kind.
    check.verdict = encoded.refusal == ValueRefusal::NotANumber ? WriteVerdict::NotANumber
                                                                : WriteVerdict::OutOfRange;
    return check;
  }
  check.verdict = WriteVerdict::Accepted;
  // The accepted value keeps both the number and the whole-number flag, because writeParameter
  // encodes it again from these two.
  check.accepted = WriteValue{*number, asInteger};
  check.shownAs = parameterValueText(descriptor, *number);
  return check;
}

QCoro::Task<BusAck> RtuDriveLink::writeParameter(models::ParameterTarget target, WriteValue value) {
  const ParameterDescriptor descriptor = target.descriptor;
  const EncodedValue encoded = encodeNumber(descriptor, value.number, value.whole);
  if (!encoded.ok()) {
    // The caller checks first; a value that slipped through is never sent.
    co_return BusError{BusErrorKind::EncodeFailed};
  }
  co_return co_await acknowledged(
      buildWriteRequest(m_bus.station(), descriptor.registerAddress, *encoded.word));
}

QCoro::Task<BusAck> RtuDriveLink::writeParameterBlock(const models::ParameterGroup& group,
                                                      std::size_t firstRow,
                                                      std::vector<WriteValue> values) {
  // Empty blocks, blocks over kMaxWriteValues, a start past the last row, or values running past
  // the group's end are refused before anything is sent; the last test subtracts rather than adds,
  // so it cannot overflow.
  if (values.empty() || values.size() > kMaxWriteValues || firstRow >= group.rows.size() ||
      values.size() > group.rows.size() - firstRow) {
    co_return BusError{BusErrorKind::NotOnThisLink};
  }
  const std::uint16_t first = group.rows[firstRow].descriptor.registerAddress;
  std::vector<ValueWord> words;
  words.reserve(values.size());
  for (std::size_t i = 0; i < values.size(); ++i) {
    const ParameterDescriptor& descriptor = group.rows[firstRow + i].descriptor;
    // One block covers consecutive registers only.
    if (descriptor.registerAddress != first + i) {
      co_return BusError{BusErrorKind::NotOnThisLink};
    }
    // Every word is encoded before the request is built, so one bad value anywhere in the block
    // sends none of them.
    const EncodedValue encoded = encodeNumber(descriptor, values[i].number, values[i].whole);
    // A value that slipped past the caller's check is never sent.
    if (!encoded.ok()) {
      co_return BusError{BusErrorKind::EncodeFailed};
    }
    words.push_back(*encoded.word);
  }
  co_return co_await acknowledged(buildBlockWriteRequest(m_bus.station(), first, words));
}

QCoro::Task<BusResult<DriveValue>> RtuDriveLink::readParameter(models::ParameterTarget target) {
  const auto values = co_await m_bus.readRegisters(target.descriptor.registerAddress, 1);
  if (!values) {
    co_return values.error();
  }
  if (values->empty()) {
    co_return missingValues();
  }
  co_return DriveValue{values->front(), {}};
}

QCoro::Task<BusResult<bool>> RtuDriveLink::checkServoOn() {
  QPointer<RtuDriveLink> self(this);
  const models::ServoOnInputCheck check = m_profile.link.servoOnCheck;
  std::vector<std::optional<int>> codes;
  // Only the assigned-input rule needs the assignment codes; they are read before the terminals,
  // and the bus is checked after each of the two awaits because the link may have been destroyed
  // meanwhile.
  if (check.rule == models::ServoOnRule::AssignedInput) {
    const auto assignments =
        co_await m_bus.readRegisters(check.assignmentRegister, check.assignmentCount);
    if (!self) {
      co_return BusError{BusErrorKind::PortClosed};
    }
    if (!assignments) {
      co_return assignments.error();
    }
    for (const float value : *assignments) {
      // The codes are whole numbers; shown with their (zero) decimals and read back.
      const double code = std::nearbyint(value);
      codes.push_back(std::isfinite(code) ? std::optional<int>(static_cast<int>(code))
                                          : std::nullopt);
    }
  }
  const auto terminals = co_await readTerminals();
  if (!self) {
    co_return BusError{BusErrorKind::PortClosed};
  }
  if (!terminals) {
    co_return terminals.error();
  }
  const TerminalBits& bits = *terminals;
  bool servoOn = false;
  switch (check.rule) {
    case models::ServoOnRule::AssignedInput:
      // The input that carries the servo-on function tells; none assigned, none on.
      for (std::size_t input = 0; input < codes.size() && input < bits.inputs.size(); ++input) {
        if (codes[input] == check.servoOnFunction) {
          servoOn = bits.inputs[input] == 1;
        }
      }
      break;
    case models::ServoOnRule::FixedInput:
      // An input index past the terminals the drive reported reads as off.
      servoOn = check.inputIndex < bits.inputs.size() && bits.inputs[check.inputIndex] == 1;
      break;
    case models::ServoOnRule::NotGiven:
      // No rule for this model: the state is unknown and must not pass for "off".
      co_return BusError{BusErrorKind::NotOnThisLink};
  }
  co_return servoOn;
}

QCoro::Task<BusResult<std::vector<DriveValue>>> RtuDriveLink::readStatusBlock(
    ValueArrived arrived) {
  const models::StatusProfile& status = m_profile.status;
  return readValues(status.firstRegister, status.registerCount, std::move(arrived));
}

QCoro::Task<BusResult<TerminalBits>> RtuDriveLink::readTerminals() {
  const auto reply =
      co_await m_bus.transact(buildReadRequest(m_bus.station(), m_registers.ioStatusRegister, 1));
  if (!reply) {
    co_return reply.error();
  }
  co_return decodeTerminalBits(*reply);
}

QCoro::Task<BusResult<std::vector<float>>> RtuDriveLink::readTerminalAssignments(
    TerminalSide side) {
  // The profile's counts are cast to the bus's 16-bit register count.
  const models::TerminalAssignments& assignments = m_profile.status.assignments;
  if (side == TerminalSide::Inputs) {
    return m_bus.readRegisters(assignments.inputCodeRegister,
                               static_cast<std::uint16_t>(assignments.inputCount));
  }
  return m_bus.readRegisters(assignments.outputCodeRegister,
                             static_cast<std::uint16_t>(assignments.outputCount));
}

QCoro::Task<BusResult<std::vector<float>>> RtuDriveLink::readAlarmFrame(models::AlarmFrame frame,
                                                                        std::size_t count) {
  const auto reply = co_await m_bus.transact(frameBytes(
      buildValueFrame(m_bus.station(), frame.functionCode, frame.registerAddress, frame.value)));
  if (!reply) {
    co_return reply.error();
  }
  // An alarm read carries exactly the values it asks for; any other byte count is no
  // answer to it (a reply without values must not pass for an alarm code).
  if ((*reply)[2] != 4 * count) {
    co_return missingValues();
  }
  co_return decodeRegisterValues(*reply);
}

QCoro::Task<BusResult<float>> RtuDriveLink::readPresentAlarm() {
  // The byte-count check in readAlarmFrame guarantees exactly one value here, so front() has an
  // element.
  const auto values = co_await readAlarmFrame(m_profile.alarms.frames->present, 1);
  if (!values) {
    co_return values.error();
  }
  co_return values->front();
}

QCoro::Task<BusResult<std::vector<float>>> RtuDriveLink::readAlarmHistory() {
  return readAlarmFrame(m_profile.alarms.frames->history, models::kAlarmHistoryLength);
}

QCoro::Task<BusAck> RtuDriveLink::resetAlarm() {
  const models::AlarmFrame frame = m_profile.alarms.frames->reset;
  return acknowledged(frameBytes(
      buildValueFrame(m_bus.station(), frame.functionCode, frame.registerAddress, frame.value)));
}

QCoro::Task<BusAck> RtuDriveLink::resetAlarmHistory() {
  const models::AlarmFrame frame = m_profile.alarms.frames->historyReset;
  return acknowledged(frameBytes(
      buildValueFrame(m_bus.station(), frame.functionCode, frame.registerAddress, frame.value)));
}

QCoro::Task<BusAck> RtuDriveLink::sendCommand(models::TestCommand command) {
  // Character commands have no register frame on this link and are refused without traffic.
  if (command.isCharacterCommand()) {
    co_return BusError{BusErrorKind::NotOnThisLink};
  }
  co_return co_await acknowledged(frameBytes(command.valueFrame(m_bus.station())));
}

QCoro::Task<BusAck> RtuDriveLink::forceInputs(std::uint16_t forceWord) {
  // The force word goes to the register set's forcing register; any good reply acknowledges it.
  return acknowledged(buildForcingRequest(m_bus.station(), m_registers.forcingRegister, forceWord));
}

}  // namespace tarvo::link

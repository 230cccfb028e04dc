/*
 * Serves the drive interface over the character link by turning each operation into AsciiBus
 * requests. Parameters, status items and terminals are read one request at a time through
 * readEach. Each reply comes back as text, and driveValueFromText splits it into text and number.
 * A write is first built with buildWriteRequest against the row's record, which is also how
 * checkWrite judges a value, and is then sent under the write letter. Operations with no request
 * on this link answer NotOnThisLink without touching the bus.
 */
#include "runtime/asciilink/ascii_drive_link.h"

#include <QPointer>

#include <cmath>
#include <limits>
#include <utility>

#include "asciilink/reply_texts.h"
#include "link/number_text.h"
#include "runtime/link/response_wait.h"

namespace tarvo::asciilink {
namespace {

// Marks a value whose text is not a number.
constexpr float kNoNumber = std::numeric_limits<float>::quiet_NaN();

link::BusError notOnThisLink() {
  return link::BusError{link::BusErrorKind::NotOnThisLink};
}

// Decimals is rounded to the nearest whole number, so a stored 2.0 gives 2 places.
int decimalPlaces(const AsciiParameterRecord& record) {
  return static_cast<int>(std::lround(record.Decimals));
}

// letter2 is 'R' for every read in this file and 'W' for the write.
AsciiAddress targetAddress(char letter2, const models::ParameterTarget& target) {
  return parameterAddress(letter2, target.letter, target.number);
}

}  // namespace

// When the trimmed text does not parse as a decimal, the number is NaN and the text is still kept.
link::DriveValue driveValueFromText(std::string_view valueText) {
  link::DriveValue value;
  value.text = asciilink::valueFieldText(valueText);
  const std::optional<double> number = link::parseDecimal(value.text);
  value.number = number ? static_cast<float>(*number) : kNoNumber;
  return value;
}

// Each code is a fixed-width slice. With digits 2, count 3 and text "0512", the slices "05" and
// "12" give 5 and 12; the third slice, at offset 4, runs past the end and gives NaN. The result
// always has count entries, and digits 0 makes every entry NaN.
std::vector<float> historyCodesFromText(std::string_view text, std::size_t digits,
                                        std::size_t count) {
  std::vector<float> codes;
  codes.reserve(count);
  for (std::size_t i = 0; i < count; ++i) {
    const std::size_t offset = i * digits;
    const std::optional<std::int32_t> code = digits > 0 && offset + digits <= text.size()
                                                 ? link::parseInteger(text.substr(offset, digits))
                                                 : std::nullopt;
    codes.push_back(code ? static_cast<float>(*code) : kNoNumber);
  }
  return codes;
}

AsciiDriveLink::AsciiDriveLink(const models::ModelProfile& profile, link::SerialPort& port,
                               QObject* parent)
    : DriveLink(parent), m_profile(profile), m_bus(port) {
  // The bus emits both queued already: the message never comes inside a receive handler.
  connect(&m_bus, &AsciiBus::tooManyRefusals, this,
          [this] { Q_EMIT linkWarning(link::LinkWarning::RefusalLimit); });
  connect(&m_bus, &AsciiBus::tooManyWriteFails, this,
          [this] { Q_EMIT linkWarning(link::LinkWarning::WriteFailLimit); });
}

// The scale is the given wait over link::kResponseWait. A wait half that long gives 0.5, so the
// 500 ms read wait becomes 250 ms.
void AsciiDriveLink::setResponseWait(std::chrono::milliseconds wait) {
  m_bus.setWaitScale(static_cast<double>(wait.count()) /
                     static_cast<double>(link::kResponseWait.count()));
}

QCoro::Task<link::BusResult<std::uint8_t>> AsciiDriveLink::queryStation() {
  co_return notOnThisLink();
}

// Nothing is sent; the answer is always Acknowledged.
QCoro::Task<link::BusAck> AsciiDriveLink::confirmModel() {
  co_return link::Acknowledged{};
}

QCoro::Task<link::BusAck> AsciiDriveLink::checkLink() {
  return m_bus.checkLink();
}

QCoro::Task<link::BusResult<link::DriveValue>> AsciiDriveLink::readValue(AsciiAddress address) {
  const auto text = co_await m_bus.read(address);
  if (!text) {
    co_return text.error();
  }
  co_return driveValueFromText(*text);
}

// Example: with three addresses where the second times out and the link is not yet lost, arrived
// gets indexes 0 and 2 and a default value holds place 1. The caller still receives the timeout
// error, because only the first error is kept and it replaces the values.
QCoro::Task<link::BusResult<std::vector<link::DriveValue>>> AsciiDriveLink::readEach(
    std::vector<AsciiAddress> addresses, link::ValueArrived arrived) {
  QPointer<AsciiDriveLink> self(this);
  std::vector<link::DriveValue> values;
  values.reserve(addresses.size());
  std::optional<link::BusError> firstError;
  for (std::size_t i = 0; i < addresses.size(); ++i) {
    const auto value = co_await readValue(addresses[i]);
    // The link may be destroyed during a read; then the loop ends as if the port had closed.
    if (!self) {
      co_return link::BusError{link::BusErrorKind::PortClosed};
    }
    if (!value) {
      if (!firstError) {
        firstError = value.error();
      }
      // A closed port or a lost link ends the loop; any other failure moves on to the next
      // address.
      if (value.error().kind == link::BusErrorKind::PortClosed || m_bus.linkLost()) {
        break;
      }
      values.emplace_back();  // keeps the places of the values after it
      continue;
    }
    values.push_back(*value);
    if (arrived) {
      // arrived sees each value at its own index as soon as it is read, even when the whole result
      // later becomes an error.
      arrived(i, values.back());
    }
  }
  if (firstError) {
    co_return *firstError;
  }
  co_return values;
}

QCoro::Task<link::BusResult<std::vector<link::DriveValue>>> AsciiDriveLink::readGroup(
    const models::ParameterGroup& group, link::ValueArrived arrived) {
  std::vector<AsciiAddress> addresses;
  addresses.reserve(group.rows.size());
  for (const models::ParameterRow& row : group.rows) {
    // Rows are read in the group's order, through the target that targetOf gives for each, so
    // value i belongs to row i.
    addresses.push_back(targetAddress('R', models::targetOf(group, row)));
  }
  return readEach(std::move(addresses), std::move(arrived));
}

QCoro::Task<link::BusResult<std::vector<link::DriveValue>>> AsciiDriveLink::readParameters(
    std::vector<models::ParameterTarget> targets, link::ValueArrived arrived) {
  std::vector<AsciiAddress> addresses;
  addresses.reserve(targets.size());
  for (const models::ParameterTarget& target : targets) {
    addresses.push_back(targetAddress('R', target));
  }
  return readEach(std::move(addresses), std::move(arrived));
}

link::WriteCheck AsciiDriveLink::checkWrite(const models::ParameterTarget& target,
                                            std::string_view text, bool asInteger) const {
  // The record's decimal places say how the value is sent; a whole-number parameter
  // simply has none, so the register protocol's integer conversion has no part here.
  const AsciiParameterRecord& record = target.record;
  const int places = decimalPlaces(record);
  link::WriteCheck check;
  check.minimumText = formatWriteValue(record.Minimum, places);
  check.maximumText = formatWriteValue(record.Maximum, places);
  // The request is built with an empty address only to run the record's checks; it is never sent.
  const WriteBuildResult built = buildWriteRequest(AsciiAddress{}, text, record);
  switch (built.error) {
    case WriteBuildError::None:
      // A request was built, so the text is a number.
      if (const std::optional<double> value = link::parseDecimal(text)) {
        check.verdict = link::WriteVerdict::Accepted;
        check.accepted = link::WriteValue{*value, asInteger};
        // shownAs is the number formatted again to the record's places, so it can differ from the
        // typed text.
        check.shownAs = formatWriteValue(*value, places);
      }
      break;
    case WriteBuildError::WrongData:
      check.verdict = link::WriteVerdict::OutOfRange;
      break;
    case WriteBuildError::VerifyDataError:
      check.verdict = link::WriteVerdict::NotANumber;
      break;
  }
  return check;
}

QCoro::Task<link::BusAck> AsciiDriveLink::writeParameterBlock(
    const models::ParameterGroup& /*group*/, std::size_t /*firstRow*/,
    std::vector<link::WriteValue> /*values*/) {
  co_return link::BusError{link::BusErrorKind::NotOnThisLink};
}

QCoro::Task<link::BusAck> AsciiDriveLink::writeParameter(models::ParameterTarget target,
                                                         link::WriteValue value) {
  // The request carries the checked number, not the typed text, and is built against the same
  // record that checkWrite uses.
  const WriteBuildResult built =
      buildWriteRequest(targetAddress('W', target), value.number, target.record);
  if (built.error != WriteBuildError::None) {
    // The caller checks first; a value that slipped through is never sent.
    co_return link::BusError{link::BusErrorKind::EncodeFailed};
  }
  const auto taken = co_await m_bus.write(built.request);
  if (!taken) {
    co_return taken.error();
  }
  // A write the drive answered but refused becomes a drive exception with kWriteRefusedCode, so
  // callers never take it for a success.
  if (!*taken) {
    co_return link::BusError{link::BusErrorKind::DriveException, kWriteRefusedCode};
  }
  co_return link::Acknowledged{};
}

QCoro::Task<link::BusResult<link::DriveValue>> AsciiDriveLink::readParameter(
    models::ParameterTarget target) {
  return readValue(targetAddress('R', target));
}

QCoro::Task<link::BusResult<bool>> AsciiDriveLink::checkServoOn() {
  const models::ServoOnInputCheck check = m_profile.link.servoOnCheck;
  if (check.rule != models::ServoOnRule::FixedInput) {
    // Terminal assignments are not readable over this link: the state stays unknown
    // rather than passing for "off".
    co_return notOnThisLink();
  }
  const auto terminals = co_await readTerminals();
  if (!terminals) {
    co_return terminals.error();
  }
  // An input index beyond the inputs that were read gives false, not an error.
  co_return check.inputIndex < terminals->inputs.size() && terminals->inputs[check.inputIndex] == 1;
}

QCoro::Task<link::BusResult<std::vector<link::DriveValue>>> AsciiDriveLink::readStatusBlock(
    link::ValueArrived arrived) {
  std::vector<AsciiAddress> addresses;
  addresses.reserve(m_profile.status.items.size());
  for (const models::StatusItem& item : m_profile.status.items) {
    // Items are read in the profile's order, so value i is item i.
    addresses.push_back(item.address);
  }
  return readEach(std::move(addresses), std::move(arrived));
}

QCoro::Task<link::BusResult<link::TerminalBits>> AsciiDriveLink::readTerminals() {
  const models::IoStatusText& layout = m_profile.status.ioText;
  const auto text = co_await m_bus.read(layout.address);
  if (!text) {
    co_return text.error();
  }
  co_return asciilink::terminalBitsFromIoText(layout, *text);
}

QCoro::Task<link::BusResult<std::vector<float>>> AsciiDriveLink::readTerminalAssignments(
    link::TerminalSide /*side*/) {
  co_return notOnThisLink();
}

QCoro::Task<link::BusResult<float>> AsciiDriveLink::readPresentAlarm() {
  const auto value = co_await readValue(m_profile.alarms.asciiRequests->present);
  if (!value) {
    co_return value.error();
  }
  // Only the number is passed on; a reply that is no number gives NaN.
  co_return value->number;
}

QCoro::Task<link::BusResult<std::vector<float>>> AsciiDriveLink::readAlarmHistory() {
  const models::AsciiAlarmRequests& requests = *m_profile.alarms.asciiRequests;
  const auto text = co_await m_bus.read(requests.history);
  if (!text) {
    co_return text.error();
  }
  // Always kAlarmHistoryLength codes, whatever the length of the reply.
  co_return historyCodesFromText(*text, requests.historyCodeDigits, models::kAlarmHistoryLength);
}

QCoro::Task<link::BusAck> AsciiDriveLink::resetAlarm() {
  // The reset is built like a read of the reset address but sent as a command, which waits only
  // for an acknowledge.
  const AsciiRequest request = buildReadRequest(m_profile.alarms.asciiRequests->reset);
  const auto frame = request.frame();
  return m_bus.command(std::vector<std::uint8_t>(frame.begin(), frame.end()));
}

QCoro::Task<link::BusAck> AsciiDriveLink::resetAlarmHistory() {
  // The drive answers the history reset like a write: taken or refused.
  const auto taken =
      co_await m_bus.write(buildReadRequest(m_profile.alarms.asciiRequests->historyReset));
  if (!taken) {
    co_return taken.error();
  }
  if (!*taken) {
    co_return link::BusError{link::BusErrorKind::DriveException, kWriteRefusedCode};
  }
  co_return link::Acknowledged{};
}

QCoro::Task<link::BusAck> AsciiDriveLink::sendCommand(models::TestCommand command) {
  // A command without a character frame is turned away before anything is sent.
  if (!command.isCharacterCommand()) {
    co_return notOnThisLink();
  }
  const auto frame = command.characterFrame();
  co_return co_await m_bus.command(std::vector<std::uint8_t>(frame.begin(), frame.end()));
}

QCoro::Task<link::BusAck> AsciiDriveLink::forceInputs(std::uint16_t /*forceWord*/) {
  co_return notOnThisLink();
}

}  // namespace tarvo::asciilink

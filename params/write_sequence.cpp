#include "params/write_sequence.h"

#include <QPointer>

#include "link/station_address.h"
#include "link/value_codec.h"
#include "params/parameter_reads.h"

namespace tarvo::params {
namespace {

link::EncodedValue encodeRow(const models::ParameterRow& row, std::string_view text,
                             bool asInteger) {
  return asInteger ? link::encodeInteger(row.descriptor, text)
                   : link::encodeForWrite(row.descriptor, text);
}

}  // namespace

QCoro::Task<WriteResult> writeRow(const models::ParameterRow& row, RowInput input,
                                  link::DriveLink& drive) {
  QPointer<link::DriveLink> guard(&drive);
  WriteResult result;
  if (row.servoOff) {
    const auto servoOn = co_await drive.checkServoOn();
    if (!guard) {
      co_return result;
    }
    if (!servoOn) {
      result.outcome = WriteOutcome::ServoStateUnknown;
      co_return result;
    }
    if (*servoOn) {
      result.outcome = WriteOutcome::ServoOn;
      co_return result;
    }
  }
  const bool asInteger = convertsAsInteger(row.options.source);
  std::optional<link::ValueWord> word;
  for (const std::string& candidate : writeCandidates(row.options.source, input)) {
    const link::EncodedValue encoded = encodeRow(row, candidate, asInteger);
    if (encoded.ok()) {
      result.sentText = candidate;
      word = encoded.word;
      break;
    }
  }
  if (!word) {
    result.outcome = WriteOutcome::WrongParameter;
    co_return result;
  }
  result.outcome = WriteOutcome::Sent;
  const link::BusAck written = co_await drive.writeParameter(row.descriptor, *word);
  if (!guard) {
    co_return result;
  }
  result.acknowledged = written.ok();
  if (!written) {
    result.writeError = written.error();
  }
  if (row.options.step == models::RowStep::StationFollowsId && written) {
    // A drive given station 0 (broadcast) or none the frames can carry keeps answering
    // under the old one; only a real station moves the link.
    if (const auto station = link::stationFromText(result.sentText)) {
      drive.setStation(*station);
    }
  }
  result.readBack = co_await readBackText(row.descriptor, drive);
  co_return result;
}

QCoro::Task<WriteResult> writeRowValue(const models::ParameterRow& row, std::string text,
                                       link::DriveLink& drive) {
  WriteResult result;
  const link::EncodedValue encoded = link::encodeForWrite(row.descriptor, text);
  if (!encoded.ok()) {
    co_return result;
  }
  result.outcome = WriteOutcome::Sent;
  result.sentText = std::move(text);
  const link::BusAck written = co_await drive.writeParameter(row.descriptor, *encoded.word);
  result.acknowledged = written.ok();
  if (!written) {
    result.writeError = written.error();
  }
  co_return result;
}

}  // namespace tarvo::params

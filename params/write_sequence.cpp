/*
 * Writes one parameter row or target through the link and records the outcome in a WriteResult.
 * writeRow checks that the servo is off where the row needs it, lets chooseCandidate pick the
 * input text that passes the link's range check, writes it, moves the link's station after a
 * station-ID write and reads the value back. writeRowValue writes a given text with neither servo
 * check nor read-back; writeAndReadBack adds the read-back.
 */
#include "params/write_sequence.h"

#include <QPointer>

#include "link/station_address.h"
#include "params/parameter_reads.h"

namespace tarvo::params {
namespace {

void noteWriteAnswer(WriteResult& result, const link::BusAck& written) {
  // writeError is set only on failure, so an acknowledged write leaves it empty.
  result.acknowledged = written.ok();
  if (!written) {
    result.writeError = written.error();
  }
}

// `text` checked against the parameter's limits and, when accepted, written; nothing is
// sent for a refused text.
QCoro::Task<WriteResult> writeTarget(models::ParameterTarget target, std::string text,
                                     link::DriveLink& drive) {
  WriteResult result;
  result.check = drive.checkWrite(target, text, false);
  // The check is kept in the result even when refused, so refusalText can name the range.
  if (!result.check.accepted) {
    co_return result;
  }
  result.outcome = WriteOutcome::Sent;
  result.sentText = std::move(text);
  noteWriteAnswer(result, co_await drive.writeParameter(target, *result.check.accepted));
  co_return result;
}

}  // namespace

QCoro::Task<WriteResult> writeRow(const models::ParameterGroup& group,
                                  const models::ParameterRow& row, RowInput input,
                                  link::DriveLink& drive) {
  QPointer<link::DriveLink> guard(&drive);
  const models::ParameterTarget target = models::targetOf(group, row);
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
  ChosenCandidate chosen = chooseCandidate(row.options.source, input,
                                           [&drive, &target](std::string_view text, bool integer) {
                                             return drive.checkWrite(target, text, integer);
                                           });
  result.check = std::move(chosen.check);
  // No chosen text counts as a refusal too, and the check kept is that of the last text refused.
  if (!chosen.text || !result.check.accepted) {
    result.outcome = WriteOutcome::WrongParameter;
    co_return result;
  }
  result.sentText = std::move(*chosen.text);
  result.outcome = WriteOutcome::Sent;
  const link::BusAck written = co_await drive.writeParameter(target, *result.check.accepted);
  // A link destroyed during the write ends with outcome Sent, not acknowledged and no read-back.
  if (!guard) {
    co_return result;
  }
  noteWriteAnswer(result, written);
  if (row.options.step == models::RowStep::StationFollowsId && written) {
    // A drive given station 0 (broadcast) or none the frames can carry keeps answering
    // under the old one; only a real station moves the link.
    if (const auto station = link::stationFromText(result.sentText)) {
      drive.setStation(*station);
    }
  }
  // The read-back follows every sent write, answered or not, so writeReport can tell an unanswered
  // write that left another value from one that cannot be confirmed.
  result.readBack = co_await readBackText(group, row, drive);
  co_return result;
}

QCoro::Task<WriteResult> writeRowValue(const models::ParameterGroup& group,
                                       const models::ParameterRow& row, std::string text,
                                       link::DriveLink& drive) {
  return writeTarget(models::targetOf(group, row), std::move(text), drive);
}

QCoro::Task<WriteResult> writeAndReadBack(models::ParameterTarget target, std::string text,
                                          link::DriveLink& drive) {
  QPointer<link::DriveLink> guard(&drive);
  WriteResult result = co_await writeTarget(target, std::move(text), drive);
  // A refused text or a destroyed link returns without a read-back.
  if (result.outcome != WriteOutcome::Sent || !guard) {
    co_return result;
  }
  result.readBack = co_await readTargetText(target, drive);
  co_return result;
}

}  // namespace tarvo::params

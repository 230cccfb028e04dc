#include "params/write_sequence.h"

#include <QPointer>

#include "link/number_text.h"
#include "link/request_frames.h"
#include "link/value_codec.h"
#include "params/bus_workers.h"

namespace tarvo::params {
namespace {

// Prepares the single-register write of the row and converts `text` into it.
bool prepareWrite(link::TransactionState& state, const models::ParameterRow& row,
                  std::string_view text, bool asInteger) {
  state.CurrentDescriptor = row.descriptor;
  state.FunctionCode = link::kWriteRegister;
  state.Register = row.descriptor.Register();
  state.WriteCount = 1;
  return asInteger ? link::Change_Int2HEX(state, text) : link::convertForWrite(state, text);
}

}  // namespace

QCoro::Task<WriteResult> writeParameter(const models::LinkProfile& link,
                                        const models::ParameterRow& row, RowInput input,
                                        link::RtuBus& bus) {
  QPointer<link::RtuBus> guard(&bus);
  WriteResult result;
  if (row.servoOff) {
    const std::optional<bool> servoOn = co_await TThread_CHK_SOVOEN(link.servoOnCheck, bus);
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
  link::TransactionState& state = bus.state();
  const bool asInteger = convertsAsInteger(row.options.source);
  bool converted = false;
  for (const std::string& candidate : writeCandidates(row.options.source, input)) {
    if (prepareWrite(state, row, candidate, asInteger)) {
      result.sentText = candidate;
      converted = true;
      break;
    }
  }
  if (!converted) {
    result.outcome = WriteOutcome::WrongParameter;
    co_return result;
  }
  result.outcome = WriteOutcome::Sent;
  const link::BusReply written = co_await bus.request(link::kWriteRegister);
  if (!guard) {
    co_return result;
  }
  result.acknowledged = written.valid;
  if (row.options.step == models::RowStep::StationFollowsId && written.valid) {
    // A drive given station 0 (broadcast) or none the frames can carry keeps answering
    // under the old one; only a real station moves the bus.
    const auto station = link::parseInteger(result.sentText);
    if (station && *station >= 1 && *station <= 247) {
      state.StationAddress = static_cast<std::uint8_t>(*station);
    }
  }
  result.readBack = co_await TThread_Read_Again(bus);
  co_return result;
}

QCoro::Task<bool> writeValue(const models::ParameterRow& row, std::string text, link::RtuBus& bus) {
  QPointer<link::RtuBus> guard(&bus);
  if (!prepareWrite(bus.state(), row, text, false)) {
    co_return false;
  }
  co_await bus.request(link::kWriteRegister);
  co_return static_cast<bool>(guard);
}

}  // namespace tarvo::params

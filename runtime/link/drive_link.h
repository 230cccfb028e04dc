#pragma once

#include <QObject>

#include <QCoroTask>

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "link/bus_error.h"
#include "link/drive_value.h"
#include "link/reply_values.h"
#include "link/transaction_state.h"
#include "models/parameter_group.h"
#include "models/parameter_target.h"
#include "models/test_operation_profile.h"
#include "runtime/link/serial_port.h"

// The one interface through which windows, pages and readers talk to a drive, whatever
// protocol the model speaks. Every operation is one bus step: it returns what it got or
// a typed error, and leaves nothing behind in shared state. Only one step runs at a
// time; whoever calls one owns the link for its duration (the status reader is stopped
// or is the caller). Model data (registers, alarm frames, the servo-on rule) comes from
// the model profile the implementation was built with.
namespace tarvo::link {

// Which terminal-function assignments to read (KV-300).
enum class TerminalSide : std::uint8_t { Inputs, Outputs };

// Warnings of the character link that do not end the connection.
enum class LinkWarning : std::uint8_t {
  RefusalLimit,   // more than ten refusals or bad frames in a row
  WriteFailLimit  // more than ten refused writes in a row
};

class DriveLink : public QObject {
  Q_OBJECT

 public:
  using QObject::QObject;

  // --- The line ---
  [[nodiscard]] virtual SerialPort& port() = 0;
  [[nodiscard]] virtual std::uint8_t station() const = 0;
  virtual void setStation(std::uint8_t station) = 0;
  // One drive on the line: asks for its address. On an answer later requests go to it.
  virtual QCoro::Task<BusResult<std::uint8_t>> queryStation() = 0;
  // The link check of a link without station addresses: acknowledged when a drive
  // answers on the line.
  virtual QCoro::Task<BusAck> checkLink() = 0;
  // Drops a partial reply and whatever the port holds in either direction. A link that
  // proves its line in step (see RtuBus) proves it again before its next request.
  virtual void clearLink() = 0;
  // Whether the drive is the model the link was made for, from a register only that
  // model has: acknowledged when it answers it, DriveException when it refuses it (another
  // model), or the failure of the link. A link whose models cannot be told apart so
  // acknowledges at once.
  virtual QCoro::Task<BusAck> confirmModel() = 0;
  // A probe of many stations, each asked once (a scan): the line need not prove it is in
  // step before each, since a reply names the station that sent it.
  virtual void setProbingStations(bool probing) = 0;
  virtual void setResponseWait(std::chrono::milliseconds wait) = 0;

  // The link counts as lost after three timeouts in a row, or when a link watch says so;
  // a reply clears it.
  [[nodiscard]] virtual bool linkLost() const = 0;
  virtual void markLinkLost() = 0;
  virtual void clearLinkLoss() = 0;
  // Bytes received so far, whatever became of them; a reply is half received.
  [[nodiscard]] virtual std::uint64_t bytesReceived() const = 0;
  [[nodiscard]] virtual bool collectingReply() const = 0;

  // --- Parameters ---
  // The values of a whole parameter group, in row order. `arrived` (may be empty) hears
  // of each value as it comes; the result is an error when any value got no valid reply.
  virtual QCoro::Task<BusResult<std::vector<DriveValue>>> readGroup(
      const models::ParameterGroup& group, ValueArrived arrived) = 0;
  // The values of several parameters, in the order given; `arrived` (may be empty)
  // hears of each as it comes. The register protocol reads the registers from the
  // lowest to the highest target in one request (a test page's table is contiguous);
  // the character link reads them one by one.
  virtual QCoro::Task<BusResult<std::vector<DriveValue>>> readParameters(
      std::vector<models::ParameterTarget> targets, ValueArrived arrived) = 0;
  // Whether `text` may be written to the parameter (its limits, its decimals, and with
  // `asInteger` a whole number), checked before anything is sent.
  [[nodiscard]] virtual WriteCheck checkWrite(const models::ParameterTarget& target,
                                              std::string_view text, bool asInteger) const = 0;
  // Writes `text`, which checkWrite accepted, into the parameter. A drive that answers
  // with a refusal gives DriveException.
  virtual QCoro::Task<BusAck> writeParameter(models::ParameterTarget target, std::string text,
                                             bool asInteger) = 0;
  // Writes consecutive parameters of `group` in one request: `texts` (each accepted by
  // checkWrite) into the rows from `firstRow` (0-based) on. The register protocol sends
  // one block write (function 16); a link without block writes answers NotOnThisLink and
  // sends nothing, and its parameters are written one by one with writeParameter.
  virtual QCoro::Task<BusAck> writeParameterBlock(const models::ParameterGroup& group,
                                                  std::size_t firstRow,
                                                  std::vector<std::string> texts) = 0;
  // Reads the parameter (back, after a write).
  virtual QCoro::Task<BusResult<DriveValue>> readParameter(models::ParameterTarget target) = 0;
  // Whether the drive's servo is on, from its servo-on input (the model's rule).
  virtual QCoro::Task<BusResult<bool>> checkServoOn() = 0;

  // --- Status ---
  // The status values: one per status item, in item order. `arrived` (may be empty)
  // hears of each as it comes.
  virtual QCoro::Task<BusResult<std::vector<DriveValue>>> readStatusBlock(ValueArrived arrived) = 0;
  virtual QCoro::Task<BusResult<TerminalBits>> readTerminals() = 0;
  // The function codes assigned to the input or output terminals, in terminal order.
  virtual QCoro::Task<BusResult<std::vector<float>>> readTerminalAssignments(TerminalSide side) = 0;

  // --- Alarms ---
  // The present alarm as the drive reports it (the code as a number).
  virtual QCoro::Task<BusResult<float>> readPresentAlarm() = 0;
  // The last alarms, most recent first, as numbers.
  virtual QCoro::Task<BusResult<std::vector<float>>> readAlarmHistory() = 0;
  virtual QCoro::Task<BusAck> resetAlarm() = 0;
  virtual QCoro::Task<BusAck> resetAlarmHistory() = 0;

  // --- Test operation ---
  // A test command (jog, automatic jog, simulation) acknowledged by the drive.
  virtual QCoro::Task<BusAck> sendCommand(models::TestCommand command) = 0;
  // The input-forcing word: one bit per input terminal.
  virtual QCoro::Task<BusAck> forceInputs(std::uint16_t forceWord) = 0;

 Q_SIGNALS:
  // More than six bad replies in a row. Queued: never emitted inside the port's handler.
  void errorLimitReached();
  // A warning for the user (character link). Queued like errorLimitReached.
  void linkWarning(tarvo::link::LinkWarning warning);
};

}  // namespace tarvo::link

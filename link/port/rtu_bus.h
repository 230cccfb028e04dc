#pragma once

#include <QObject>
#include <QPointer>

#include <QCoroTask>

#include <chrono>
#include <cstdint>
#include <span>

#include "link/port/com_port.h"
#include "link/port/completion.h"
#include "link/reply_step.h"
#include "link/transaction_state.h"

// The register-protocol bus of one loader: the port, the one TransactionState and the
// completion event. Exactly one transaction is in flight at a time; every bus step
// fills the request side of state(), then awaits transact().
namespace tarvo::link {

// How long a bus step waits for its reply.
inline constexpr std::chrono::milliseconds kResponseWait{1000};

struct BusReply {
  bool completed = false;  // the wait ended by a reply (good or with a bad check), not by time
  bool valid = false;      // a good reply that is not an exception: its values may be used
};

class RtuBus : public QObject {
  Q_OBJECT

 public:
  RtuBus(RtuModelRegisters registers, ComPort& port, QObject* parent = nullptr);

  [[nodiscard]] TransactionState& state() { return m_state; }
  [[nodiscard]] ComPort& port() { return m_port; }

  // Sends the first `length` bytes of state().Request and waits for the reply. Any
  // partial reply and any unread input left from earlier are dropped first, so a stale
  // fragment or a late reply cannot pass for this request's answer.
  QCoro::Task<BusReply> transact(std::size_t length);
  // Builds the frame of `code` (3, 6, 16, 204) with MAKE_REQUEST_ARRAY and transacts it.
  QCoro::Task<BusReply> request(std::uint8_t code);
  // A frame built elsewhere (command and alarm frames): copied into state().Request.
  QCoro::Task<BusReply> transactFrame(std::span<const std::uint8_t> frame);
  // Reads `count` registers from `first` into state().Values.
  QCoro::Task<BusReply> read(std::uint16_t first, std::uint16_t count);
  // The one-byte station query; on an answer state().StationAddress holds the station.
  QCoro::Task<bool> queryStation(std::uint8_t queryByte);

  // Bytes received so far, counted before the reply logic sees them: tells a link watch
  // whether the drive answered at all, whatever became of the bytes.
  [[nodiscard]] std::uint64_t bytesReceived() const { return m_bytesReceived; }

 Q_SIGNALS:
  // More than six bad replies in a row: the owner reports it and goes off-line. Queued,
  // so the report never runs inside the serial port's readyRead handler.
  void errorLimitReached();
  void errorLimitSeen();

 private:
  void onBytesAvailable();

  TransactionState m_state;
  ComPort& m_port;
  Completion m_completion;
  ReplyOutcome m_lastOutcome = ReplyOutcome::Incomplete;
  std::uint8_t m_lastFunction = 0;
  std::uint64_t m_bytesReceived = 0;
};

}  // namespace tarvo::link

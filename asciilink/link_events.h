#pragma once

#include <cstdint>
#include <span>
#include <string>

#include "asciilink/frame_cutter.h"

// The receive side of the character link as a pure step: received bytes go in, frames
// are cut, counted and turned into the event the waiting bus step needs; the caller
// learns what to send back (the acknowledge frame) and which message is due. No I/O
// happens here.
namespace tarvo::asciilink {

// More refusals or bad frames in a row than this: "Nak Error Occurs Too Many Times".
inline constexpr int kRefusalLimit = 10;
// More refused writes in a row than this: "Write Fail Occurs Too Many Times".
inline constexpr int kWriteFailLimit = 10;
// More unanswered reads in a row than this: the link is lost.
inline constexpr int kReadMissLimit = 3;

// The wait a bus step is in, and so which frame ends it.
enum class Awaited : std::uint8_t {
  Nothing,
  Acknowledge,  // the link check: a short reply with code 1
  Read,         // a read: a data reply
  Write,        // a write: a short reply "0" (taken) or "2" (refused)
};

enum class LinkEvent : std::uint8_t {
  None,
  Acknowledged,
  ReadAnswered,  // the reply text is in CharacterLinkState::replyText
  WriteAccepted,
  WriteRefused,
};

struct CharacterLinkState {
  FrameCutter cutter;
  AsciiAddress outstanding;  // the request whose data reply is awaited
  Awaited awaited = Awaited::Nothing;
  std::string replyText;  // the text of the data reply that answered the read

  int refusals = 0;    // refusals and bad frames in a row
  int writeFails = 0;  // refused writes in a row
  int readMisses = 0;  // unanswered reads in a row
  bool linkLost = false;
  bool writeFailFlag = false;
  // The too-many messages are due once per run of refusals (or refused writes).
  bool refusalsReported = false;
  bool writeFailsReported = false;
  int dataRepliesDropped = 0;  // data replies that came while no read waited
};

struct CharacterReceiveReport {
  int acknowledgesToSend = 0;         // send the acknowledge frame this many times
  LinkEvent event = LinkEvent::None;  // ends the wait in progress
  bool refusedDuringWait = false;     // a refusal or bad frame came while a step waited
  bool tooManyRefusals = false;       // show "Nak Error Occurs Too Many Times"
  bool tooManyWriteFails = false;     // show "Write Fail Occurs Too Many Times"
};

// Feeds the bytes of one bytes-available event. A frame that ends the wait in progress
// sets `event` and ends the wait (`awaited` becomes Nothing): what follows in the chunk
// is still cut and counted, but answers nothing. A data reply while no read waits, or
// one whose echo names another request, is acknowledged and dropped, never stored: it is
// late, and the read waiting must not take it.
CharacterReceiveReport receiveCharacters(CharacterLinkState& state,
                                         std::span<const std::uint8_t> bytes);

// A read wait ran out; true when the link has now been declared lost.
bool noteReadTimeout(CharacterLinkState& state);
// A write wait ran out: the write-fail flag is set.
void noteWriteTimeout(CharacterLinkState& state);

}  // namespace tarvo::asciilink

/*
 * Turns the cut frames into link events, counters and reply duties. receiveCharacters passes each
 * byte to the cutter together with the outstanding address. Short replies are dispatched by their
 * code. A data reply is stored only while a read waits and its echo names no other request. Runs
 * of refusals, refused writes and missed reads are counted, and each too-many report comes once
 * per run through the reported flags. Timeouts are told to this file through noteReadTimeout and
 * noteWriteTimeout.
 */
#include "asciilink/link_events.h"

namespace tarvo::asciilink {
namespace {

void refusalRunEnds(CharacterLinkState& state) {
  state.refusals = 0;
  state.refusalsReported = false;
}

void countRefusal(CharacterLinkState& state, CharacterReceiveReport& report) {
  ++state.refusals;
  // A refusal or bad frame marks refusedDuringWait whatever kind of wait is in progress.
  if (state.awaited != Awaited::Nothing) {
    report.refusedDuringWait = true;
  }
  // The run is reported at its 11th refusal, and only once until an acknowledge or a write answer
  // resets refusalsReported.
  if (state.refusals > kRefusalLimit && !state.refusalsReported) {
    state.refusalsReported = true;
    report.tooManyRefusals = true;
  }
}

void endWait(CharacterLinkState& state, CharacterReceiveReport& report, LinkEvent event) {
  report.event = event;
  // Once awaited is Nothing, later frames in the same chunk cannot match a wait and only update
  // counters.
  state.awaited = Awaited::Nothing;
}

void shortReply(CharacterLinkState& state, std::uint8_t code, CharacterReceiveReport& report) {
  switch (code) {
    case kAcknowledgeCode:
      refusalRunEnds(state);
      if (state.awaited == Awaited::Acknowledge) {
        endWait(state, report, LinkEvent::Acknowledged);
      }
      break;
    case kRefusalCode:
      countRefusal(state, report);
      break;
    case kWriteAcceptedCode:
      refusalRunEnds(state);
      state.writeFails = 0;
      state.writeFailsReported = false;
      // Every write answer is acknowledged, whether or not a write is waiting.
      ++report.acknowledgesToSend;
      if (state.awaited == Awaited::Write) {
        endWait(state, report, LinkEvent::WriteAccepted);
      }
      break;
    case kWriteRefusedCode:
      refusalRunEnds(state);
      ++report.acknowledgesToSend;
      ++state.writeFails;
      if (state.awaited == Awaited::Write) {
        endWait(state, report, LinkEvent::WriteRefused);
      }
      // writeFailFlag is set on every refused write past the limit, while the report comes once
      // per run; only an accepted write resets writeFails.
      if (state.writeFails > kWriteFailLimit) {
        state.writeFailFlag = true;
        if (!state.writeFailsReported) {
          state.writeFailsReported = true;
          report.tooManyWriteFails = true;
        }
      }
      break;
    default:
      break;  // a code no reply has: ignored
  }
}

}  // namespace

CharacterReceiveReport receiveCharacters(CharacterLinkState& state,
                                         std::span<const std::uint8_t> bytes) {
  CharacterReceiveReport report;
  for (const std::uint8_t byte : bytes) {
    const CutFrame frame = state.cutter.feed(byte, state.outstanding);
    switch (frame.kind) {
      case FrameKind::None:
        break;
      case FrameKind::ShortReply:
        shortReply(state, frame.code, report);
        break;
      case FrameKind::DataReply:
        // Every data reply is acknowledged, whether it is stored or dropped.
        ++report.acknowledgesToSend;
        if (state.awaited == Awaited::Read && !frame.echoesAnotherRequest) {
          state.replyText = frame.replyText;
          // Only a stored reply resets the run of missed reads.
          state.readMisses = 0;
          endWait(state, report, LinkEvent::ReadAnswered);
        } else {
          ++state.dataRepliesDropped;
        }
        break;
      case FrameKind::BadFrame:
        // Bad frames add to the same run as refusals and count toward the same limit.
        countRefusal(state, report);
        break;
    }
  }
  return report;
}

bool noteReadTimeout(CharacterLinkState& state) {
  state.awaited = Awaited::Nothing;
  // With the limit at 3, the fourth miss in a row sets linkLost and returns true; every later miss
  // also returns true until a stored reply resets readMisses.
  if (++state.readMisses > kReadMissLimit) {
    state.linkLost = true;
    return true;
  }
  return false;
}

void noteWriteTimeout(CharacterLinkState& state) {
  state.awaited = Awaited::Nothing;
  // A write timeout sets the flag but leaves writeFails and the too-many report unchanged.
  state.writeFailFlag = true;
}

}  // namespace tarvo::asciilink

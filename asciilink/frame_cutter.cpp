/*
 * Cuts the received bytes into frames and chooses each data reply's text. feed stores every byte
 * and keeps a running check by subtracting each byte after the first. When the byte before the
 * current one is the end byte, feed treats the current byte as the check byte. completeFrame sorts
 * the frame by length and takes the reply text using replyTextLength, which depends on the
 * outstanding request. echoesAnotherRequest tests whether the frame's leading characters name a
 * different request. The cutter's state carries over between calls and is reset after every
 * complete or bad frame.
 */
#include "asciilink/frame_cutter.h"

#include <algorithm>

namespace tarvo::asciilink {
namespace {

constexpr std::size_t kShortFrameLimit = 4;  // shorter frames are short replies
constexpr std::size_t kStatusStringLength = 21;
constexpr std::size_t kHistoryLength = 20;      // monitor item M-A-3
constexpr std::size_t kMonitorItem1Length = 2;  // monitor item M-A-1
constexpr std::size_t kValueLength = 10;        // parameters, St items, M-A-2, M-A-4

bool isMonitorRequest(const AsciiAddress& address, char item) {
  return address.letter1 == 'M' && address.letter2 == 'A' && address.item == item;
}

}  // namespace

std::size_t replyTextLength(const AsciiAddress& address, std::size_t frameLength) {
  const bool statusString =
      address.item == kStatusLetter && address.tens == '1' && address.units == '2';
  // The 21-character status length applies only to frames longer than 20 bytes; a shorter status
  // frame falls through to the 10-character value length.
  if (statusString && frameLength > 20) {
    return kStatusStringLength;
  }
  if (isMonitorRequest(address, '3')) {
    return kHistoryLength;
  }
  if (isMonitorRequest(address, '1')) {
    return kMonitorItem1Length;
  }
  return kValueLength;
}

CutFrame FrameCutter::feed(std::uint8_t byte, const AsciiAddress& outstanding) {
  // The buffer holds kMaxFrameLength + 1 bytes, and m_length never exceeds kMaxFrameLength here,
  // so this store stays inside it.
  m_frame[m_length] = byte;
  // Here the current byte is the check byte. The running check already includes the end byte, so a
  // correct frame's check byte equals 0 minus the sum of its bytes after the start byte.
  if (m_length > 0 && m_frame[m_length - 1] == kEndByte) {
    CutFrame frame;
    if (byte == m_check) {
      frame = completeFrame(outstanding);
    } else {
      frame.kind = FrameKind::BadFrame;
    }
    reset();
    return frame;
  }
  // The byte at index 0 is taken as the start byte and left out of the check.
  if (m_length != 0) {
    m_check = static_cast<std::uint8_t>(m_check - byte);
  }
  ++m_length;
  // The 129th byte with no end byte before it gives a bad frame, and the cutter starts over with
  // the next byte.
  if (m_length > kMaxFrameLength) {
    reset();
    return CutFrame{FrameKind::BadFrame, 0, {}};
  }
  return {};
}

CutFrame FrameCutter::completeFrame(const AsciiAddress& outstanding) const {
  CutFrame frame;
  // m_length counts the bytes up to the end byte, without the check byte. Start, code and end make
  // 3 bytes, which is a short reply.
  if (m_length < kShortFrameLimit) {
    frame.kind = FrameKind::ShortReply;
    frame.code = m_frame[1];
    return frame;
  }
  frame.kind = FrameKind::DataReply;
  // The text ends just before the end byte; it never reaches back over the start byte.
  const std::size_t end = m_length - 1;
  const std::size_t wanted = replyTextLength(outstanding, m_length);
  // The clamp keeps the start byte out of the text. Example: an 8-byte frame that wants 10
  // characters has end 7 and min(10, 6) = 6, so begin is 1 and the text is bytes 1 to 6.
  const std::size_t begin = end - std::min(wanted, end - 1);
  frame.replyText.assign(m_frame.begin() + static_cast<std::ptrdiff_t>(begin),
                         m_frame.begin() + static_cast<std::ptrdiff_t>(end));
  // The body is every byte between the start byte and the end byte, echo and value together.
  const std::string_view body(reinterpret_cast<const char*>(m_frame.data()) + 1, end - 1);
  frame.echoesAnotherRequest = echoesAnotherRequest(body, outstanding);
  return frame;
}

bool echoesAnotherRequest(std::string_view body, const AsciiAddress& outstanding) {
  // An "MI" echo answers the outstanding request only when that request has item W and number 12;
  // its command letters are not compared.
  if (body.starts_with("MI")) {
    return !(outstanding.item == kStatusLetter && outstanding.tens == '1' &&
             outstanding.units == '2');
  }
  if (body.size() >= 3 && body.starts_with("MA")) {
    return !(outstanding.letter1 == 'M' && outstanding.letter2 == 'A' &&
             outstanding.item == body[2]);
  }
  if (body.size() >= 5 && body.starts_with("PR")) {
    const AsciiAddress echoed{'P', 'R', body[2], body[3], body[4]};
    return !(echoed == outstanding);
  }
  return false;
}

void FrameCutter::reset() {
  m_length = 0;
  m_check = 0;
}

}  // namespace tarvo::asciilink

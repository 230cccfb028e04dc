#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "asciilink/ascii_frames.h"

namespace tarvo::asciilink {

enum class FrameKind : std::uint8_t {
  None,        // the frame is not complete yet
  ShortReply,  // start byte, code, end byte: acknowledge, refusal, write answer
  DataReply,   // four or more bytes before the check byte
  BadFrame,    // wrong check byte, or no end byte within the frame buffer
};

struct CutFrame {
  FrameKind kind = FrameKind::None;
  std::uint8_t code = 0;  // second byte of a short reply
  std::string replyText;  // data reply: the characters before the end byte
  // Data reply: its first characters name a request other than the one outstanding
  // (a drive that echoes the request before the value answered an earlier one).
  bool echoesAnotherRequest = false;
};

// Cuts the received byte stream into frames. A frame runs from its first byte (taken
// as the start byte, not checked) to the end byte 0x03; the byte after the end byte is
// the check byte, which must equal the running check (0 minus every byte after the
// start byte). The cutter keeps its state between chunks and does no I/O.
class FrameCutter {
 public:
  // Longest frame kept; a stream that runs longer without an end byte is a bad frame.
  static constexpr std::size_t kMaxFrameLength = 128;

  // Takes one byte. `outstanding` is the address of the request being answered; it
  // chooses how many characters before the end byte form a data reply's text.
  CutFrame feed(std::uint8_t byte, const AsciiAddress& outstanding);

  [[nodiscard]] std::size_t frameLength() const { return m_length; }

 private:
  CutFrame completeFrame(const AsciiAddress& outstanding) const;
  void reset();

  std::array<std::uint8_t, kMaxFrameLength + 1> m_frame{};
  std::size_t m_length = 0;
  std::uint8_t m_check = 0;
};

// Number of characters before the end byte that make up the reply text of a data frame
// of `frameLength` bytes answering the request at `address`.
std::size_t replyTextLength(const AsciiAddress& address, std::size_t frameLength);

// Whether the characters of a data reply before its value (`body`, everything between
// the start byte and the end byte) spell a request, "PR" with item and number, "MI" or
// "MA" with its digit, other than `outstanding`. A reply without such an echo (a bare
// value field starts with blanks or a digit) names none: it is never judged by this.
bool echoesAnotherRequest(std::string_view body, const AsciiAddress& outstanding);

}  // namespace tarvo::asciilink

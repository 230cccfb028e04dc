/*
 * Implements the drive's side of the character protocol. AsciiRequestCutter takes bytes one at a
 * time and yields a request once the byte after an end byte arrives. respondAscii dispatches that
 * request by the body's length and leading letters to the DriveModel and returns the reply frame.
 * Reply frames with data are built by asciiFrame, which wraps the body in a start byte, an end
 * byte and a check byte.
 */
#include "sim/ascii_responder.h"

#include "asciilink/ascii_frames.h"

namespace tarvo::sim {
namespace {

using asciilink::kEndByte;
using asciilink::kStartByte;

std::vector<std::uint8_t> shortFrame(std::uint8_t code) {
  return asciiFrame(std::string(1, static_cast<char>(code)));
}

bool isDigit(char c) {
  return c >= '0' && c <= '9';
}

// Returns -1 when either character is missing or not a digit; the value is passed on to the drive
// model unchanged. Example: body "PRA07" at offset 3 gives 7.
int twoDigitNumber(const std::string& body, std::size_t offset) {
  if (body.size() < offset + 2 || !isDigit(body[offset]) || !isDigit(body[offset + 1])) {
    return -1;
  }
  return (body[offset] - '0') * 10 + (body[offset + 1] - '0');
}

}  // namespace

std::vector<std::uint8_t> asciiFrame(std::string_view body) {
  std::vector<std::uint8_t> frame;
  frame.reserve(body.size() + 3);
  frame.push_back(kStartByte);
  for (const char c : body) {
    frame.push_back(static_cast<std::uint8_t>(c));
  }
  frame.push_back(kEndByte);
  // The check covers the body and the end byte, not the start byte, matching how the cutter checks
  // requests.
  frame.push_back(asciilink::checkByte({frame.data() + 1, frame.size() - 1}));
  return frame;
}

std::optional<AsciiRequest> AsciiRequestCutter::feed(std::uint8_t byte) {
  // Until a start byte arrives every byte is dropped, so noise between frames is skipped.
  if (!m_started) {
    if (byte == kStartByte) {
      m_started = true;
      m_frame.assign(1, byte);
    }
    return std::nullopt;
  }
  // The first end byte closes the frame, and the byte after it is taken as the check rather than
  // stored. The check is recomputed over the stored body and end byte.
  if (m_frame.size() >= 2 && m_frame.back() == kEndByte) {
    AsciiRequest request;
    request.body.assign(m_frame.begin() + 1, m_frame.end() - 1);
    request.checkOk = asciilink::checkByte({m_frame.data() + 1, m_frame.size() - 1}) == byte;
    reset();
    return request;
  }
  m_frame.push_back(byte);
  // A frame longer than 64 bytes, counting the start byte, is dropped without a reply, and the
  // cutter waits for the next start byte.
  if (m_frame.size() > kLongestFrame) {
    reset();
  }
  return std::nullopt;
}

std::optional<std::vector<std::uint8_t>> respondAscii(DriveModel& drive,
                                                      const AsciiRequest& request) {
  const std::vector<std::uint8_t> refuse(asciilink::kRefuseFrame.begin(),
                                         asciilink::kRefuseFrame.end());
  // A request with a bad check gets the refusal frame, not silence.
  if (!request.checkOk) {
    return refuse;
  }
  const std::string& body = request.body;
  // Of the one-byte bodies, only the one equal to byte 1 of the link-check frame is answered.
  if (body.size() == 1) {
    if (static_cast<std::uint8_t>(body[0]) == asciilink::kLinkCheckFrame[1]) {
      return std::vector<std::uint8_t>(asciilink::kAcknowledgeFrame.begin(),
                                       asciilink::kAcknowledgeFrame.end());
    }
    return std::nullopt;  // the loader's acknowledge or refusal: nothing to answer
  }
  if (body == "MI") {
    return asciiFrame(body + drive.ioText());
  }
  // Only MA1 to MA4 are known; any other digit is refused.
  if (body.size() == 3 && body[0] == 'M' && body[1] == 'A') {
    // Numbered like the register models' alarm frames: present, reset, history, reset.
    switch (body[2]) {
      case '1':
        return asciiFrame(body + drive.presentAlarmText());
      case '2':
        drive.resetAlarm();
        return std::vector<std::uint8_t>(asciilink::kAcknowledgeFrame.begin(),
                                         asciilink::kAcknowledgeFrame.end());
      case '3':
        return asciiFrame(body + drive.historyText());
      case '4':
        drive.resetHistory();
        return shortFrame(asciilink::kWriteAcceptedCode);
      default:
        return refuse;
    }
  }
  // Five characters: "PR", a letter, two digits. A number or letter the drive does not know yields
  // no text, hence the refusal.
  if (body.size() == 5 && body[0] == 'P' && body[1] == 'R') {
    const int number = twoDigitNumber(body, 3);
    const auto text = body[2] == asciilink::kStatusLetter ? drive.statusText(number)
                                                          : drive.parameterText(body[2], number);
    return text ? asciiFrame(body + *text) : refuse;
  }
  // Fifteen characters: "PW", a letter, two digits, then ten characters of value text.
  if (body.size() == 15 && body[0] == 'P' && body[1] == 'W') {
    const WriteOutcome outcome =
        drive.writeParameterText(body[2], twoDigitNumber(body, 3), body.substr(5));
    return shortFrame(outcome == WriteOutcome::Stored ? asciilink::kWriteAcceptedCode
                                                      : asciilink::kWriteRefusedCode);
  }
  // Reached only after the "MA" case, so "MA5" is refused rather than taken as a test page
  // command.
  if (body.size() == 3) {
    // A test page command: two letters and a command byte.
    drive.characterCommand(body.substr(0, 2), static_cast<std::uint8_t>(body[2]));
    return std::vector<std::uint8_t>(asciilink::kAcknowledgeFrame.begin(),
                                     asciilink::kAcknowledgeFrame.end());
  }
  return refuse;
}

}  // namespace tarvo::sim

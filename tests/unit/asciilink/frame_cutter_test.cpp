/*
 * Exercises FrameCutter, which is fed one byte at a time together with the address of the request
 * still awaiting its answer, and returns a CutFrame whose kind is None until a frame ends. The
 * helpers build a frame around a body and push a whole byte vector through one cutter, keeping
 * only the completed frames in order. The tests cover short replies, how the reply text of a data
 * frame depends on the outstanding request, recovery after a bad check byte or a run with no end
 * byte, and two frames back to back. Most tests use a fresh cutter; the last feeds the same cutter
 * again to prove it recovers.
 */
#include "asciilink/frame_cutter.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "asciilink/ascii_frames.h"

namespace tarvo::asciilink {
namespace {

// A drive frame: start byte, body, end byte, check byte.
std::vector<std::uint8_t> driveFrame(const std::string& body) {
  std::vector<std::uint8_t> frame{kStartByte};
  for (const char c : body) {
    frame.push_back(static_cast<std::uint8_t>(c));
  }
  frame.push_back(kEndByte);
  // The check byte covers everything after the start byte, so the body and the end byte. For
  // example, body "0" gives the frame {start, '0', end}, and the check is taken over {'0', end}.
  frame.push_back(checkByte({frame.data() + 1, frame.size() - 1}));
  return frame;
}

// Feeds every byte and returns the frames that completed, in order.
std::vector<CutFrame> cutAll(FrameCutter& cutter, const std::vector<std::uint8_t>& bytes,
                             const AsciiAddress& outstanding) {
  std::vector<CutFrame> frames;
  for (const std::uint8_t byte : bytes) {
    // The same outstanding address goes with every byte. Every byte before the frame completes
    // yields kind None and is skipped below.
    CutFrame frame = cutter.feed(byte, outstanding);
    if (frame.kind != FrameKind::None) {
      frames.push_back(std::move(frame));
    }
  }
  return frames;
}

// Serves as the outstanding request wherever a test does not turn on it. The data bodies starting
// "PRC07" below are written to pair with it.
const AsciiAddress kParameterRead = parameterAddress('R', 'C', 7);

TEST(FrameCutter, ShortRepliesReportTheirCode) {
  for (const std::uint8_t code :
       {kAcknowledgeCode, kRefusalCode, kWriteAcceptedCode, kWriteRefusedCode}) {
    FrameCutter cutter;
    const auto frames =
        cutAll(cutter, driveFrame(std::string(1, static_cast<char>(code))), kParameterRead);
    // The code is streamed as an int so that a failure prints its number and not a raw character.
    ASSERT_EQ(frames.size(), 1U) << int{code};
    EXPECT_EQ(frames[0].kind, FrameKind::ShortReply);
    EXPECT_EQ(frames[0].code, code);
    // After a completed frame the cutter holds no bytes, so the next frame starts clean.
    EXPECT_EQ(cutter.frameLength(), 0U);
  }
  FrameCutter cutter;
  const std::vector<std::uint8_t> ack(kAcknowledgeFrame.begin(), kAcknowledgeFrame.end());
  // The ready-made acknowledge frame must cut to the same code as one built from the code alone.
  EXPECT_EQ(cutAll(cutter, ack, kParameterRead).at(0).code, kAcknowledgeCode);
}

TEST(FrameCutter, DataReplyTextDependsOnTheOutstandingRequest) {
  const std::string status21 = "101010101010101010101";
  const std::string history20 = "01020304050607080910";
  struct Case {
    AsciiAddress outstanding;
    std::string body;
    std::string text;
  };
  // The expected text depends on the outstanding address, not only on the body. "PRC07      12.3"
  // has 15 characters, and the text is its last ten. After "MI" a status read keeps all 21
  // characters. After "MA3" twenty are kept, after "MA1" two, and after "MA2" ten.
  const std::vector<Case> cases = {
      {kParameterRead, "PRC07      12.3", "      12.3"},
      {{'P', 'R', 'W', '0', '3'}, "W03    1500.5", "    1500.5"},
      {{'P', 'R', 'W', '1', '2'}, "MI" + status21, status21},
      {{'M', 'A', '3', '0', '0'}, "MA3" + history20, history20},
      {{'M', 'A', '1', '0', '0'}, "MA1" + std::string("07"), "07"},
      {{'M', 'A', '2', '0', '0'}, "MA2       -12.5", "     -12.5"},
  };
  for (const auto& c : cases) {
    FrameCutter cutter;
    const auto frames = cutAll(cutter, driveFrame(c.body), c.outstanding);
    ASSERT_EQ(frames.size(), 1U) << c.body;
    EXPECT_EQ(frames[0].kind, FrameKind::DataReply) << c.body;
    EXPECT_EQ(frames[0].replyText, c.text) << c.body;
  }
}

TEST(FrameCutter, ShortStatusFrameFallsBackToTheValueField) {
  FrameCutter cutter;
  // The body has only ten characters after "MI", not the 21 of a full status reply, so the text is
  // the plain ten-character value field.
  const auto frames =
      cutAll(cutter, driveFrame("MI0123456789"), AsciiAddress{'P', 'R', 'W', '1', '2'});
  ASSERT_EQ(frames.size(), 1U);
  EXPECT_EQ(frames[0].replyText, "0123456789");
}

TEST(FrameCutter, TextNeverReachesBackOverTheStartByte) {
  FrameCutter cutter;
  // The body is shorter than ten characters. The text is just "12.5", with nothing taken from
  // before the body.
  const auto frames = cutAll(cutter, driveFrame("12.5"), kParameterRead);
  ASSERT_EQ(frames.size(), 1U);
  EXPECT_EQ(frames[0].kind, FrameKind::DataReply);
  EXPECT_EQ(frames[0].replyText, "12.5");
}

TEST(FrameCutter, WrongCheckByteIsABadFrameAndTheNextFrameStillCuts) {
  std::vector<std::uint8_t> bytes = driveFrame("PRC07      12.3");
  // XOR with a nonzero mask changes the check byte, so it can no longer match the bytes it covers.
  bytes.back() ^= 0x5AU;
  const std::vector<std::uint8_t> good = driveFrame("PRC07       4.5");
  bytes.insert(bytes.end(), good.begin(), good.end());
  FrameCutter cutter;
  const auto frames = cutAll(cutter, bytes, kParameterRead);
  ASSERT_EQ(frames.size(), 2U);
  EXPECT_EQ(frames[0].kind, FrameKind::BadFrame);
  EXPECT_EQ(frames[1].kind, FrameKind::DataReply);
  // The second frame still cuts exactly, so the bad frame left nothing behind in the cutter.
  EXPECT_EQ(frames[1].replyText, "       4.5");
}

TEST(FrameCutter, BackToBackFramesInOneChunk) {
  // A one-character body cuts as a short reply, and the data frame right after it in the same byte
  // run is still found.
  std::vector<std::uint8_t> bytes = driveFrame("0");
  const std::vector<std::uint8_t> data = driveFrame("PRC07      12.3");
  bytes.insert(bytes.end(), data.begin(), data.end());
  FrameCutter cutter;
  const auto frames = cutAll(cutter, bytes, kParameterRead);
  ASSERT_EQ(frames.size(), 2U);
  EXPECT_EQ(frames[0].kind, FrameKind::ShortReply);
  EXPECT_EQ(frames[1].replyText, "      12.3");
}

TEST(FrameCutter, StreamWithoutEndByteIsCutAsBadFrame) {
  FrameCutter cutter;
  // One byte more than the cutter will hold, with no end byte anywhere. The test expects exactly
  // one BadFrame and an emptied buffer.
  const std::vector<std::uint8_t> noise(FrameCutter::kMaxFrameLength + 1, 'x');
  const auto frames = cutAll(cutter, noise, kParameterRead);
  ASSERT_EQ(frames.size(), 1U);
  EXPECT_EQ(frames[0].kind, FrameKind::BadFrame);
  EXPECT_EQ(cutter.frameLength(), 0U);
  // And the link recovers with the next frame.
  EXPECT_EQ(cutAll(cutter, driveFrame("1"), kParameterRead).at(0).kind, FrameKind::ShortReply);
}

}  // namespace
}  // namespace tarvo::asciilink

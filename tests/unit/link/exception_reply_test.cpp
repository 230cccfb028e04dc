/*
 * Checks that exceptionReplyText turns a well-formed exception reply into words and returns
 * nullopt for any other frame.
 */
#include "link/exception_reply.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace tarvo::link {
namespace {

TEST(ExceptionReply, AnExceptionFrameIsSaidInWords) {
  // 0x83 is function 3 with 0x80 set; 02 is the exception code and C0F1 the CRC, low byte first.
  EXPECT_EQ(exceptionReplyText(std::vector<std::uint8_t>{0x01, 0x83, 0x02, 0xC0, 0xF1}),
            "exception 2: illegal data address (function 3)");
  EXPECT_EQ(exceptionReplyText(std::vector<std::uint8_t>{0x01, 0x86, 0x04, 0x43, 0xA3}),
            "exception 4: server device failure (function 6)");
}

TEST(ExceptionReply, OtherFramesSayNothing) {
  const std::vector<std::vector<std::uint8_t>> others{
      {0x01, 0x83, 0x02, 0xC0, 0xF0},              // bad check
      {0x01, 0x03, 0x02, 0x00, 0x01, 0x79, 0x84},  // a normal reply
      {0x01, 0x83, 0x02},                          // cut short
      {},
  };
  for (const auto& frame : others) {
    EXPECT_EQ(exceptionReplyText(frame), std::nullopt) << frame.size();
  }
}

}  // namespace
}  // namespace tarvo::link

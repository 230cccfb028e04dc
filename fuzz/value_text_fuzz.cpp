// Arbitrary text typed into a parameter row: the register-protocol encoders and the
// character-link write builder must refuse it or produce a value within the limits, and
// an accepted value must go out unchanged in a well-formed write request.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <numeric>
#include <string_view>
#include <vector>

#include "asciilink/ascii_frames.h"
#include "fuzz/fuzz_require.h"
#include "link/crc16.h"
#include "link/request_frames.h"
#include "link/value_codec.h"

using tarvo::fuzz::require;

namespace {

// A function-6 frame carries the word as it is, high word first, under a good check.
void requireSealedWrite(const std::vector<std::uint8_t>& frame, tarvo::link::ValueWord words) {
  require(frame.size() == 10);
  require(frame[4] == (words.high >> 8U) && frame[5] == (words.high & 0xFFU));
  require(frame[6] == (words.low >> 8U) && frame[7] == (words.low & 0xFFU));
  std::uint8_t check[2];
  tarvo::link::putCrc(check, tarvo::link::crc16(frame.data(), 8));
  require(frame[8] == check[0] && frame[9] == check[1]);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace tarvo;
  const std::string_view text(reinterpret_cast<const char*>(data), size);

  const link::ParameterDescriptor real =
      link::makeDescriptor(100, link::ValueKind::Float, -9999.9F, 9999.9F, -1);
  const link::EncodedValue single = link::encodeFloat(real, text);
  if (single.ok()) {
    const link::ValueWord words = *single.word;
    const float value = link::decodeSingle(
        static_cast<std::uint8_t>(words.high >> 8U), static_cast<std::uint8_t>(words.high),
        static_cast<std::uint8_t>(words.low >> 8U), static_cast<std::uint8_t>(words.low));
    require(value >= -9999.9F && value <= 9999.9F);
    requireSealedWrite(link::buildWriteRequest(1, real.registerAddress, words), words);
  }
  const link::ParameterDescriptor whole =
      link::makeDescriptor(101, link::ValueKind::Integer, -32768.0F, 131072.0F, 0);
  const link::EncodedValue integer = link::encodeInteger(whole, text);
  if (integer.ok()) {
    const link::ValueWord words = *integer.word;
    require(words.high == 0 || words.high == 0x4800 ||
            (words.high >= 0x4780 && words.high < 0x4800));
    requireSealedWrite(link::buildWriteRequest(1, whole.registerAddress, words), words);
  }

  const asciilink::AsciiParameterRecord record{-99999.0, 99999.0, 2};
  const auto result =
      asciilink::buildWriteRequest(asciilink::parameterAddress('W', 'C', 1), text, record);
  if (result.error == asciilink::WriteBuildError::None) {
    require(result.request.length == 18);
    const auto frame = result.request.frame();
    require(std::accumulate(frame.begin() + 1, frame.end(), 0U) % 256 == 0);
  } else {
    require(result.request.length == 0);
  }
  return 0;
}

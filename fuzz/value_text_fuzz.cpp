// Arbitrary text typed into a parameter row: the register-protocol conversions and the
// character-link write builder must refuse it or produce a value within the limits.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <numeric>
#include <string_view>

#include "asciilink/ascii_frames.h"
#include "link/value_codec.h"

namespace {

void require(bool condition) {
  if (!condition) {
    std::abort();
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace tarvo;
  const std::string_view text(reinterpret_cast<const char*>(data), size);

  link::TransactionState state(link::RtuModelRegisters{26, 2000});
  state.CurrentDescriptor =
      link::makeDescriptor(100, link::ValueKind::Float, -9999.9F, 9999.9F, -1);
  if (link::Change_Float2HEX(state, text)) {
    const link::ValueWord words = state.ValueWords[0];
    const float value = link::Change_HEX2Float(
        static_cast<std::uint8_t>(words.high >> 8U), static_cast<std::uint8_t>(words.high),
        static_cast<std::uint8_t>(words.low >> 8U), static_cast<std::uint8_t>(words.low));
    require(value >= -9999.9F && value <= 9999.9F);
  }
  state.CurrentDescriptor =
      link::makeDescriptor(101, link::ValueKind::Integer, -32768.0F, 131072.0F, 0);
  if (link::Change_Int2HEX(state, text)) {
    const link::ValueWord words = state.ValueWords[0];
    require(words.high == 0 || words.high == 0x4800 ||
            (words.high >= 0x4780 && words.high < 0x4800));
  }

  const asciilink::AsciiParameterRecord record{-99999.0, 99999.0, 2};
  const auto result = asciilink::TThread_Make_WD_Request_Array(
      asciilink::parameterAddress('W', 'C', 1), text, record);
  if (result.error == asciilink::WriteBuildError::None) {
    require(result.request.length == 18);
    const auto frame = result.request.frame();
    require(std::accumulate(frame.begin() + 1, frame.end(), 0U) % 256 == 0);
  } else {
    require(result.request.length == 0);
  }
  return 0;
}

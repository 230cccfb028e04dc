// The bus tool's hexadecimal frame text: any input is either refused with a reason or
// read into at most 30 bytes that print back as the same digits.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "link/hex_text.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const tarvo::link::HexFrame frame = tarvo::link::parseHexFrame(text);
  if (!frame.ok()) {
    if (!frame.bytes.empty()) {
      std::abort();
    }
    return 0;
  }
  if (frame.bytes.size() > tarvo::link::kMaxHexFrameBytes) {
    std::abort();
  }
  std::string digits;
  for (const char c : text) {
    if (c != ' ' && c != '\t') {
      digits.push_back(static_cast<char>(c >= 'a' && c <= 'f' ? c - 'a' + 'A' : c));
    }
  }
  if (tarvo::link::toHex(frame.bytes) != digits) {
    std::abort();
  }
  tarvo::link::crcHex(frame.bytes);
  return 0;
}

/*
 * Reads values out of reply texts: the input and output terminal bits of an I/O status text,
 * placed by an IoStatusText layout, and a value field with its surrounding blanks trimmed.
 */
#include "asciilink/reply_texts.h"

#include <array>
#include <cstdint>

namespace tarvo::asciilink {
namespace {

template <std::size_t N>
void fillFromText(std::array<std::uint8_t, N>& bits, std::string_view ioText, std::size_t offset,
                  std::size_t count, char onCharacter) {
  // The bound j < N caps the count at the array size, and positions past the end of the text read
  // as off.
  for (std::size_t j = 0; j < count && j < N; ++j) {
    const std::size_t at = offset + j;
    bits[j] = (at < ioText.size() && ioText[at] == onCharacter) ? 1 : 0;
  }
}

}  // namespace

link::TerminalBits terminalBitsFromIoText(const IoStatusText& layout, std::string_view ioText) {
  link::TerminalBits bits;
  fillFromText(bits.inputs, ioText, layout.inputOffset, layout.inputCount, layout.onCharacter);
  fillFromText(bits.outputs, ioText, layout.outputOffset, layout.outputCount, layout.onCharacter);
  return bits;
}

std::string valueFieldText(std::string_view valueField) {
  constexpr std::string_view kBlanks = " \t";
  const std::size_t first = valueField.find_first_not_of(kBlanks);
  // A field of only blanks and tabs gives an empty string.
  if (first == std::string_view::npos) {
    return {};
  }
  const std::size_t last = valueField.find_last_not_of(kBlanks);
  // Example: the field "    12.5  " gives "12.5".
  return std::string(valueField.substr(first, last - first + 1));
}

}  // namespace tarvo::asciilink

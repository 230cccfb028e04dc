#include "files/report_contacts.h"

#include <cstddef>
#include <cstdint>
#include <span>

namespace tarvo::files {
namespace {

std::vector<std::string> bitTexts(std::span<const std::uint8_t> bits, std::size_t count) {
  std::vector<std::string> texts(count);
  for (std::size_t i = 0; i < count && i < bits.size(); ++i) {
    texts[i] = std::string(1, bits[i] != 0 ? '1' : '0');
  }
  return texts;
}

std::vector<std::string> characterTexts(std::string_view ioText, std::size_t offset,
                                        std::size_t layoutCount, std::size_t count) {
  std::vector<std::string> texts(count);
  for (std::size_t i = 0; i < count && i < layoutCount; ++i) {
    if (offset + i < ioText.size()) {
      texts[i] = std::string(1, ioText[offset + i]);
    }
  }
  return texts;
}

}  // namespace

ReportContacts reportContacts(const models::ReportTemplate& report,
                              const link::TerminalBits& bits) {
  return ReportContacts{bitTexts(bits.inputs, report.inputLabels.size()),
                        bitTexts(bits.outputs, report.outputLabels.size())};
}

ReportContacts reportContactsFromIoText(const models::ReportTemplate& report,
                                        const models::IoStatusText& layout,
                                        std::string_view ioText) {
  return ReportContacts{
      characterTexts(ioText, layout.inputOffset, layout.inputCount, report.inputLabels.size()),
      characterTexts(ioText, layout.outputOffset, layout.outputCount, report.outputLabels.size())};
}

}  // namespace tarvo::files

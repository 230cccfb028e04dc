/*
 * Turns the terminal bits of a status read into one "1" or "0" text per report label. Inputs and
 * outputs are sized by their label lists.
 */
#include "files/report_contacts.h"

#include <cstddef>
#include <cstdint>
#include <span>

namespace tarvo::files {
namespace {

std::vector<std::string> bitTexts(std::span<const std::uint8_t> bits, std::size_t count) {
  std::vector<std::string> texts(count);
  // Sized by the labels, not the bits: with 4 labels and 3 bits the last text stays empty, and
  // bits beyond the labels are ignored.
  for (std::size_t i = 0; i < count && i < bits.size(); ++i) {
    texts[i] = std::string(1, bits[i] != 0 ? '1' : '0');
  }
  return texts;
}

}  // namespace

ReportContacts reportContacts(const models::ReportTemplate& report,
                              const link::TerminalBits& bits) {
  return ReportContacts{bitTexts(bits.inputs, report.inputLabels.size()),
                        bitTexts(bits.outputs, report.outputLabels.size())};
}

}  // namespace tarvo::files

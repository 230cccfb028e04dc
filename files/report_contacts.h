#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "link/reply_values.h"
#include "models/file_profile.h"
#include "models/status_profile.h"

// The states of the drive's input and output contacts as the report sheet writes them:
// one text per contact, in the order of the sheet's input and output labels. The texts
// are made once, where the states are known, so the report window writes them as they
// are whatever the model.
namespace tarvo::files {

struct ReportContacts {
  std::vector<std::string> inputs;   // beside the input labels, K14 downwards
  std::vector<std::string> outputs;  // beside the output labels, K27 downwards

  friend bool operator==(const ReportContacts&, const ReportContacts&) = default;
};

// From the terminal bits of the last status read: "1" for a contact that is on, "0" for
// one that is off. A label without a terminal bit gets the empty text.
ReportContacts reportContacts(const models::ReportTemplate& report, const link::TerminalBits& bits);

// From the character link's I/O status text: each contact's own character as the drive
// sent it (inputs from the layout's input offset, outputs from its output offset). A
// contact the text is too short for gets the empty text.
ReportContacts reportContactsFromIoText(const models::ReportTemplate& report,
                                        const models::IoStatusText& layout,
                                        std::string_view ioText);

}  // namespace tarvo::files

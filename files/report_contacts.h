#pragma once

#include <string>
#include <vector>

#include "link/reply_values.h"
#include "models/file_profile.h"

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
// one that is off (the character link's state texts arrive as these bits too: "1" is
// on, any other character off). A label without a terminal bit gets the empty text.
ReportContacts reportContacts(const models::ReportTemplate& report, const link::TerminalBits& bits);

}  // namespace tarvo::files

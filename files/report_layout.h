#pragma once

#include <span>
#include <string>
#include <vector>

#include "files/parameter_file.h"
#include "files/report_contacts.h"
#include "models/file_profile.h"
#include "models/parameter_group.h"

// Where everything sits on a model's report sheet: the template texts (headings,
// parameter numbers and names, "*" marks, status labels), the value cells a read fills
// and the cells a clear empties. Rows and columns count from 1, as on the sheet.
namespace tarvo::files {

struct SheetPosition {
  int row = 0;
  int column = 0;

  friend bool operator==(const SheetPosition&, const SheetPosition&) = default;
};

struct SheetCell {
  SheetPosition at;
  std::string text;

  friend bool operator==(const SheetCell&, const SheetCell&) = default;
};

// What a read puts on the sheet.
struct ReportValues {
  SectionTexts parameters;                // one list per file section, in section order
  std::vector<std::string> alarmHistory;  // most recent first, at most ten
  ReportContacts contacts;                // as the status monitor last saw them
};

// Every fixed text of the template: the headings and status captions, one number and
// one name per parameter row, the "*" marks, and the input and output labels. A number
// follows the model's number style unless the template lists an exception for its cell;
// a name is the template's own where it has one, else the parameter's name on its page
// (`groups`, the model's parameter groups). With `plainCodes` (the English sheet) every
// number is written as the pages write codes, "P1-01", exceptions and style aside.
std::vector<SheetCell> reportTemplateCells(const models::ReportTemplate& report,
                                           std::span<const models::ParameterGroup> groups,
                                           bool plainCodes = false);

// Every value cell a read writes, each with its text: the parameters in their block
// rows (column D or H), the alarm history in K2-K11 and the contact states beside their
// labels in K. A place the values have no text for gets the empty text, so a read
// always overwrites every value cell and nothing of an earlier read stays behind.
// `sections` names the group of each list in values.parameters.
std::vector<SheetCell> reportValueCells(const models::ReportTemplate& report,
                                        std::span<const models::FileSection> sections,
                                        const ReportValues& values);

// The cells a clear empties: column D from row 2 to the last row of the left block,
// column H likewise for the right block, and column K from row 2 to the last output row.
// Template texts are never among them.
std::vector<SheetPosition> reportClearedCells(const models::ReportTemplate& report);

// The last row of a block (the first parameter row less one for an empty block).
int lastBlockRow(std::span<const models::ReportGroupRows> block);

}  // namespace tarvo::files

#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "models/page_profile.h"
#include "models/parameter_group.h"
#include "params/write_result.h"

// What the user is told about a parameter write and a group read, in one line that names
// the parameter: a value on screen is the drive's value now, and a write that did not
// happen says so.
namespace tarvo::params {

// The code as the message names it: "P2-07" (the page's star dropped).
std::string plainCode(const models::ParameterRow& row);

// What a value text of a row chosen from a list stands for ("2" of Control Mode: its
// item text, as the tables spell it); none for a row without a list, a text that is no
// number or a number the list does not hold.
std::optional<std::string_view> choiceMeaningOfText(const models::ParameterRow& row,
                                                    std::string_view text);

// The model's refusal message for the check's verdict ("Wrong parameter"; on the
// character link "Wrong Data" or "Verify Data Error"), then the row's range:
// "P2-07: 0 to 3000".
std::string refusalText(const models::ParameterRow& row, const link::WriteCheck& check,
                        const models::RefusalMessages& messages);
// The same for a parameter named by `code` (a test page's "JOG-02").
std::string refusalText(std::string_view code, const link::WriteCheck& check,
                        const models::RefusalMessages& messages);

// Whether the re-read value is the value written: the sent value shown the way a read
// value is shown (the same text, or the same number written another way, "12.30" for
// "12.3"). Without a read-back, or for a text that is no number, false.
bool readBackMatches(const WriteResult& result);

// The message after a sent write, or none when the drive holds what was written:
//   no reply (or no valid reply), the read-back shows another value
//                                         "P2-07: no reply from the drive — not written"
//   no reply, and no read-back either     "P2-07: no reply from the drive — write not confirmed"
//   refused (exception reply)             "P2-07: refused by the drive — not written"
//   answered, read-back unanswered        "P2-07: written, but the read-back got no reply — value
//   not confirmed" answered, read-back differs           "P2-07: the drive holds 250 after writing
//   300"
// A write the drive never answered is reported after the model's `writeUnanswered`
// message where it has one.
std::optional<std::string> writeReport(const models::ParameterRow& row, const WriteResult& result,
                                       const models::RefusalMessages& messages);
std::optional<std::string> writeReport(std::string_view code, const WriteResult& result,
                                       const models::RefusalMessages& messages);

// A group read that got no valid reply: "P2: no reply from the drive — values not read".
std::string groupReadFailureText(const models::ParameterGroup& group);

}  // namespace tarvo::params

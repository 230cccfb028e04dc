#pragma once

#include <QCoroTask>

#include <optional>
#include <string>
#include <vector>

#include "link/port/drive_link.h"
#include "models/parameter_group.h"

// The reads of the parameter pages, as the page shows them: the group read that fills a
// page and the read-back after a write. The caller owns the link for the step (the
// status reader is stopped while a page is open).
namespace tarvo::params {

// One read of the whole group, each value rounded to its row's decimals. None without a
// valid reply, so the page keeps what it showed rather than values of another request.
QCoro::Task<std::optional<std::vector<std::string>>> readGroupTexts(
    const models::ParameterGroup& group, link::DriveLink& drive);

// Reads back the parameter a write went to and gives its value as the page shows it:
// rounded to the descriptor's decimals. None without a valid reply, so the display keeps
// its text.
QCoro::Task<std::optional<std::string>> readBackText(link::ParameterDescriptor descriptor,
                                                     link::DriveLink& drive);

}  // namespace tarvo::params

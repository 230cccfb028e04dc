#pragma once

#include <QCoroTask>

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "models/parameter_group.h"
#include "runtime/link/drive_link.h"

// The reads of the parameter pages, as the page shows them: the group read that fills a
// page and the read-back after a write. The caller owns the link for the step (the
// status reader is stopped while a page is open).
namespace tarvo::params {

// Told of each row's text as soon as its value arrives.
using RowTextArrived = std::function<void(std::size_t row, const std::string& text)>;

// One read of the whole group, the drive's values in row order; `arrived` (may be empty)
// hears of each value as it comes. None unless every row got a valid reply, so the page
// never takes values of another request.
QCoro::Task<std::optional<std::vector<link::DriveValue>>> readGroupValues(
    const models::ParameterGroup& group, link::DriveLink& drive, link::ValueArrived arrived);

// The same, each value as its row shows it.
QCoro::Task<std::optional<std::vector<std::string>>> readGroupTexts(
    const models::ParameterGroup& group, link::DriveLink& drive, RowTextArrived arrived);

// Reads back the parameter a write went to and gives its value as the page shows it.
// None without a valid reply, so the display keeps its text.
QCoro::Task<std::optional<std::string>> readBackText(const models::ParameterGroup& group,
                                                     const models::ParameterRow& row,
                                                     link::DriveLink& drive);

// Reads one parameter and gives its value as a page shows it; none without a valid reply.
QCoro::Task<std::optional<std::string>> readTargetText(models::ParameterTarget target,
                                                       link::DriveLink& drive);

// Reads several parameters (a test page's table) and gives their values as a page shows
// them; `arrived` (may be empty) hears of each as it comes. None unless every target got
// a valid reply.
QCoro::Task<std::optional<std::vector<std::string>>> readTargetTexts(
    std::vector<models::ParameterTarget> targets, link::DriveLink& drive, RowTextArrived arrived);

}  // namespace tarvo::params

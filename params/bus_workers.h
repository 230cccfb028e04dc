#pragma once

#include <QCoroTask>

#include <optional>
#include <string>
#include <vector>

#include "link/port/rtu_bus.h"
#include "models/link_profile.h"
#include "models/parameter_group.h"

// The bus steps of the parameter pages: the group read that fills a page, the servo-on
// check before a write that needs the servo off, and the read-back after a write. The caller owns
// the bus for the step (the status reader is stopped while a page is open).
namespace tarvo::params {

// The group read behind every page (TThread_P1_Read, TThread_P2_READ ... TThread_P9_READ):
// one read of the whole group, each value rounded to its row's decimals. None without a
// valid reply, so the page keeps what it showed rather than values of another request.
QCoro::Task<std::optional<std::vector<std::string>>> TThread_Pn_READ(
    const models::ParameterGroup& group, link::RtuBus& bus);

// Whether the drive's servo is on, from its servo-on input: KV-300 looks for the input
// assigned the servo-on function, KV-200 and KV-200S read a fixed input. The result is
// also left in TransactionState::ServoOn. None when a read got no valid reply: the state
// is unknown, and a page must not take it for "off".
QCoro::Task<std::optional<bool>> TThread_CHK_SOVOEN(const models::ServoOnInputCheck& check,
                                                    link::RtuBus& bus);

// Reads back the register the last write went to (Register, WriteCount as the write left
// them) and gives the first value as the page shows it: rounded to the decimals of
// CurrentDescriptor. None without a valid reply, so the display keeps its text.
QCoro::Task<std::optional<std::string>> TThread_Read_Again(link::RtuBus& bus);

}  // namespace tarvo::params

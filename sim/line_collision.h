#pragma once

#include <cstdint>
#include <vector>

#include "sim/fault_plan.h"

// What a shared line carries back when the drives on it have each taken the same
// request: usually one answer or none, but two drives answering at once (the one-byte
// station query with several drives that know it, two drives moved onto one station)
// drive the line against each other, and the loader receives neither answer. Pure logic.
namespace tarvo::sim {

// The bytes of answers that collided: overlapped byte by byte (ORed; the longest answer
// sets the length), and the first byte, where the drives' start bits clash, with its five
// high bits set. That byte is then 248..255, reserved and no station any drive has
// (link/station_address.h): a station query's answer names no station, a frame's first
// byte names none, and its check fails.
std::vector<std::uint8_t> collidedBytes(const std::vector<std::vector<std::uint8_t>>& answers);

// The reply the line carries, from what each drive's exchange made of one request (drives
// that stay silent included): the shape of a lone drive as it is, else silence when no
// drive sends, the one answer unchanged when one does, and when several do their collision, in one
// chunk after the shortest of their delays. A gateway (`framing` Mbap) makes no frame of a
// collision and answers nothing. When any drive's fault closes a network connection, the reply
// closes it.
ReplyShape lineReply(const std::vector<ReplyShape>& answers, ReplyFraming framing);

}  // namespace tarvo::sim

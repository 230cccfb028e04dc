/*
 * Combines what each drive on a shared line made of one request into the single reply the line
 * carries. lineReply keeps a lone drive's shape, the one sender's shape, or silence. When several
 * drives send on a serial line, it builds their collision with collidedBytes from each sender's
 * chunks, flattened by joined. The close-connection flag is ORed across every answer, silent
 * drives included.
 */
#include "sim/line_collision.h"

#include <algorithm>

namespace tarvo::sim {
namespace {

constexpr std::uint8_t kClashedStartBits = 0xF8;

std::vector<std::uint8_t> joined(const ReplyShape& shape) {
  std::vector<std::uint8_t> bytes;
  for (const auto& chunk : shape.chunks) {
    bytes.insert(bytes.end(), chunk.begin(), chunk.end());
  }
  return bytes;
}

}  // namespace

std::vector<std::uint8_t> collidedBytes(const std::vector<std::vector<std::uint8_t>>& answers) {
  std::vector<std::uint8_t> line;
  for (const auto& answer : answers) {
    line.resize(std::max(line.size(), answer.size()), 0);
    for (std::size_t i = 0; i < answer.size(); ++i) {
      line[i] |= answer[i];
    }
  }
  if (!line.empty()) {
    line.front() |= kClashedStartBits;
  }
  return line;
}

ReplyShape lineReply(const std::vector<ReplyShape>& answers, ReplyFraming framing) {
  // A lone drive's shape is returned whole, its own closeConnection included, before any merging.
  if (answers.size() == 1) {
    return answers.front();  // one drive took the request: the line is its own
  }
  std::vector<const ReplyShape*> sent;
  bool closeConnection = false;
  for (const ReplyShape& answer : answers) {
    if (answer.send) {
      sent.push_back(&answer);
    }
    closeConnection = closeConnection || answer.closeConnection;
  }
  ReplyShape line;
  if (sent.size() == 1) {
    line = *sent.front();
  } else if (!sent.empty() && framing == ReplyFraming::Serial) {
    std::vector<std::vector<std::uint8_t>> overlapping;
    line.delayMs = sent.front()->delayMs;
    for (const ReplyShape* answer : sent) {
      overlapping.push_back(joined(*answer));
      line.delayMs = std::min(line.delayMs, answer->delayMs);
    }
    line.chunks.push_back(collidedBytes(overlapping));
  } else {
    line.send = false;
  }
  line.closeConnection = closeConnection;
  return line;
}

}  // namespace tarvo::sim

#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "models/model.h"

// Which model a drive on a register-protocol line is, told from its replies alone.
//
// Every register-protocol model names in its link profile a register only it has
// (`modelCheckRegister`): a drive of that model answers a read of it, a drive of another
// model refuses it with an exception reply. A scan asks a drive each model's register in
// turn and decides here:
//
//   the drive is model M  when it answered M's register and refused every other one.
//
// Limits of the rule:
// - It needs an answer to every question: a question that got no reply at all (a timeout,
//   a bad check) leaves the model undecided, since that register might have been answered.
// - A drive that answers two models' registers (a firmware that has both) or refuses all
//   of them (a model this suite does not know, or another kind of device at the address)
//   is not recognised; the reason says which.
// - The character-link model (KV-100) has no stations and no such register: it is never
//   the outcome here (a KV-100 line is scanned with --model KV-100).
namespace tarvo::models {

enum class CheckAnswer : std::uint8_t {
  Answered,  // a value came back: the drive has the register
  Refused,   // an exception reply: the drive does not have it
  NoReply,   // a timeout or a reply that could not be used
};

struct ModelCheck {
  Model model = Model::Kv300;
  CheckAnswer answer = CheckAnswer::NoReply;
};

struct Recognition {
  std::optional<Model> model;
  std::string reason;  // why none: "answers the registers of KV-300 and KV-200S"
};

// The models whose link has a model-check register, in the order of the model list: the
// questions a scan asks.
std::vector<Model> recognisableModels();

// The decision over one drive's answers (one per recognisable model).
Recognition recognizeModel(std::span<const ModelCheck> checks);

}  // namespace tarvo::models

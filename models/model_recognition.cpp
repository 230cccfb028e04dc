/*
 * Turns one drive's per-model check answers into a model or a reason for none, and lists the
 * models a scan can ask about.
 */
#include "models/model_recognition.h"

#include "models/model_profile.h"

namespace tarvo::models {
namespace {

std::string modelList(const std::vector<Model>& list) {
  std::string text;
  for (std::size_t i = 0; i < list.size(); ++i) {
    // No separator before the first name, " and " before the last, ", " elsewhere: [Kv300, Kv200S,
    // Kv200] gives "KV-300, KV-200S and KV-200".
    text += (i == 0 ? "" : i + 1 == list.size() ? " and " : ", ") + std::string(modelName(list[i]));
  }
  return text;
}

}  // namespace

std::vector<Model> recognisableModels() {
  std::vector<Model> list;
  for (const Model model : kAllModels) {
    const auto& registers = linkProfile(model).rtuRegisters;
    // A zero check register counts as no register, so that model is left out.
    if (registers && registers->modelCheckRegister != 0) {
      list.push_back(model);
    }
  }
  return list;
}

Recognition recognizeModel(std::span<const ModelCheck> checks) {
  std::vector<Model> answered;
  std::vector<Model> unanswered;
  for (const ModelCheck& check : checks) {
    if (check.answer == CheckAnswer::Answered) {
      answered.push_back(check.model);
    } else if (check.answer == CheckAnswer::NoReply) {
      unanswered.push_back(check.model);
    }
  }
  Recognition recognition;
  // Refusals land in neither list; order matters, so one answer alongside one NoReply still gives
  // the no-reply reason.
  if (answered.size() > 1) {
    recognition.reason = "answers the registers of " + modelList(answered);
  } else if (!unanswered.empty()) {
    recognition.reason = "no reply to the check of " + modelList(unanswered);
  } else if (answered.empty()) {
    recognition.reason =
        checks.empty() ? "nothing was asked" : "refuses every known model's register";
  } else {
    // Exactly one answer, and every other check refused.
    recognition.model = answered.front();
  }
  return recognition;
}

}  // namespace tarvo::models

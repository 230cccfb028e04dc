#include "models/model_profile.h"

namespace tarvo::models {
namespace {

ModelProfile assemble(Model model) {
  return ModelProfile{model,
                      modelName(model),
                      loaderName(model),
                      parameterGroups(model),
                      pageProfile(model),
                      linkProfile(model),
                      statusProfile(model),
                      alarmProfile(model),
                      testOperationProfile(model),
                      monitorProfile(model),
                      fileProfile(model)};
}

}  // namespace

const ModelProfile& modelProfile(Model model) {
  // Built on first use, so the per-model tables of other files are ready by then.
  static const ModelProfile kv300 = assemble(Model::Kv300);
  static const ModelProfile kv200s = assemble(Model::Kv200S);
  static const ModelProfile kv200 = assemble(Model::Kv200);
  static const ModelProfile kv100 = assemble(Model::Kv100);
  switch (model) {
    case Model::Kv300:
      return kv300;
    case Model::Kv200S:
      return kv200s;
    case Model::Kv200:
      return kv200;
    case Model::Kv100:
      break;
  }
  return kv100;
}

}  // namespace tarvo::models

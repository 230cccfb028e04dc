#include "models/model_folders.h"

// Every table of the KV-100 in one profile object.
namespace tarvo::models::kv100 {

const ModelProfile& modelProfile() {
  // Built on first use: the tables it refers to are constants, ready before it.
  static const ModelProfile profile{Model::Kv100,
                                    modelName(Model::Kv100),
                                    loaderName(Model::Kv100),
                                    parameterGroups(),
                                    kv100::pageProfile(),
                                    linkProfile(),
                                    statusProfile(),
                                    alarmProfile(),
                                    testOperationProfile(),
                                    monitorProfile(),
                                    fileProfile()};
  return profile;
}

}  // namespace tarvo::models::kv100

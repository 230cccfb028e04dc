#include "models/model_folders.h"

// Every table of the KV-200S in one profile object.
namespace tarvo::models::kv200s {

const ModelProfile& modelProfile() {
  // Built on first use: the tables it refers to are constants, ready before it.
  static const ModelProfile profile{Model::Kv200S,
                                    modelName(Model::Kv200S),
                                    loaderName(Model::Kv200S),
                                    parameterGroups(),
                                    kv200_family::pageProfile(),
                                    linkProfile(),
                                    statusProfile(),
                                    alarmProfile(),
                                    testOperationProfile(),
                                    monitorProfile(),
                                    fileProfile()};
  return profile;
}

}  // namespace tarvo::models::kv200s

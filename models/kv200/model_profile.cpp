#include "models/model_folders.h"

// Every table of the KV-200 in one profile object.
namespace tarvo::models::kv200 {

const ModelProfile& modelProfile() {
  // Built on first use: the tables it refers to are constants, ready before it.
  static const ModelProfile profile{Model::Kv200,
                                    modelName(Model::Kv200),
                                    loaderName(Model::Kv200),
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

}  // namespace tarvo::models::kv200

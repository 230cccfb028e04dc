#include "models/model_folders.h"

// Every table of the KV-300 in one profile object.
namespace tarvo::models::kv300 {

const ModelProfile& modelProfile() {
  // Built on first use: the tables it refers to are constants, ready before it.
  static const ModelProfile profile{Model::Kv300,
                                    modelName(Model::Kv300),
                                    loaderName(Model::Kv300),
                                    parameterGroups(),
                                    kv300::pageProfile(),
                                    linkProfile(),
                                    statusProfile(),
                                    alarmProfile(),
                                    testOperationProfile(),
                                    monitorProfile(),
                                    fileProfile()};
  return profile;
}

}  // namespace tarvo::models::kv300

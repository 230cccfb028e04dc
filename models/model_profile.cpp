#include "models/model_profile.h"

#include "models/model_folders.h"

namespace tarvo::models {
namespace {

// What a value outside the enumeration gets: nothing to read, write, test or report.
const ModelProfile& noModel() {
  static const PageProfile pages{};
  static const LinkProfile link{};
  static const StatusProfile status{};
  static const AlarmProfile alarms{};
  static const TestOperationProfile testOperation{};
  static const MonitorProfile monitor{};
  static const FileProfile files{};
  // The enumeration has no "none": the model field is a placeholder; every table is empty.
  static const ModelProfile profile{Model::Kv100,  {},      {},   {}, pages, link, status, alarms,
                                    testOperation, monitor, files};
  return profile;
}

}  // namespace

const ModelProfile& modelProfile(Model model) {
  switch (model) {
    case Model::Kv300:
      return kv300::modelProfile();
    case Model::Kv200S:
      return kv200s::modelProfile();
    case Model::Kv200:
      return kv200::modelProfile();
    case Model::Kv100:
      return kv100::modelProfile();
  }
  return noModel();
}

}  // namespace tarvo::models

#include "models/model_profile.h"

#include <algorithm>
#include <array>

#include "models/model_folders.h"

namespace tarvo::models {
namespace {

// What each model folder provides, one row per model: the only place that picks tables by
// the model. Every part function of models/*.h that takes a Model reads its part from the
// profile built from this table.
struct ModelFolder {
  Model model;
  std::span<const ParameterGroup> (*groups)();
  const PageProfile& (*pages)();
  const LinkProfile& (*link)();
  const StatusProfile& (*status)();
  const AlarmProfile& (*alarms)();
  const TestOperationProfile& (*testOperation)();
  const MonitorProfile& (*monitor)();
  const FileProfile& (*files)();
};

// clang-format off
constexpr std::array<ModelFolder, 4> kFolders{{
    {Model::Kv300,  kv300::parameterGroups,  kv300::pageProfile,        kv300::linkProfile,  kv300::statusProfile,  kv300::alarmProfile,  kv300::testOperationProfile,  kv300::monitorProfile,  kv300::fileProfile},
    {Model::Kv200S, kv200s::parameterGroups, kv200_family::pageProfile, kv200s::linkProfile, kv200s::statusProfile, kv200s::alarmProfile, kv200s::testOperationProfile, kv200s::monitorProfile, kv200s::fileProfile},
    {Model::Kv200,  kv200::parameterGroups,  kv200_family::pageProfile, kv200::linkProfile,  kv200::statusProfile,  kv200::alarmProfile,  kv200::testOperationProfile,  kv200::monitorProfile,  kv200::fileProfile},
    {Model::Kv100,  kv100::parameterGroups,  kv100::pageProfile,        kv100::linkProfile,  kv100::statusProfile,  kv100::alarmProfile,  kv100::testOperationProfile,  kv100::monitorProfile,  kv100::fileProfile},
}};
// clang-format on

ModelProfile assemble(const ModelFolder& folder) {
  return ModelProfile{folder.model,     modelName(folder.model), loaderName(folder.model),
                      folder.groups(),  folder.pages(),          folder.link(),
                      folder.status(),  folder.alarms(),         folder.testOperation(),
                      folder.monitor(), folder.files()};
}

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
  // Built on first use: the tables they refer to are constants, ready before them.
  static const std::array<ModelProfile, kFolders.size()> kProfiles{
      assemble(kFolders[0]), assemble(kFolders[1]), assemble(kFolders[2]), assemble(kFolders[3])};
  const auto found = std::ranges::find(kProfiles, model, &ModelProfile::model);
  return found == kProfiles.end() ? noModel() : *found;
}

}  // namespace tarvo::models

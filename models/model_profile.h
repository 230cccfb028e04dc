#pragma once

#include <span>
#include <string_view>

#include "models/alarm_profile.h"
#include "models/file_profile.h"
#include "models/link_profile.h"
#include "models/model.h"
#include "models/monitor_profile.h"
#include "models/page_profile.h"
#include "models/parameter_group.h"
#include "models/status_profile.h"
#include "models/test_operation_profile.h"

namespace tarvo::models {

// Everything that differs between the drive models, in one place. The loader, the
// simulator and the file functions are one implementation each; they take all
// model-specific tables and texts from the profile of the model they serve.
struct ModelProfile {
  Model model;
  std::string_view driveName;    // "KV-300"
  std::string_view programName;  // "TV-300"
  std::span<const ParameterGroup> groups;
  const PageProfile& pages;
  const LinkProfile& link;
  const StatusProfile& status;
  const AlarmProfile& alarms;
  const TestOperationProfile& testOperation;
  const MonitorProfile& monitor;
  const FileProfile& files;
};

const ModelProfile& modelProfile(Model model);

}  // namespace tarvo::models

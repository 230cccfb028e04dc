#pragma once

// Private to models/: what each model folder provides, for the table of model folders in
// model_profile.cpp (the only place that picks tables by the model). Everyone else takes a
// model's tables from modelProfile() or a part function that takes the Model.
#include <span>

#include "models/alarm_profile.h"
#include "models/file_profile.h"
#include "models/link_profile.h"
#include "models/monitor_profile.h"
#include "models/page_profile.h"
#include "models/parameter_group.h"
#include "models/status_profile.h"
#include "models/test_operation_profile.h"

namespace tarvo::models {

// One block per model folder. KV-200 and KV-200S share their parameter pages
// (kv200_family) and KV-100 has its own; KV-300's are its folder's.
namespace kv300 {
std::span<const ParameterGroup> parameterGroups();
const PageProfile& pageProfile();
const LinkProfile& linkProfile();
const StatusProfile& statusProfile();
const AlarmProfile& alarmProfile();
const TestOperationProfile& testOperationProfile();
const MonitorProfile& monitorProfile();
const FileProfile& fileProfile();
}  // namespace kv300

namespace kv200s {
std::span<const ParameterGroup> parameterGroups();
const LinkProfile& linkProfile();
const StatusProfile& statusProfile();
const AlarmProfile& alarmProfile();
const TestOperationProfile& testOperationProfile();
const MonitorProfile& monitorProfile();
const FileProfile& fileProfile();
}  // namespace kv200s

namespace kv200 {
std::span<const ParameterGroup> parameterGroups();
const LinkProfile& linkProfile();
const StatusProfile& statusProfile();
const AlarmProfile& alarmProfile();
const TestOperationProfile& testOperationProfile();
const MonitorProfile& monitorProfile();
const FileProfile& fileProfile();
}  // namespace kv200

namespace kv200_family {
const PageProfile& pageProfile();
}  // namespace kv200_family

namespace kv100 {
std::span<const ParameterGroup> parameterGroups();
const PageProfile& pageProfile();
const LinkProfile& linkProfile();
const StatusProfile& statusProfile();
const AlarmProfile& alarmProfile();
const TestOperationProfile& testOperationProfile();
const MonitorProfile& monitorProfile();
const FileProfile& fileProfile();
}  // namespace kv100

}  // namespace tarvo::models

/*
 * Gives a model's monitor tables, taken from its assembled profile.
 */
#include "models/monitor_profile.h"

#include "models/model_profile.h"

namespace tarvo::models {

const MonitorProfile& monitorProfile(Model model) {
  return modelProfile(model).monitor;
}

}  // namespace tarvo::models

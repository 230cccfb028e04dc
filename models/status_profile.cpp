/*
 * Returns a model's status-box description, taken from its model profile.
 */
#include "models/status_profile.h"

#include "models/model_profile.h"

namespace tarvo::models {

const StatusProfile& statusProfile(Model model) {
  return modelProfile(model).status;
}

}  // namespace tarvo::models

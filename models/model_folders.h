#pragma once

// Private to models/: what each model folder provides. Every table of a model is reached
// through its one profile object; the functions of models/*.h that take a Model pick the
// folder once (modelProfile) and take the part they name from it.
#include "models/model_profile.h"

namespace tarvo::models {

namespace kv300 {
const ModelProfile& modelProfile();
}
namespace kv200s {
const ModelProfile& modelProfile();
}
namespace kv200 {
const ModelProfile& modelProfile();
}
namespace kv100 {
const ModelProfile& modelProfile();
const PageProfile& pageProfile();
}  // namespace kv100
// The parameter pages KV-200 and KV-200S share.
namespace kv200_family {
const PageProfile& pageProfile();
}

}  // namespace tarvo::models

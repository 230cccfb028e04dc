#pragma once

// Private to models/: the parameter pages that are not a model folder's own (KV-100's and
// those KV-200 and KV-200S share), for the table of model folders in model_profile.cpp.
#include "models/page_profile.h"

namespace tarvo::models {

namespace kv100 {
const PageProfile& pageProfile();
}
namespace kv200_family {
const PageProfile& pageProfile();
}

}  // namespace tarvo::models

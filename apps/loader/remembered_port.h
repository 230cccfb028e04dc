#pragma once

#include <optional>
#include <string>

#include "apps/loader/link_settings_choice.h"
#include "models/model.h"

// What a loader last connected with, remembered per user and model: the port and its
// settings, and the station. A loader offers them when it starts again.
namespace tarvo::loader {

struct RememberedLink {
  PortChoice choice;
  std::optional<int> station;  // models with station addresses
};

std::optional<RememberedLink> rememberedLink(models::Model model);
void rememberLink(models::Model model, const RememberedLink& link);

}  // namespace tarvo::loader

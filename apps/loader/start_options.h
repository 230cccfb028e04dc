#pragma once

#include <optional>
#include <string>
#include <vector>

#include "models/model_profile.h"

// What a loader is told when it is started for one drive (the launcher's line window does
// it on a double click): `--port PORT [--baud RATE] [--station N]`. The loader then
// connects at once to that drive instead of waiting for the user.
namespace tarvo::loader {

struct StartTarget {
  std::string port;                     // a device path or a network port
  std::optional<std::uint32_t> baud;    // none: the remembered or standard rate
  std::optional<std::uint8_t> station;  // none: the model's own way of finding the drive
};

struct StartOptions {
  std::optional<StartTarget> target;  // none: start off-line, as usual
  std::string error;                  // what is wrong with the arguments, else empty
};

// `arguments` without the program's name. A rate the model does not offer, a station on
// a link without stations, or a station outside 1..247 is refused with its reason.
StartOptions readStartOptions(const std::vector<std::string>& arguments,
                              const models::ModelProfile& profile);

}  // namespace tarvo::loader

/*
 * Joins the model, an optional "_station<n>", "_", the date and the tail, in that order, checking
 * or replacing no characters.
 */
#include "files/suggested_name.h"

namespace tarvo::files {

std::string suggestedFileName(std::string_view model, std::optional<int> station,
                              std::string_view date, std::string_view tail) {
  std::string name(model);
  // Any engaged station is added, 0 included.
  if (station) {
    name += "_station" + std::to_string(*station);
  }
  name += "_";
  name += date;
  name += tail;
  return name;
}

}  // namespace tarvo::files

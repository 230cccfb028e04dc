// Arbitrary bytes as tarvo's command line (arguments split at NUL bytes): parsing ends
// with options, a help text or a usage error, never more than one; every number it keeps
// lies in its option's range; every argument looked up as an assignment or a code of any
// model is found whole or not at all.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "apps/cli/cli_options.h"
#include "apps/cli/parameter_codes.h"
#include "fuzz/fuzz_require.h"
#include "models/model.h"

using tarvo::fuzz::require;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace tarvo;
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  std::vector<std::string> arguments;
  std::size_t start = 0;
  while (start <= bytes.size() && arguments.size() < 24) {
    const std::size_t end = std::min(bytes.find('\0', start), bytes.size());
    arguments.emplace_back(bytes.substr(start, end - start));
    start = end + 1;
  }
  const cli::ParsedCommandLine parsed = cli::parseCommandLine(arguments);
  const int outcomes =
      (parsed.options ? 1 : 0) + (parsed.helpText ? 1 : 0) + (parsed.error.empty() ? 0 : 1);
  require(outcomes == 1);
  if (parsed.options) {
    const cli::CliOptions& options = *parsed.options;
    if (options.seconds) {
      require(std::isfinite(*options.seconds) && *options.seconds > 0 &&
              *options.seconds <= cli::kMostSeconds);
    }
    if (options.station) {
      require(*options.station >= cli::kFirstStation && *options.station <= cli::kLastStation);
    }
    if (options.samples) {
      require(*options.samples >= 1 && *options.samples <= cli::kMostSamples);
    }
    if (options.waitMs) {
      require(*options.waitMs >= 1 && *options.waitMs <= cli::kMostWaitMs);
    }
  }
  for (const std::string& argument : arguments) {
    const auto assignment = cli::parseAssignment(argument);
    for (const models::Model model : models::kAllModels) {
      const auto found = cli::findParameter(model, argument);
      require(!found || (found->group != nullptr && found->row != nullptr));
      if (assignment) {
        (void)cli::findParameter(model, assignment->code);
      }
    }
  }
  return 0;
}

// tarvo-params: prints the parameter list of a drive model as CSV.
//   tarvo-params --list-parameters KV-300|KV-200S|KV-200|KV-100|all
#include <iostream>
#include <string_view>

#include "models/model.h"
#include "models/parameter_listing.h"

namespace {

constexpr std::string_view kUsage =
    "usage: tarvo-params --list-parameters KV-300|KV-200S|KV-200|KV-100|all\n";

// Every usage error prints the usage to stderr and exits with 2, while --help or -h prints it to
// stdout and exits with 0.
int usage() {
  std::cerr << kUsage;
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  using namespace tarvo::models;
  if (argc == 2 && (std::string_view(argv[1]) == "--help" || std::string_view(argv[1]) == "-h")) {
    std::cout << kUsage;
    return 0;
  }
  // Exactly two arguments are accepted, the flag and one model name, so extra arguments are a
  // usage error too.
  if (argc != 3 || std::string_view(argv[1]) != "--list-parameters") {
    return usage();
  }
  const std::string_view wanted = argv[2];
  const auto model = modelFromName(wanted);
  if (!model && wanted != "all") {
    std::cerr << "tarvo-params: unknown model \"" << wanted << "\"\n";
    return usage();
  }
  // The header is written once, before the rows of every model, so "all" gives one CSV table.
  writeParameterListHeader(std::cout);
  // Reaching here with no model means the name given was "all".
  if (!model) {
    for (const Model each : kAllModels) {
      writeParameterList(std::cout, each);
    }
    return 0;
  }
  writeParameterList(std::cout, *model);
  return 0;
}

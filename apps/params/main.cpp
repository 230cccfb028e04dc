// tarvo-params: prints the parameter list of a drive model as CSV.
//   tarvo-params --list-parameters KV-300|KV-200S|KV-200|KV-100|all
#include <iostream>
#include <string_view>

#include "models/model.h"
#include "models/parameter_listing.h"

namespace {

int usage() {
  std::cerr << "usage: tarvo-params --list-parameters KV-300|KV-200S|KV-200|KV-100|all\n";
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  using namespace tarvo::models;
  if (argc != 3 || std::string_view(argv[1]) != "--list-parameters") {
    return usage();
  }
  const std::string_view wanted = argv[2];
  writeParameterListHeader(std::cout);
  if (wanted == "all") {
    for (const Model model : kAllModels) {
      writeParameterList(std::cout, model);
    }
    return 0;
  }
  const auto model = modelFromName(wanted);
  if (!model) {
    std::cerr << "tarvo-params: unknown model \"" << wanted << "\"\n";
    return usage();
  }
  writeParameterList(std::cout, *model);
  return 0;
}

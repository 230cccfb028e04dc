// Arbitrary bytes as a parameter file, for every model: the read never goes past the
// text and always gives the model's sections, and a download is either refused by the
// check or planned from the file's own texts alone, never from a partial or made-up set.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "files/download_check.h"
#include "files/download_plan.h"
#include "files/parameter_file.h"
#include "fuzz/fuzz_require.h"
#include "models/model_profile.h"

using tarvo::fuzz::require;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace tarvo;
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  (void)files::textLines(bytes);
  for (const models::Model model :
       {models::Model::Kv300, models::Model::Kv200S, models::Model::Kv200, models::Model::Kv100}) {
    const models::ModelProfile& profile = models::modelProfile(model);
    const files::SectionTexts sections = files::readDownloadFile(profile.files, bytes);
    require(sections.size() == profile.files.sections.size());
    for (std::size_t s = 0; s < sections.size(); ++s) {
      require(static_cast<int>(sections[s].size()) == profile.files.sections[s].valueCount);
    }
    const files::DownloadCheck check =
        files::checkDownload(profile.files, profile.groups, sections);
    if (!check.passed) {
      require(!check.message.empty());
      continue;
    }
    // Every value a request carries is the file's text at that parameter's place, and
    // it is neither empty nor the motor-constant placeholder.
    for (const files::DownloadStep& step : files::planDownload(profile.files, sections)) {
      for (std::size_t i = 0; i < step.texts.size(); ++i) {
        std::size_t position = 0;
        while (position < profile.files.sections.size() &&
               profile.files.sections[position].group != step.group) {
          ++position;
        }
        require(position < sections.size());
        const auto index = static_cast<std::size_t>(step.firstIndex - 1) + i;
        require(index < sections[position].size());
        require(step.texts[i] == sections[position][index]);
        require(!step.texts[i].empty() && step.texts[i] != models::kMotorConstantPlaceholder);
      }
    }
  }
  return 0;
}

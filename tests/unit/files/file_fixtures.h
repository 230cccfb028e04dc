#pragma once

#include <cmath>
#include <string>

#include "files/parameter_file.h"
#include "link/value_codec.h"
#include "models/model_profile.h"

// Parameter sets for the tests of the file logic: every value in range, as the file
// would hold it.
namespace tarvo::files::test {

// The limit rounded inwards to `places` decimals: a value the row shows as it is (a
// maximum of 9999.9 with no decimals gives 9999).
inline std::string limitText(double limit, int places, bool maximum) {
  const double scale = std::pow(10.0, places);
  const double shown =
      maximum ? std::floor(limit * scale + 1e-6) / scale : std::ceil(limit * scale - 1e-6) / scale;
  return link::numberToDisplayText(shown, -places);
}

// Every parameter at its minimum (or maximum), written as an upload writes it; a command
// parameter at rest (0).
inline SectionTexts boundarySet(const models::ModelProfile& profile, bool maximum = false) {
  SectionTexts sections;
  for (const models::FileSection& section : profile.files.sections) {
    const models::ParameterGroup* group = models::findGroup(profile.model, section.group);
    auto& texts = sections.emplace_back();
    for (const models::ParameterRow& row : group->rows) {
      if (row.runsCommand()) {
        texts.emplace_back("0");  // at rest, as an upload reads it; never run by a download
      } else if (group->letter != 0) {
        const double value = maximum ? row.record.Maximum : row.record.Minimum;
        texts.push_back(limitText(value, static_cast<int>(row.record.Decimals), maximum));
      } else {
        const double value = maximum ? row.descriptor.maximum : row.descriptor.minimum;
        texts.push_back(limitText(value, -row.descriptor.roundingExponent, maximum));
      }
    }
  }
  return sections;
}

}  // namespace tarvo::files::test

#include "params/parameter_reads.h"

#include <QPointer>

#include "link/value_codec.h"
#include "params/page_logic.h"

namespace tarvo::params {

QCoro::Task<std::optional<std::vector<std::string>>> readGroupTexts(
    const models::ParameterGroup& group, link::DriveLink& drive) {
  QPointer<link::DriveLink> guard(&drive);
  const auto values = co_await drive.readGroup(group);
  if (!guard || !values || values->size() < group.descriptors.size()) {
    co_return std::nullopt;
  }
  co_return groupTexts(group.descriptors, *values);
}

QCoro::Task<std::optional<std::string>> readBackText(link::ParameterDescriptor descriptor,
                                                     link::DriveLink& drive) {
  QPointer<link::DriveLink> guard(&drive);
  const auto value = co_await drive.readParameter(descriptor);
  if (!guard || !value) {
    co_return std::nullopt;
  }
  co_return link::numberToDisplayText(*value, descriptor.Decimals);
}

}  // namespace tarvo::params

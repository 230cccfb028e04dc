/*
 * Wraps the link's group and single-parameter reads in coroutine tasks that give results in the
 * form the pages show. Each read guards the link with a QPointer and gives none when the link is
 * gone, the reply fails or it is shorter than what was asked. readGroupTexts and readTargetTexts
 * turn each value into its display text, both in the early per-value callbacks and in the final
 * list. readBackText only maps a row to its target and defers to readTargetText.
 */
#include "params/parameter_reads.h"

#include <QPointer>

#include "params/page_logic.h"

namespace tarvo::params {

QCoro::Task<std::optional<std::vector<link::DriveValue>>> readGroupValues(
    const models::ParameterGroup& group, link::DriveLink& drive, link::ValueArrived arrived) {
  QPointer<link::DriveLink> guard(&drive);
  auto values = co_await drive.readGroup(group, std::move(arrived));
  // A reply shorter than the group counts as failed: 12 rows and 11 values give none.
  if (!guard || !values || values->size() < group.rows.size()) {
    co_return std::nullopt;
  }
  co_return std::move(*values);
}

QCoro::Task<std::optional<std::vector<std::string>>> readGroupTexts(
    const models::ParameterGroup& group, link::DriveLink& drive, RowTextArrived arrived) {
  link::ValueArrived valueArrived;
  if (arrived) {
    // The lambda holds group by reference, so the group must outlive the read; an index beyond the
    // group's rows is dropped.
    valueArrived = [&group, arrived](std::size_t index, const link::DriveValue& value) {
      if (index < group.rows.size()) {
        arrived(index, rowValueText(group.rows[index], value));
      }
    };
  }
  const auto values = co_await readGroupValues(group, drive, std::move(valueArrived));
  if (!values) {
    co_return std::nullopt;
  }
  // groupTexts turns the complete values into the rows' texts.
  co_return groupTexts(group, *values);
}

QCoro::Task<std::optional<std::string>> readBackText(const models::ParameterGroup& group,
                                                     const models::ParameterRow& row,
                                                     link::DriveLink& drive) {
  return readTargetText(models::targetOf(group, row), drive);
}

QCoro::Task<std::optional<std::string>> readTargetText(models::ParameterTarget target,
                                                       link::DriveLink& drive) {
  QPointer<link::DriveLink> guard(&drive);
  const auto value = co_await drive.readParameter(target);
  if (!guard || !value) {
    co_return std::nullopt;
  }
  co_return valueText(target.descriptor, *value);
}

QCoro::Task<std::optional<std::vector<std::string>>> readTargetTexts(
    std::vector<models::ParameterTarget> targets, link::DriveLink& drive, RowTextArrived arrived) {
  QPointer<link::DriveLink> guard(&drive);
  link::ValueArrived valueArrived;
  if (arrived) {
    // targets is captured by copy; an index past its end is dropped rather than reported.
    valueArrived = [targets, arrived](std::size_t index, const link::DriveValue& value) {
      if (index < targets.size()) {
        arrived(index, valueText(targets[index].descriptor, value));
      }
    };
  }
  const auto values = co_await drive.readParameters(targets, std::move(valueArrived));
  // As with readGroupValues, every target must have a value or the whole read gives none.
  if (!guard || !values || values->size() < targets.size()) {
    co_return std::nullopt;
  }
  std::vector<std::string> texts;
  texts.reserve(targets.size());
  for (std::size_t i = 0; i < targets.size(); ++i) {
    texts.push_back(valueText(targets[i].descriptor, (*values)[i]));
  }
  co_return texts;
}

}  // namespace tarvo::params

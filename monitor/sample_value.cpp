/*
 * Turns one drive value into grid text by the signal's format, then parses that text back into the
 * plotted number so that grid and chart show the same rounding; signalAt maps a selector index to
 * its switched-on signal.
 */
#include "monitor/sample_value.h"

#include <cmath>

#include "link/number_text.h"

namespace tarvo::monitor {

std::optional<SampleValue> sampleValue(const models::MonitorSignal& signal,
                                       const link::DriveValue& value) {
  std::string text;
  switch (signal.format) {
    case models::SignalFormat::Off:
      return std::nullopt;
    case models::SignalFormat::AsReceived:
      // Drive text is kept as sent; a finite number is printed in general form, and a non-finite
      // one gives empty text.
      text = value.isText() ? value.text
                            : (std::isfinite(value.number) ? link::formatGeneral(value.number)
                                                           : std::string());
      break;
    case models::SignalFormat::Rounded:
      if (!std::isfinite(value.number)) {
        return std::nullopt;
      }
      // Rounded uses the signal's decimals, while WholeNumber below rounds with 0.
      text = link::formatGeneral(link::roundToPowerOfTen(value.number, signal.decimals));
      break;
    case models::SignalFormat::WholeNumber:
      if (!std::isfinite(value.number)) {
        return std::nullopt;
      }
      text = link::formatGeneral(link::roundToPowerOfTen(value.number, 0));
      break;
  }
  // Text that does not parse as a decimal skips the sample for this series, so no value appears in
  // the grid without a point.
  const std::optional<double> number = link::parseDecimal(text);
  if (!number) {
    return std::nullopt;
  }
  return SampleValue{std::move(text), *number};
}

const models::MonitorSignal* signalAt(const models::GraphMonitorProfile& graph, int index) {
  if (index < 0 || static_cast<std::size_t>(index) >= graph.signalItems.size()) {
    return nullptr;
  }
  const models::MonitorSignal& signal = graph.signalItems[static_cast<std::size_t>(index)];
  // An item switched Off counts as no signal, like an index out of range.
  return signal.format == models::SignalFormat::Off ? nullptr : &signal;
}

}  // namespace tarvo::monitor

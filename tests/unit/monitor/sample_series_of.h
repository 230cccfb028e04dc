#pragma once

#include <initializer_list>

#include "monitor/sample_series.h"

namespace tarvo::monitor {

// A series holding `values`, in order.
inline SampleSeries seriesOf(std::initializer_list<double> values) {
  SampleSeries series;
  for (const double value : values) {
    series.append(value);
  }
  return series;
}

}  // namespace tarvo::monitor

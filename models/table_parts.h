#pragma once

#include <array>
#include <cstddef>
#include <utility>

// Tables put together from parts, so that a run of entries several models share is
// written once and each model's table names only what it has of its own.
namespace tarvo::models {

// The entries of `parts` one after another.
template <typename T, std::size_t... N>
constexpr std::array<T, (N + ...)> joined(const std::array<T, N>&... parts) {
  std::array<T, (N + ...)> table{};
  std::size_t next = 0;
  (
      [&] {
        for (const T& entry : parts) {
          table[next++] = entry;
        }
      }(),
      ...);
  return table;
}

// `N` entries, each `value`.
template <std::size_t N, typename T>
constexpr std::array<T, N> repeated(const T& value) {
  std::array<T, N> table{};
  table.fill(value);
  return table;
}

// `table` with entries `first` and `second` trading places.
template <typename T, std::size_t N>
constexpr std::array<T, N> exchanged(std::array<T, N> table, std::size_t first,
                                     std::size_t second) {
  std::swap(table[first], table[second]);
  return table;
}

}  // namespace tarvo::models

/*
 * Maps each drive model to its drive name and loader program name through one table, and turns a
 * typed drive name back into the model.
 */
#include "models/model.h"

#include <cctype>
#include <string>

namespace tarvo::models {
namespace {

struct ModelNames {
  Model model;
  std::string_view driveName;
  std::string_view programName;
};

// Rows must stay in the enumeration's order, because namesOf indexes this array by the enum's
// numeric value (Kv300 is row 0, Kv100 row 3).
constexpr std::array<ModelNames, 4> kNames{{
    {Model::Kv300, "KV-300", "TV-300"},
    {Model::Kv200S, "KV-200S", "TV-200S"},
    {Model::Kv200, "KV-200", "TV-200"},
    {Model::Kv100, "KV-100", "TV-100"},
}};

const ModelNames& namesOf(Model model) {
  return kNames[static_cast<std::size_t>(model)];
}

// Upper case without dashes: "kv-200s" and "KV200S" both give "KV200S".
std::string normalised(std::string_view name) {
  std::string result;
  for (const char c : name) {
    if (c != '-') {
      result += static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    }
  }
  return result;
}

}  // namespace

std::string_view modelName(Model model) {
  return namesOf(model).driveName;
}

std::string_view loaderName(Model model) {
  return namesOf(model).programName;
}

std::optional<Model> modelFromName(std::string_view name) {
  const std::string wanted = normalised(name);
  for (const ModelNames& names : kNames) {
    // Both sides are normalised, so "kv200s" matches "KV-200S"; loader names such as "TV-200" are
    // never searched and give nullopt.
    if (normalised(names.driveName) == wanted) {
      return names.model;
    }
  }
  return std::nullopt;
}

}  // namespace tarvo::models

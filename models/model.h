#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

namespace tarvo::models {

// The drive models of the KV family the suite supports.
enum class Model : std::uint8_t {
  Kv300,
  Kv200S,
  Kv200,
  Kv100,
};

inline constexpr std::array<Model, 4> kAllModels{Model::Kv300, Model::Kv200S, Model::Kv200,
                                                 Model::Kv100};

// "KV-300", "KV-200S", "KV-200", "KV-100".
std::string_view modelName(Model model);

// The loader program of the model: "TV-300", "TV-200S", "TV-200", "TV-100".
std::string_view loaderName(Model model);

// Accepts "KV-300" and the like, case-insensitive, with or without the dash.
std::optional<Model> modelFromName(std::string_view name);

// KV-100 speaks the character link; the others the register protocol.
constexpr bool usesCharacterLink(Model model) {
  return model == Model::Kv100;
}

}  // namespace tarvo::models

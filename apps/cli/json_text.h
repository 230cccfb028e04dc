#pragma once

#include <string>
#include <string_view>
#include <vector>

// JSON text for scripts, built by hand (no Qt): one object per command run. Texts are
// escaped so that a drive's or a file's bytes can never break the structure.
namespace tarvo::cli {

// `text` as a JSON string, quotes included. Control characters are escaped; bytes that
// are not valid UTF-8 become U+FFFD, so the output always parses.
std::string jsonString(std::string_view text);

// An object built member by member, in the order added.
class JsonObject {
 public:
  JsonObject& add(std::string_view name, std::string_view text);
  JsonObject& add(std::string_view name, const char* text) {
    return add(name, std::string_view(text));
  }
  JsonObject& add(std::string_view name, bool value);
  JsonObject& add(std::string_view name, int value);
  JsonObject& add(std::string_view name, double value);
  // A value that is already JSON (an object or an array).
  JsonObject& addRaw(std::string_view name, std::string json);
  [[nodiscard]] std::string text() const;

 private:
  std::vector<std::string> m_members;
};

// An array of JSON values that are already text.
std::string jsonArray(const std::vector<std::string>& items);

}  // namespace tarvo::cli

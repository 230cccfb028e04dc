/*
 * Gives the tests that run the programs as processes their shared pieces: a test name and the
 * command-line arguments that address a model's drive, a temporary folder that lives as long as
 * one test, JSON parsing of standard output, whole-file reads and a parameter chosen for writing.
 * Nothing is kept between calls except the folder path a TempFolder holds until it is destroyed.
 * testParameter walks the model's parameter groups in order and returns the first row that passes
 * every filter, so its choice changes only when the model tables do.
 */
#include "cli_support.h"

#include <gtest/gtest.h>

#include <QByteArray>
#include <QJsonDocument>
#include <QJsonParseError>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <stdexcept>

#include "models/model_profile.h"
#include "params/write_report.h"

namespace tarvo::test {

namespace fs = std::filesystem;

// Hyphens are dropped because test names may hold only letters, digits and underscores, e.g.
// "KV-200S" becomes "KV200S".
std::string testName(models::Model model) {
  std::string name(models::modelName(model));
  name.erase(std::remove(name.begin(), name.end(), '-'), name.end());
  return name;
}

// A model whose station selection is LinkCheckOnly never addresses a station, so it counts as
// having none.
bool hasStations(models::Model model) {
  return models::modelProfile(model).link.station.selection !=
         models::StationSelection::LinkCheckOnly;
}

// The arguments are taken by value and returned with the address options appended after them;
// --station is added only for models with stations, so a test can reuse one argument list for
// every model.
std::vector<std::string> addressedAt(models::Model model, const std::string& port,
                                     std::vector<std::string> arguments) {
  arguments.insert(arguments.end(),
                   {"--model", std::string(models::modelName(model)), "--port", port});
  if (hasStations(model)) {
    arguments.insert(arguments.end(), {"--station", std::to_string(kStation)});
  }
  return arguments;
}

// mkdtemp rewrites the trailing XXXXXX in place, which is why the pattern lives in a writable
// std::string and the finished name is read back from it; a failure throws, so a TempFolder never
// exists without its folder.
TempFolder::TempFolder() {
  std::string pattern = (fs::temp_directory_path() / "tarvo-cli-test-XXXXXX").string();
  if (mkdtemp(pattern.data()) == nullptr) {
    throw std::runtime_error("mkdtemp");
  }
  m_path = pattern;
}

// Removal errors go into an error_code so the destructor never throws, even when the folder is
// already gone.
TempFolder::~TempFolder() {
  std::error_code ignored;
  fs::remove_all(m_path, ignored);
}

// The checks are non-fatal: on bad output the failure is recorded with the text that failed, and
// an empty object is returned so the caller's own checks also fail rather than crash.
QJsonObject jsonOf(const std::string& output) {
  QJsonParseError error{};
  const QJsonDocument document = QJsonDocument::fromJson(QByteArray::fromStdString(output), &error);
  EXPECT_EQ(error.error, QJsonParseError::NoError)
      << error.errorString().toStdString() << " in: " << output;
  EXPECT_TRUE(document.isObject()) << output;
  return document.object();
}

// Binary mode keeps the bytes exactly as written; a file that cannot be opened yields an empty
// string.
std::string readFile(const fs::path& path) {
  std::ifstream file(path, std::ios::binary);
  std::ostringstream text;
  text << file.rdbuf();
  return text.str();
}

// Groups below number 2 are skipped, then a row is taken only if it has no servo-off interlock, is
// not hidden, has no step rule, takes a typed value and is edited as plain text.
TestParameter testParameter(models::Model model) {
  for (const models::ParameterGroup& group : models::parameterGroups(model)) {
    if (group.number < 2) {
      continue;  // P1 holds the motor constants, which the motor-ID rule may leave out
    }
    for (const models::ParameterRow& row : group.rows) {
      if (row.servoOff || row.options.hidden || row.options.step != models::RowStep::None ||
          row.options.source != models::ValueSource::ByInput ||
          row.inputKind() != models::InputKind::Edit) {
        continue;
      }
      // A non-zero group letter marks a character-link group, whose limits live in the record;
      // register models keep them in the descriptor.
      const bool character = group.letter != 0;
      const double minimum = character ? row.record.Minimum : row.descriptor.minimum;
      const double maximum = character ? row.record.Maximum : row.descriptor.maximum;
      // The limits are rounded inward to whole numbers, e.g. minimum 0.5 and maximum 10.0 give low
      // 1 and high 10; the row is accepted only if at least one whole number lies strictly between
      // them and high stays below 100000, and then yields "2", "10" and "1010" as in-range low,
      // in-range high and too-high values.
      const auto low = static_cast<long>(std::ceil(minimum));
      const auto high = static_cast<long>(std::floor(maximum));
      if (high - low >= 2 && high < 100000) {
        return {params::plainCode(row), std::to_string(low + 1), std::to_string(high),
                std::to_string(high + 1000), row.descriptor.registerAddress};
      }
    }
  }
  // The failure is non-fatal and the returned TestParameter is empty, so callers must not rely on
  // its fields after this.
  ADD_FAILURE() << "no plain writable parameter";
  return {};
}

}  // namespace tarvo::test

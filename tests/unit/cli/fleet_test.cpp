// The plain parts of tarvo's many-drive commands: the JSON reader, the model recognised
// from a drive's answers, the inventory and its checks, the manifest written and read
// back, and the options of scan, backup, verify --manifest and restore.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "apps/cli/cli_options.h"
#include "apps/cli/fleet_inventory.h"
#include "apps/cli/fleet_manifest.h"
#include "apps/cli/json_reader.h"
#include "models/model_profile.h"
#include "models/model_recognition.h"

namespace tarvo::cli {
namespace {

using models::CheckAnswer;
using models::Model;
using models::ModelCheck;
using models::recognisableModels;
using models::Recognition;
using models::recognizeModel;

// The text opens with a space and ends with a newline, so whitespace around the top value is
// skipped. The array mixes an integer, an exponent form, a literal and null, and "o" is an empty
// object.
TEST(JsonReader, ReadsNestedValuesAndEscapes) {
  const JsonRead read = readJson(
      " {\"a\": [1, -2.5e2, true, null], \"s\": \"q\\\"\\\\\\n\\u00e9\\ud83d\\ude00\\ud800x\","
      " \"o\": {}}\n");
  ASSERT_TRUE(read.value) << read.error;
  const JsonValue* items = read.value->member("a");
  ASSERT_NE(items, nullptr);
  ASSERT_EQ(items->items.size(), 4U);
  EXPECT_EQ(items->items[0].wholeNumber(), 1);
  EXPECT_EQ(items->items[1].number, -250.0);
  // -2.5e2 is exactly -250, so a number written with an exponent still counts as whole when it has
  // no fractional part.
  EXPECT_EQ(items->items[1].wholeNumber(), -250);
  EXPECT_TRUE(items->items[2].boolean);
  EXPECT_EQ(items->items[3].kind, JsonValue::Kind::Null);
  // é, an emoji from its surrogate pair, and a lone surrogate as U+FFFD.
  EXPECT_EQ(read.value->member("s")->text, "q\"\\\n\xC3\xA9\xF0\x9F\x98\x80\xEF\xBF\xBDx");
  EXPECT_EQ(read.value->member("o")->kind, JsonValue::Kind::Object);
  // A key the object lacks gives nullptr, not a failed read.
  EXPECT_EQ(read.value->member("missing"), nullptr);
}

TEST(JsonReader, RefusesWhatIsNotJson) {
  // Two more opening brackets than kMostJsonNesting, all closed again, make text that balances yet
  // is refused only for its depth.
  const std::string deep =
      std::string(kMostJsonNesting + 2, '[') + std::string(kMostJsonNesting + 2, ']');
  // One fault per text, in order: nothing at all, a trailing comma, a missing comma, an unclosed
  // string, a missing colon, a leading zero, a point with no digit after it, text after the value,
  // a raw tab inside a string, a cut-off literal, an unknown escape, and nesting too deep.
  for (const std::string& text :
       {std::string(""), std::string("{\"a\": 1,}"), std::string("[1 2]"), std::string("\"open"),
        std::string("{\"a\" 1}"), std::string("01"), std::string("1."), std::string("{} x"),
        std::string("\"tab\there\""), std::string("nul"), std::string("\"\\x\""), deep}) {
    const JsonRead read = readJson(text);
    EXPECT_FALSE(read.value) << text;
    // rfind at position 0 matches only at the start, so every message must begin with "line ",
    // whatever the fault.
    EXPECT_EQ(read.error.rfind("line ", 0), 0U) << text << ": " << read.error;
  }
  EXPECT_EQ(readJson("{\n\"a\": 1,\n}").error.rfind("line 3: ", 0), 0U)
      << "the fault's line is named";
  // readJson("1.5") succeeds, so its value is dereferenced directly. wholeNumber then yields
  // nothing because of the fraction.
  EXPECT_FALSE(readJson("1.5").value->wholeNumber());
  // 1e12 has no fraction but still yields nothing, so wholeNumber also has a bound on size.
  EXPECT_FALSE(readJson("1e12").value->wholeNumber());
}

// recognisableModels gives three models in a fixed order, and KV-100 is not among them. Once the
// check registers are sorted, no two neighbours may be equal. So no two models share a register,
// and an answered check register can belong to only one model.
TEST(ModelRecognition, EveryRegisterModelHasItsOwnCheckRegister) {
  const std::vector<Model> models = recognisableModels();
  EXPECT_EQ(models, (std::vector<Model>{Model::Kv300, Model::Kv200S, Model::Kv200}));
  std::vector<std::uint16_t> registers;
  for (const Model model : models) {
    // rtuRegisters is dereferenced without a check, so every recognisable model must have it set.
    registers.push_back(models::linkProfile(model).rtuRegisters->modelCheckRegister);
  }
  std::sort(registers.begin(), registers.end());
  EXPECT_EQ(std::adjacent_find(registers.begin(), registers.end()), registers.end());
}

// A model is named only when exactly one check was answered and every other was refused. Several
// answers, all refusals or any NoReply leave model empty. The reason then names the models
// concerned, joined by commas and a final "and": {A, N, R} names only KV-200S.
TEST(ModelRecognition, OneAnsweredAndTheOthersRefusedDecides) {
  constexpr auto A = CheckAnswer::Answered;
  constexpr auto R = CheckAnswer::Refused;
  constexpr auto N = CheckAnswer::NoReply;
  struct Case {
    std::vector<CheckAnswer> answers;  // KV-300, KV-200S, KV-200
    std::optional<Model> model;
    std::string reason;
  };
  const std::vector<Case> cases{
      {{A, R, R}, Model::Kv300, ""},
      {{R, A, R}, Model::Kv200S, ""},
      {{R, R, A}, Model::Kv200, ""},
      {{A, A, R}, std::nullopt, "answers the registers of KV-300 and KV-200S"},
      {{A, A, A}, std::nullopt, "answers the registers of KV-300, KV-200S and KV-200"},
      {{R, R, R}, std::nullopt, "refuses every known model's register"},
      // An unanswered question could have been a second answer.
      {{A, N, R}, std::nullopt, "no reply to the check of KV-200S"},
      {{N, N, N}, std::nullopt, "no reply to the check of KV-300, KV-200S and KV-200"},
  };
  const std::vector<Model> models = recognisableModels();
  for (const Case& test : cases) {
    std::vector<ModelCheck> checks;
    // answers[i] belongs to models[i], so each case lists exactly three answers in
    // recognisableModels' order.
    for (std::size_t i = 0; i < models.size(); ++i) {
      checks.push_back({models[i], test.answers[i]});
    }
    const Recognition recognition = recognizeModel(checks);
    EXPECT_EQ(recognition.model, test.model) << test.reason;
    // When a model is decided, the reason is empty.
    EXPECT_EQ(recognition.reason, test.reason);
  }
}

// Entries that share a port merge into one FleetLine. "line1-more" uses /dev/ttyUSB0 at the same
// baud as "line1", so three entries give two lines, and the first line carries three drives in
// entry order. Model names match regardless of case: "kv-200s" reads as KV-200S.
TEST(FleetInventory, EntriesOfOnePortAreOneLineAndScannedLinesHaveNoDrives) {
  const InventoryRead read = readInventory(R"({"lines": [
      {"name": "line1", "port": "/dev/ttyUSB0", "baud": 57600,
       "drives": [{"station": 1, "model": "KV-300"}, {"station": 2, "model": "kv-200s"}]},
      {"name": "cell 2", "port": "tcp://10.0.0.5:4001", "scan": "1-8"},
      {"name": "line1-more", "port": "/dev/ttyUSB0", "baud": 57600,
       "drives": [{"station": 7, "model": "KV-200"}]}]})");
  ASSERT_TRUE(read.error.empty()) << read.error;
  ASSERT_EQ(read.lines.size(), 2U);
  const FleetLine& first = read.lines[0];
  EXPECT_EQ(first.port, "/dev/ttyUSB0");
  EXPECT_EQ(first.baud, 57600);
  EXPECT_FALSE(first.scan);
  ASSERT_EQ(first.drives.size(), 3U);
  EXPECT_EQ(first.drives[1].model, Model::Kv200S);
  EXPECT_EQ(first.drives[2].line, "line1-more") << "each drive keeps its entry's name";
  EXPECT_EQ(first.drives[2].station, 7);
  // An entry with "scan" keeps its name and its station text as written. It takes kDefaultBaud
  // when it gives no baud, and it has no drives of its own.
  const FleetLine& scanned = read.lines[1];
  EXPECT_TRUE(scanned.scan);
  EXPECT_EQ(scanned.scanName, "cell 2");
  EXPECT_EQ(scanned.scanStations, "1-8");
  EXPECT_EQ(scanned.baud, kDefaultBaud);
  EXPECT_TRUE(scanned.drives.empty());

  // The backup path is the line name as a folder, then the model name, "_station" and the station
  // number. Line1, KV-200S and 2 give "line1/KV-200S_station2.lpa".
  EXPECT_EQ(driveFilePath("line1", Model::Kv200S, 2), "line1/KV-200S_station2.lpa");
}

TEST(FleetInventory, ABadInventoryIsRefusedNamingTheFault) {
  // line wraps the given members in a one-entry inventory named "a" on /dev/ttyS0. one is a single
  // valid drive, so each case differs from a good inventory by one fault.
  const auto line = [](const std::string& members) {
    return R"({"lines": [{"name": "a", "port": "/dev/ttyS0", )" + members + "}]}";
  };
  const std::string one = R"("drives": [{"station": 1, "model": "KV-300"}])";
  struct Case {
    std::string text;
    std::string fault;
  };
  // Stations run from 1 to 247, and 1.5 is refused with the same message as 0 or 248. KV-100 is a
  // known model but has no station. An empty port counts as missing. "scan" and "drives" in one
  // entry are refused, as is a backwards scan range. Merged entries must agree on stations, baud
  // and scanning, and a name may not repeat across ports.
  const std::vector<Case> cases{
      {"{", "not JSON: line 1"},
      {R"({"lines": []})", "at least one line"},
      {line(R"("drives": [{"station": 1, "model": "KV-9"}])"), "unknown model \"KV-9\""},
      {line(R"("drives": [{"station": 0, "model": "KV-300"}])"), "station out of 1..247"},
      {line(R"("drives": [{"station": 248, "model": "KV-300"}])"), "station out of 1..247"},
      {line(R"("drives": [{"station": 1.5, "model": "KV-300"}])"), "station out of 1..247"},
      {line(R"("drives": [{"model": "KV-300"}])"), "station missing"},
      {line(R"("drives": [{"station": 1}])"), "missing model"},
      {line(R"("drives": [{"station": 1, "model": "KV-100"}])"), "KV-100 has no station"},
      {line(R"("drives": [])"), "at least one drive"},
      {line(R"("drives": [{"station": 3, "model": "KV-300"}, {"station": 3, "model": "KV-200"}])"),
       "station 3 is listed twice"},
      {line(one + R"(, "baud": 12)"), "baud takes 300 to 4000000"},
      {line(one + R"(, "prot": "x")"), "unknown member \"prot\""},
      {line(one + R"(, "scan": "1-8")"), "do not go together"},
      {line(R"("scan": "9-2")"), "\"scan\" takes stations"},
      {R"({"lines": [{"name": "a", "drives": []}]})", "missing port"},
      {R"({"lines": [{"name": "a", "port": "", "drives": []}]})", "missing port"},
      {R"({"lines": [{"port": "/dev/ttyS0"}]})", "missing name"},
      // Names become folders inside the backup.
      {R"({"lines": [{"name": "../up", "port": "/dev/ttyS0"}]})", "may not start with a dot"},
      {R"({"lines": [{"name": "..", "port": "/dev/ttyS0"}]})", "may not start with a dot"},
      {R"({"lines": [{"name": "a/b", "port": "/dev/ttyS0"}]})", "path separator"},
      {R"({"lines": [{"name": "a\\b", "port": "/dev/ttyS0"}]})", "path separator"},
      {R"({"lines": [{"name": "/etc", "port": "/dev/ttyS0"}]})", "path separator"},
      {R"({"lines": [{"name": "a\nb", "port": "/dev/ttyS0"}]})", "control character"},
      {R"({"lines": [{"name": "", "port": "/dev/ttyS0"}]})", "needs a name"},
      // Entries of one port merged: stations, rates and scans must agree.
      {R"({"lines": [{"name": "a", "port": "p", "drives": [{"station": 3, "model": "KV-300"}]},
                     {"name": "b", "port": "p", "drives": [{"station": 3, "model": "KV-200"}]}]})",
       "port p: station 3 is listed twice"},
      {R"({"lines": [{"name": "a", "port": "p", "baud": 9600}, {"name": "b", "port": "p",
                      "baud": 19200}]})",
       "two baud rates"},
      {R"({"lines": [{"name": "a", "port": "p"}, {"name": "b", "port": "p",)"
       R"( "drives": [{"station": 3, "model": "KV-300"}]}]})",
       "listed with its drives in one entry and to be scanned in another"},
      {R"({"lines": [{"name": "a", "port": "p"}, {"name": "a", "port": "q"}]})",
       "already used for port p"},
  };
  for (const Case& test : cases) {
    const InventoryRead read = readInventory(test.text);
    // A refused inventory yields no lines at all, never the part read before the fault. The error
    // need only contain the fault's text.
    EXPECT_TRUE(read.lines.empty()) << test.text;
    EXPECT_NE(read.error.find(test.fault), std::string::npos)
        << test.text << "\n  said: " << read.error;
  }
}

// One saved drive, one failed drive copied from it, and one failed line. The quotes in the line
// name and in the file make the manifest's strings be escaped on writing and read back unchanged.
Manifest sampleManifest() {
  Manifest manifest;
  manifest.suiteVersion = "1.2.3";
  manifest.started = "2025-03-01T09:30:00+09:00";
  manifest.ended = "2025-03-01T09:31:10+09:00";
  ManifestDrive saved;
  saved.line = "line \"1\"";
  saved.port = "/dev/ttyUSB0";
  saved.baud = 57600;
  saved.station = 2;
  saved.model = Model::Kv200S;
  saved.file = "line \"1\"/KV-200S_station2.lpa";
  // 64 hex characters, the length of a SHA-256 digest written in hex. A hash of "abc" is refused
  // further down.
  saved.sha256 = std::string(64, 'a');
  saved.outcome = std::string(kSavedOutcome);
  // The failed drive keeps the saved one's line, port and baud, but it has no model, no file and
  // no hash.
  ManifestDrive failed = saved;
  failed.station = 3;
  failed.model.reset();
  failed.file.clear();
  failed.sha256.clear();
  failed.outcome = "failed: model not recognised (refuses every known model's register)";
  manifest.drives = {saved, failed};
  // Fields are the line name, its port and the reason the whole line failed.
  manifest.lineFailures = {{"line2", "tcp://h:1", "scan: no station answered"}};
  return manifest;
}

// manifestText writes the manifest and readManifest reads it back. Every field of both drives must
// survive, including the empty model, file and hash of the failed one.
TEST(FleetManifest, WrittenAndReadBackWhole) {
  const Manifest written = sampleManifest();
  const ManifestRead read = readManifest(manifestText(written));
  ASSERT_TRUE(read.manifest) << read.error;
  const Manifest& manifest = *read.manifest;
  EXPECT_EQ(manifest.suiteVersion, written.suiteVersion);
  EXPECT_EQ(manifest.started, written.started);
  EXPECT_EQ(manifest.ended, written.ended);
  ASSERT_EQ(manifest.drives.size(), 2U);
  for (std::size_t i = 0; i < 2; ++i) {
    const ManifestDrive& a = written.drives[i];
    const ManifestDrive& b = manifest.drives[i];
    // std::tie makes tuples of references, so one comparison covers all eight fields.
    EXPECT_EQ(std::tie(a.line, a.port, a.baud, a.station, a.model, a.file, a.sha256, a.outcome),
              std::tie(b.line, b.port, b.baud, b.station, b.model, b.file, b.sha256, b.outcome));
  }
  EXPECT_TRUE(manifest.drives[0].saved());
  EXPECT_FALSE(manifest.drives[1].saved());
  ASSERT_EQ(manifest.lineFailures.size(), 1U);
  EXPECT_EQ(manifest.lineFailures[0].reason, "scan: no station answered");
}

TEST(FleetManifest, ASavedDrivesFileMustStayInsideTheManifestsFolder) {
  // Each path is absolute, malformed or steps outside: "/" at the start, ".." at the start or
  // after a folder, a "." step, an empty step, a trailing slash, backslashes with "..", nothing,
  // and a newline. fileRefusal refuses each one. A manifest that puts any of them on its first
  // drive is not read, and the error calls that drive "drive 1".
  for (const std::string& file :
       {std::string("/etc/passwd"), std::string("../x.lpa"), std::string("a/../../x.lpa"),
        std::string("a/./b.lpa"), std::string("a//b.lpa"), std::string("a/"),
        std::string("a\\..\\b"), std::string(""), std::string("a\nb")}) {
    EXPECT_TRUE(fileRefusal(file)) << file;
    Manifest manifest = sampleManifest();
    manifest.drives[0].file = file;
    const ManifestRead read = readManifest(manifestText(manifest));
    EXPECT_FALSE(read.manifest) << file;
    EXPECT_NE(read.error.find("drive 1: file"), std::string::npos) << read.error;
  }
  // Relative paths of plain names, with or without one folder, are accepted.
  EXPECT_FALSE(fileRefusal("line1/KV-300_station1.lpa"));
  EXPECT_FALSE(fileRefusal("x.lpa"));

  Manifest noHash = sampleManifest();
  // A hash that is not 64 characters long is refused, and the error names sha256.
  noHash.drives[0].sha256 = "abc";
  EXPECT_NE(readManifest(manifestText(noHash)).error.find("sha256"), std::string::npos);
  // "unknown" is a model only for a drive that was not saved.
  Manifest unknown = sampleManifest();
  unknown.drives[0].model.reset();
  EXPECT_NE(readManifest(manifestText(unknown)).error.find("unknown model"), std::string::npos);
  // A text shaped like an inventory, with lines and no drives, gives no manifest.
  EXPECT_FALSE(readManifest(R"({"lines": []})").manifest);
}

TEST(CliOptions, ScanStationsAndTheManyDriveCommands) {
  const auto parse = [](std::vector<std::string> arguments) { return parseCommandLine(arguments); };
  // --stations takes "a-b" or a single station, within 1..247 and with a not above b. "2-8" gives
  // {2, 8} and "5" gives {5, 5}; scan parses without --port.
  const auto scan = parse({"scan", "--port", "/dev/ttyUSB0", "--stations", "2-8"});
  ASSERT_TRUE(scan.options) << scan.error;
  EXPECT_EQ(scan.options->stations, (StationRange{2, 8}));
  EXPECT_EQ(parse({"scan", "--stations", "5"}).options->stations, (StationRange{5, 5}));
  // Refused: station 0, a backwards range, 248, letters, a missing end, a missing start and an
  // empty value. Each error names --stations.
  for (const char* range : {"0-3", "8-2", "1-248", "a-b", "1-", "-3", ""}) {
    EXPECT_NE(parse({"scan", "--stations", range}).error.find("--stations takes"),
              std::string::npos)
        << range;
  }

  const auto backup = parse({"backup", "--inventory", "plant.json", "--out", "dir"});
  ASSERT_TRUE(backup.options) << backup.error;
  EXPECT_EQ(backup.options->inventoryPath, "plant.json");
  EXPECT_EQ(backup.options->outPath, "dir");
  // backup needs --out as well as --inventory.
  EXPECT_FALSE(parse({"backup", "--inventory", "plant.json"}).options);

  const auto verify = parse({"verify", "--manifest", "dir/manifest.json", "--json"});
  ASSERT_TRUE(verify.options) << verify.error;
  EXPECT_EQ(verify.options->manifestPath, "dir/manifest.json");
  // verify takes either --manifest or a file with --model, never both and never neither.
  // --manifest also rules out --port.
  EXPECT_TRUE(parse({"verify", "good.lpa", "--model", "KV-300"}).options);
  EXPECT_FALSE(parse({"verify"}).options);
  EXPECT_FALSE(parse({"verify", "good.lpa", "--manifest", "m.json"}).options);
  EXPECT_FALSE(parse({"verify", "--manifest", "m.json", "--port", "1"}).options);

  const auto restore = parse({"restore", "--manifest", "m.json", "--line", "line1", "--station",
                              "2", "--yes", "--keep-station", "--verify"});
  ASSERT_TRUE(restore.options) << restore.error;
  EXPECT_EQ(restore.options->line, "line1");
  EXPECT_EQ(restore.options->station, 2);
  EXPECT_TRUE(restore.options->yes && restore.options->keepStation && restore.options->verify);
  // Line and station are both required, and without --manifest restore is refused even when --port
  // is given.
  EXPECT_FALSE(parse({"restore", "--manifest", "m.json", "--line", "line1"}).options);
  EXPECT_FALSE(parse({"restore", "--manifest", "m.json", "--station", "2"}).options);
  EXPECT_FALSE(parse({"restore", "--line", "a", "--station", "2", "--port", "1"}).options);
}

}  // namespace
}  // namespace tarvo::cli

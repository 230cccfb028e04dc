// tarvo's many-drive commands run as processes against kv-drive-sim lines of several
// drives each (mixed models): scan, backup and its manifest, verify --manifest, restore,
// a cable pulled during a backup, and inventories and manifests that are refused.
#include <gtest/gtest.h>

#include <QByteArray>
#include <QCryptographicHash>
#include <QDateTime>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QString>

#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "cli_support.h"
#include "models/alarm_profile.h"
#include "models/model_profile.h"
#include "program_process.h"

namespace tarvo::test {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

// A backup whose line lost its cable waits out a few reply waits per drive.
constexpr auto kBackupLimit = 120s;

QJsonArray jsonArrayOf(const std::string& output) {
  const QJsonDocument document = QJsonDocument::fromJson(QByteArray::fromStdString(output));
  EXPECT_TRUE(document.isArray()) << output;
  return document.array();
}

std::string sha256Of(const fs::path& path) {
  return QCryptographicHash::hash(QByteArray::fromStdString(readFile(path)),
                                  QCryptographicHash::Sha256)
      .toHex()
      .toStdString();
}

class Fleet : public ::testing::Test {
 protected:
  // A line of simulated drives (kv-drive-sim with --station/--drive); its pty's path.
  std::string startLine(std::vector<std::string> arguments) {
    arguments.emplace_back("--no-link");
    auto& line = m_lines.emplace_back(std::make_unique<ProgramProcess>(
        KV_DRIVE_SIM_PATH, arguments,
        std::map<std::string, std::string>{{"XDG_RUNTIME_DIR", m_folder.path().string()}}));
    const auto device = line->readLine(ProgramClock::now() + kStartWait);
    EXPECT_TRUE(device) << "kv-drive-sim did not start";
    return device.value_or("");
  }

  // (The settings go to the test's folder: a network port that led to a drive is
  // remembered there.)
  ProgramRun tarvo(const std::vector<std::string>& arguments) {
    return runProgram(TARVO_PATH, arguments,
                      {{"XDG_RUNTIME_DIR", m_folder.path().string()},
                       {"XDG_CONFIG_HOME", (m_folder.path() / "config").string()}},
                      kBackupLimit);
  }

  fs::path file(const std::string& name) const { return m_folder.path() / name; }

  fs::path writeInventory(const std::string& text) {
    const fs::path path = file("inventory.json");
    std::ofstream(path, std::ios::binary) << text;
    return path;
  }

  // The manifest's drives by "line/station".
  static std::map<std::string, QJsonObject> drivesOf(const QJsonObject& manifest) {
    std::map<std::string, QJsonObject> drives;
    for (const QJsonValue drive : manifest["drives"].toArray()) {
      drives[drive["line"].toString().toStdString() + "/" +
             std::to_string(drive["station"].toInt())] = drive.toObject();
    }
    return drives;
  }

 private:
  TempFolder m_folder;
  std::vector<std::unique_ptr<ProgramProcess>> m_lines;
};

// The "Program Version" status item as `tarvo status` reads it.
std::string statusVersion(const QJsonObject& status) {
  for (const QJsonValue item : status["status"].toArray()) {
    if (item["name"].toString() == "Program Version") {
      return item["value"].toString().toStdString();
    }
  }
  return "(none)";
}

TEST_F(Fleet, ScanNamesEachDrivesModelAlarmAndVersion) {
  const std::string port =
      startLine({"--model", "KV-300", "--station", "1", "--drive", "KV-200S:2", "--drive",
                 "KV-200:4", "--fault", "alarm:n=1,code=3,station=2"});
  ASSERT_FALSE(port.empty());
  // No --model: each drive's model comes from its replies.
  const ProgramRun scan = tarvo({"scan", "--port", port, "--stations", "1-5", "--json"});
  ASSERT_EQ(scan.exitCode, 0) << scan.errors;
  const QJsonArray drives = jsonArrayOf(scan.output);
  ASSERT_EQ(drives.size(), 3) << scan.output;
  const std::vector<std::pair<int, models::Model>> expected{
      {1, models::Model::Kv300}, {2, models::Model::Kv200S}, {4, models::Model::Kv200}};
  for (qsizetype i = 0; i < drives.size(); ++i) {
    const auto [station, model] = expected[static_cast<std::size_t>(i)];
    const QJsonObject drive = drives.at(i).toObject();
    SCOPED_TRACE("station " + std::to_string(station));
    EXPECT_EQ(drive["station"].toInt(), station);
    EXPECT_EQ(drive["model"].toString().toStdString(), models::modelName(model));
    const models::AlarmProfile& alarms = models::modelProfile(model).alarms;
    const int code = station == 2 ? 3 : alarms.noAlarmCode;
    EXPECT_EQ(drive["alarm"]["code"].toInt(), code);
    EXPECT_EQ(drive["alarm"]["name"].toString().toStdString(), models::alarmName(alarms, code));
    const ProgramRun status =
        tarvo({"status", "--json", "--model", std::string(models::modelName(model)), "--port", port,
               "--station", std::to_string(station)});
    ASSERT_EQ(status.exitCode, 0) << status.errors;
    EXPECT_EQ(drive["version"].toString().toStdString(), statusVersion(jsonOf(status.output)));
  }

  const ProgramRun text = tarvo({"scan", "--port", port, "--stations", "1-4"});
  ASSERT_EQ(text.exitCode, 0) << text.errors;
  std::istringstream lines(text.output);
  std::vector<std::string> rows;
  for (std::string line; std::getline(lines, line);) {
    rows.push_back(line);
  }
  ASSERT_EQ(rows.size(), 3U) << "one line per drive: " << text.output;
  EXPECT_EQ(rows[1].rfind("station 2  KV-200S  alarm 3 ", 0), 0U) << rows[1];

  // The character link has no stations: --model names it, and the one drive is shown.
  const std::string single = startLine({"--model", "KV-100"});
  const ProgramRun kv100 = tarvo({"scan", "--model", "KV-100", "--port", single, "--json"});
  ASSERT_EQ(kv100.exitCode, 0) << kv100.errors;
  const QJsonArray one = jsonArrayOf(kv100.output);
  ASSERT_EQ(one.size(), 1);
  EXPECT_TRUE(one.at(0)["station"].isNull());
  EXPECT_EQ(one.at(0)["model"].toString(), "KV-100");
  EXPECT_FALSE(one.at(0)["version"].toString().isEmpty());
}

// Four lines of mixed drives (one scanned and reached over tcp://, one given in two
// entries of the same port):
// every file saved with its sha256 in the manifest; a parameter changed in one drive is
// the only drift verify finds; a restore of that drive makes it equal again; a saved file
// changed afterwards is refused.
TEST_F(Fleet, BackupVerifyAndRestoreAFleet) {
  const std::string line1 = startLine(
      {"--model", "KV-300", "--station", "1", "--drive", "KV-200S:2", "--drive", "KV-200:3"});
  const std::string line2 = startLine(
      {"--model", "KV-200S", "--station", "1", "--drive", "KV-300:2", "--listen", "tcp:0"});
  const std::string line3 =
      startLine({"--model", "KV-200", "--station", "5", "--drive", "KV-300:6"});
  const std::string line4 =
      startLine({"--model", "KV-300", "--station", "1", "--drive", "KV-200:2"});
  ASSERT_FALSE(line1.empty() || line2.empty() || line3.empty() || line4.empty());
  const fs::path inventory = writeInventory(R"({"lines": [
    {"name": "line1", "port": ")" + line1 + R"(", "drives": [
      {"station": 1, "model": "KV-300"}, {"station": 2, "model": "KV-200S"},
      {"station": 3, "model": "KV-200"}]},
    {"name": "line2", "port": ")" + line2 + R"(", "scan": "1-3"},
    {"name": "line3", "port": ")" + line3 + R"(", "drives": [{"station": 5, "model": "KV-200"}]},
    {"name": "line4", "port": ")" + line4 + R"(", "baud": 9600, "drives": [
      {"station": 1, "model": "KV-300"}, {"station": 2, "model": "KV-200"}]},
    {"name": "line3b", "port": ")" + line3 + R"(", "drives": [{"station": 6, "model": "KV-300"}]}
  ]})");
  const fs::path out = file("backup");
  const ProgramRun backup =
      tarvo({"backup", "--inventory", inventory.string(), "--out", out.string(), "--json"});
  ASSERT_EQ(backup.exitCode, 0) << backup.errors;
  EXPECT_EQ(jsonOf(backup.output)["saved"].toInt(), 9) << backup.output;

  const QJsonObject manifest = jsonOf(readFile(out / "manifest.json"));
  EXPECT_FALSE(manifest["suiteVersion"].toString().isEmpty());
  const QDateTime started = QDateTime::fromString(manifest["started"].toString(), Qt::ISODate);
  const QDateTime ended = QDateTime::fromString(manifest["ended"].toString(), Qt::ISODate);
  EXPECT_TRUE(started.isValid() && ended.isValid() && started <= ended)
      << readFile(out / "manifest.json");
  const std::map<std::string, QJsonObject> drives = drivesOf(manifest);
  const std::map<std::string, std::string> expected{
      {"line1/1", "KV-300"},  {"line1/2", "KV-200S"}, {"line1/3", "KV-200"},
      {"line2/1", "KV-200S"}, {"line2/2", "KV-300"},  {"line3/5", "KV-200"},
      {"line3b/6", "KV-300"}, {"line4/1", "KV-300"},  {"line4/2", "KV-200"}};
  ASSERT_EQ(drives.size(), expected.size()) << readFile(out / "manifest.json");
  for (const auto& [key, model] : expected) {
    SCOPED_TRACE(key);
    const QJsonObject& drive = drives.at(key);
    EXPECT_EQ(drive["model"].toString().toStdString(), model);
    EXPECT_EQ(drive["outcome"].toString(), "saved");
    const std::string line = key.substr(0, key.find('/'));
    const std::string relative =
        line + "/" + model + "_station" + key.substr(key.find('/') + 1) + ".lpa";
    EXPECT_EQ(drive["file"].toString().toStdString(), relative);
    ASSERT_TRUE(fs::is_regular_file(out / relative));
    EXPECT_EQ(drive["sha256"].toString().toStdString(), sha256Of(out / relative));
  }

  const std::string manifestPath = (out / "manifest.json").string();
  const ProgramRun same = tarvo({"verify", "--manifest", manifestPath});
  EXPECT_EQ(same.exitCode, 0) << same.output << same.errors;

  // One parameter of line1's KV-200S changed: exactly that drift.
  const TestParameter parameter = testParameter(models::Model::Kv200S);
  const std::vector<std::string> address{"--model", "KV-200S", "--port", line1, "--station", "2"};
  auto at = [&address](std::vector<std::string> arguments) {
    arguments.insert(arguments.end(), address.begin(), address.end());
    return arguments;
  };
  const ProgramRun before = tarvo(at({"get", parameter.code, "--json"}));
  ASSERT_EQ(before.exitCode, 0) << before.errors;
  const std::string was =
      jsonOf(before.output)["parameters"].toArray().at(0)["value"].toString().toStdString();
  const std::string value =
      std::stod(was) == std::stod(parameter.low) ? parameter.high : parameter.low;
  ASSERT_EQ(tarvo(at({"set", parameter.code + "=" + value})).exitCode, 0);

  const ProgramRun drift = tarvo({"verify", "--manifest", manifestPath, "--json"});
  EXPECT_EQ(drift.exitCode, 3) << drift.errors;
  int drifted = 0;
  for (const QJsonValue drive : jsonOf(drift.output)["drives"].toArray()) {
    const bool changed = drive["line"] == "line1" && drive["station"].toInt() == 2;
    EXPECT_EQ(drive["outcome"].toString(), changed ? "drift" : "equal") << drift.output;
    if (changed) {
      const QJsonArray rows = drive["differences"].toArray();
      ASSERT_EQ(rows.size(), 1) << drift.output;
      EXPECT_EQ(rows.at(0)["code"].toString().toStdString(), parameter.code);
      EXPECT_DOUBLE_EQ(std::stod(rows.at(0)["now"].toString().toStdString()), std::stod(value));
      EXPECT_DOUBLE_EQ(std::stod(rows.at(0)["saved"].toString().toStdString()), std::stod(was));
      ++drifted;
    }
  }
  EXPECT_EQ(drifted, 1);
  const ProgramRun table = tarvo({"verify", "--manifest", manifestPath});
  EXPECT_EQ(table.exitCode, 3);
  EXPECT_NE(table.output.find("drive"), std::string::npos) << table.output;
  EXPECT_NE(table.output.find("line1 station 2 KV-200S  " + parameter.code), std::string::npos)
      << table.output;

  const ProgramRun restore =
      tarvo({"restore", "--manifest", manifestPath, "--line", "line1", "--station", "2", "--yes"});
  ASSERT_EQ(restore.exitCode, 0) << restore.errors;
  const ProgramRun restored = tarvo({"verify", "--manifest", manifestPath});
  EXPECT_EQ(restored.exitCode, 0) << restored.output << restored.errors;

  // A saved file changed after the backup is neither restored nor compared.
  {
    std::ofstream changed(out / "line4" / "KV-200_station2.lpa", std::ios::binary | std::ios::app);
    changed << "\r\n";
  }
  const ProgramRun refused =
      tarvo({"restore", "--manifest", manifestPath, "--line", "line4", "--station", "2", "--yes"});
  EXPECT_EQ(refused.exitCode, 2);
  EXPECT_NE(refused.errors.find("changed since the backup"), std::string::npos) << refused.errors;
  const ProgramRun notCompared = tarvo({"verify", "--manifest", manifestPath});
  EXPECT_EQ(notCompared.exitCode, 1);
  EXPECT_NE(notCompared.errors.find("line4 station 2 KV-200: not compared"), std::string::npos)
      << notCompared.errors;
  const ProgramRun nobody =
      tarvo({"restore", "--manifest", manifestPath, "--line", "line9", "--station", "2", "--yes"});
  EXPECT_EQ(nobody.exitCode, 2);
}

// A line whose cable is pulled during its second drive: that drive and the one after it
// are recorded failed, the drive before it and the other line saved; exit 1.
TEST_F(Fleet, ACablePulledMidBackupFailsOnlyThatLinesRemainingDrives) {
  const std::string healthy =
      startLine({"--model", "KV-300", "--station", "1", "--drive", "KV-200S:2"});
  // kv-drive-sim counts the requests of each drive of a line on its own: with after=8
  // every drive stops answering after its eighth. A KV-200 upload takes 8 (line sync,
  // model check, six groups), so the first drive is saved; the cable is gone during the
  // KV-300's upload after it and for the KV-200S after that, as on a line pulled then.
  const std::string pulled =
      startLine({"--model", "KV-200", "--station", "1", "--drive", "KV-300:2", "--drive",
                 "KV-200S:3", "--fault", "cable-pulled:after=8"});
  ASSERT_FALSE(healthy.empty() || pulled.empty());
  const fs::path inventory = writeInventory(R"({"lines": [
    {"name": "healthy", "port": ")" + healthy +
                                            R"(", "drives": [
      {"station": 1, "model": "KV-300"}, {"station": 2, "model": "KV-200S"}]},
    {"name": "pulled", "port": ")" + pulled +
                                            R"(", "drives": [
      {"station": 1, "model": "KV-200"}, {"station": 2, "model": "KV-300"},
      {"station": 3, "model": "KV-200S"}]}]})");
  const fs::path out = file("backup");
  const ProgramRun backup =
      tarvo({"backup", "--inventory", inventory.string(), "--out", out.string()});
  EXPECT_EQ(backup.exitCode, 1) << backup.errors;
  const std::map<std::string, QJsonObject> drives =
      drivesOf(jsonOf(readFile(out / "manifest.json")));
  ASSERT_EQ(drives.size(), 5U);
  for (const char* saved : {"healthy/1", "healthy/2", "pulled/1"}) {
    EXPECT_EQ(drives.at(saved)["outcome"].toString(), "saved") << saved;
  }
  for (const char* failed : {"pulled/2", "pulled/3"}) {
    const QJsonObject& drive = drives.at(failed);
    EXPECT_TRUE(drive["outcome"].toString().startsWith("failed: ")) << failed;
    EXPECT_EQ(drive["sha256"].toString(), "") << failed;
    EXPECT_FALSE(fs::exists(out / drive["file"].toString().toStdString())) << "nothing half-saved";
  }
}

// Inventories that are refused before any drive is asked, and manifests that would lead
// a verify or a restore out of the backup's folder.
TEST_F(Fleet, BadInventoriesAndManifestsAreRefused) {
  const std::string drive = R"("drives": [{"station": 1, "model": "KV-300"}])";
  const std::vector<std::pair<std::string, std::string>> inventories{
      {R"({"lines": [{"name": "a", "port": "/dev/null", "drives": [{"station": 1, "model": "KV-900"}]}]})",
       "unknown model"},
      {R"({"lines": [{"name": "a", "port": "/dev/null", "drives": [{"station": 248, "model": "KV-300"}]}]})",
       "station out of 1..247"},
      {R"({"lines": [{"name": "a", )" + drive + "}]}", "missing port"},
      {R"({"lines": [{"name": "a", "port": "/dev/null", )" + drive +
           R"(}, {"name": "b", "port": "/dev/null", )" + drive + "}]}",
       "station 1 is listed twice"},
      {R"({"lines": [{"name": "../escape", "port": "/dev/null", )" + drive + "}]}",
       "may not start with a dot"},
      {R"({"lines": [{"name": "x/../../escape", "port": "/dev/null", )" + drive + "}]}",
       "path separator"},
      {"{\"lines\": [", "not JSON"},
  };
  const fs::path out = file("out") / "backup";
  for (const auto& [text, fault] : inventories) {
    const ProgramRun run =
        tarvo({"backup", "--inventory", writeInventory(text).string(), "--out", out.string()});
    EXPECT_EQ(run.exitCode, 2) << text;
    EXPECT_NE(run.errors.find(fault), std::string::npos) << text << "\n" << run.errors;
  }
  EXPECT_FALSE(fs::exists(file("out"))) << "nothing was made";
  EXPECT_FALSE(fs::exists(file("escape")));

  // A manifest naming a file outside its folder, and one whose line folder is a link out.
  const fs::path backup = file("manifested");
  fs::create_directories(backup / "line1");
  std::ofstream(file("secret.lpa")) << "secret\r\n";
  fs::create_directory_symlink(file("secret.lpa").parent_path(), backup / "link");
  const std::string hash = sha256Of(file("secret.lpa"));
  for (const std::string& path : {std::string("../secret.lpa"), std::string("link/secret.lpa")}) {
    std::ofstream(backup / "manifest.json")
        << R"({"drives": [{"line": "line1", "port": "/dev/null", "baud": 9600, "station": 1,)"
        << R"( "model": "KV-300", "file": ")" << path << R"(", "sha256": ")" << hash
        << R"(", "outcome": "saved"}]})";
    const std::string manifest = (backup / "manifest.json").string();
    const ProgramRun restore =
        tarvo({"restore", "--manifest", manifest, "--line", "line1", "--station", "1", "--yes"});
    EXPECT_EQ(restore.exitCode, 2) << path << restore.errors;
    EXPECT_NE(restore.errors.find("nothing was written"), std::string::npos) << restore.errors;
    const ProgramRun verify = tarvo({"verify", "--manifest", manifest});
    EXPECT_NE(verify.exitCode, 0) << path;
    EXPECT_EQ(verify.errors.find("no drive answers"), std::string::npos)
        << "no drive was asked: " << verify.errors;
  }
}

}  // namespace
}  // namespace tarvo::test

// The `tarvo` program run as a process against simulated drives (kv-drive-sim, also run
// as processes) on pseudo-terminals, for every model: what a script sees — exit codes,
// output, JSON that parses, files written.
#include <gtest/gtest.h>

#include <QByteArray>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonParseError>
#include <QString>

#include <cmath>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "apps/cli/cli_options.h"
#include "cli_support.h"
#include "models/alarm_profile.h"
#include "models/model_profile.h"
#include "models/monitor_profile.h"
#include "params/write_report.h"
#include "program_process.h"
#include "tests/support/hangul.h"

namespace tarvo::test {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

class TarvoCli : public ::testing::TestWithParam<models::Model> {
 protected:
  [[nodiscard]] models::Model model() const { return GetParam(); }
  [[nodiscard]] std::string modelName() const { return std::string(models::modelName(model())); }
  [[nodiscard]] std::map<std::string, std::string> environment() const {
    return {{"XDG_RUNTIME_DIR", m_folder.path().string()}};
  }

  // A simulated drive of the test's model (at station 7 where the model has stations);
  // returns the path to open it by: its announced link, or the pty without one.
  std::string startDrive(std::vector<std::string> extra = {}) {
    std::vector<std::string> arguments{"--model", modelName()};
    if (hasStations(model())) {
      arguments.insert(arguments.end(), {"--station", std::to_string(kStation)});
    }
    arguments.insert(arguments.end(), extra.begin(), extra.end());
    auto& drive = m_drives.emplace_back(
        std::make_unique<ProgramProcess>(KV_DRIVE_SIM_PATH, arguments, environment()));
    const auto device = drive->readLine(ProgramClock::now() + kStartWait);
    const auto announced = drive->readLine(ProgramClock::now() + kStartWait);
    EXPECT_TRUE(device && announced) << "kv-drive-sim did not start";
    if (!device || !announced) {
      return {};
    }
    lastDevice = *device;
    return announced->empty() ? *device : *announced;
  }
  // The pseudo-terminal of the drive started last (its link names no model).
  std::string lastDevice;

  ProgramRun tarvo(std::vector<std::string> arguments) {
    return runProgram(TARVO_PATH, arguments, environment(), kCommandLimit);
  }
  // The same in the language `code` names ("en", "ko").
  ProgramRun tarvoIn(const std::string& code, std::vector<std::string> arguments) {
    auto variables = environment();
    variables["TARVO_LANG"] = code;
    return runProgram(TARVO_PATH, arguments, variables, kCommandLimit);
  }

  // `arguments` plus what addresses a drive at `port`.
  std::vector<std::string> at(const std::string& port, std::vector<std::string> arguments) {
    return addressedAt(model(), port, std::move(arguments));
  }

  fs::path file(const std::string& name) const { return m_folder.path() / name; }

 private:
  TempFolder m_folder;
  std::vector<std::unique_ptr<ProgramProcess>> m_drives;
};

TEST_P(TarvoCli, PortsScanGetAndSet) {
  const std::string drive = startDrive();
  ASSERT_FALSE(drive.empty());

  const ProgramRun ports = tarvo({"ports", "--json"});
  ASSERT_EQ(ports.exitCode, 0) << ports.errors;
  bool listed = false;
  for (const QJsonValue entry : jsonOf(ports.output)["ports"].toArray()) {
    listed = listed || (entry["path"].toString().toStdString() == drive &&
                        entry["model"].toString().toStdString() == modelName());
  }
  EXPECT_TRUE(listed) << ports.output;
  const ProgramRun portsText = tarvo({"ports"});
  EXPECT_NE(portsText.output.find(drive + "  " + modelName()), std::string::npos)
      << portsText.output;

  // Without --model the model comes from the simulated drive behind the port.
  std::vector<std::string> scanArguments{"scan", "--port", drive, "--wait", "50", "--json"};
  const ProgramRun scan = tarvo(scanArguments);
  ASSERT_EQ(scan.exitCode, 0) << scan.errors;
  const QJsonArray found = QJsonDocument::fromJson(QByteArray::fromStdString(scan.output)).array();
  ASSERT_EQ(found.size(), 1) << scan.output;
  EXPECT_EQ(found.at(0)["model"].toString().toStdString(), modelName()) << scan.output;
  if (hasStations(model())) {
    EXPECT_EQ(found.at(0)["station"].toInt(), kStation) << scan.output;
  }

  const TestParameter parameter = testParameter(model());
  const ProgramRun set = tarvo(at(drive, {"set", parameter.code + "=" + parameter.low, "--json"}));
  ASSERT_EQ(set.exitCode, 0) << set.errors;
  const QJsonObject written = jsonOf(set.output)["written"].toArray().at(0).toObject();
  EXPECT_EQ(written["code"].toString().toStdString(), parameter.code);
  EXPECT_DOUBLE_EQ(std::stod(written["value"].toString().toStdString()), std::stod(parameter.low));

  const ProgramRun get = tarvo(at(drive, {"get", parameter.code, "--json"}));
  ASSERT_EQ(get.exitCode, 0) << get.errors;
  const QJsonObject read = jsonOf(get.output)["parameters"].toArray().at(0).toObject();
  EXPECT_DOUBLE_EQ(std::stod(read["value"].toString().toStdString()), std::stod(parameter.low));

  const ProgramRun refused = tarvo(at(drive, {"set", parameter.code + "=" + parameter.tooHigh}));
  EXPECT_EQ(refused.exitCode, 2);
  EXPECT_TRUE(
      std::regex_search(refused.errors, std::regex(parameter.code + ": -?[0-9.]+ to [0-9.]+")))
      << "the range is named: " << refused.errors;
  const ProgramRun kept = tarvo(at(drive, {"get", parameter.code}));
  EXPECT_NE(kept.output.find(parameter.code), std::string::npos);
  EXPECT_EQ(kept.output.find(parameter.tooHigh), std::string::npos) << "nothing was written";

  const ProgramRun unknown = tarvo(at(drive, {"get", "P99-99"}));
  EXPECT_EQ(unknown.exitCode, 2);
  EXPECT_NE(unknown.errors.find("P99-99"), std::string::npos);

  // Only a rate the model's port settings offer; the refusal lists them.
  const ProgramRun oddBaud = tarvo(at(drive, {"get", parameter.code, "--baud", "12345"}));
  EXPECT_EQ(oddBaud.exitCode, 2);
  EXPECT_NE(oddBaud.errors.find("--baud 12345 is not a rate " + modelName() + " offers ("),
            std::string::npos)
      << oddBaud.errors;
  EXPECT_NE(oddBaud.errors.find("9600"), std::string::npos) << oddBaud.errors;
}

TEST_P(TarvoCli, UploadDownloadVerifyAndDiff) {
  const std::string source = startDrive();
  const std::string target = startDrive({"--no-link"});
  ASSERT_FALSE(source.empty() || target.empty());
  const TestParameter parameter = testParameter(model());
  ASSERT_EQ(tarvo(at(source, {"set", parameter.code + "=" + parameter.high})).exitCode, 0);

  const fs::path saved = file("source.lpa");
  const ProgramRun upload = tarvo(at(source, {"upload", saved.string()}));
  ASSERT_EQ(upload.exitCode, 0) << upload.errors;
  EXPECT_NE(upload.errors.find("upload: 100%"), std::string::npos)
      << "plain progress lines when not on a terminal: " << upload.errors;

  const ProgramRun notAsked = tarvo(at(target, {"download", saved.string()}));
  EXPECT_EQ(notAsked.exitCode, 2) << "no terminal to ask on and no --yes";

  const ProgramRun download =
      tarvo(at(target, {"download", saved.string(), "--yes", "--verify", "--json"}));
  ASSERT_EQ(download.exitCode, 0) << download.errors;
  EXPECT_TRUE(jsonOf(download.output)["equal"].toBool());
  const ProgramRun verify = tarvo(at(target, {"verify", saved.string()}));
  EXPECT_EQ(verify.exitCode, 0) << verify.output << verify.errors;

  // One parameter changed in the drive: verify names it and exits 3.
  ASSERT_EQ(tarvo(at(target, {"set", parameter.code + "=" + parameter.low})).exitCode, 0);
  const ProgramRun differs = tarvo(at(target, {"verify", saved.string(), "--json"}));
  EXPECT_EQ(differs.exitCode, 3);
  const QJsonArray rows = jsonOf(differs.output)["differences"].toArray();
  ASSERT_EQ(rows.size(), 1) << differs.output;
  EXPECT_EQ(rows.at(0)["code"].toString().toStdString(), parameter.code);
  const ProgramRun differsText = tarvo(at(target, {"verify", saved.string()}));
  EXPECT_EQ(differsText.exitCode, 3);
  EXPECT_NE(differsText.output.find(parameter.code), std::string::npos) << differsText.output;

  const fs::path changed = file("changed.lpa");
  ASSERT_EQ(tarvo(at(target, {"upload", changed.string()})).exitCode, 0);
  const ProgramRun diff = tarvo({"diff", saved.string(), changed.string(), "--model", modelName()});
  EXPECT_EQ(diff.exitCode, 3);
  EXPECT_NE(diff.output.find(parameter.code), std::string::npos) << diff.output;
  const ProgramRun same =
      tarvo({"diff", saved.string(), saved.string(), "--model", modelName(), "--json"});
  EXPECT_EQ(same.exitCode, 0);
  EXPECT_TRUE(jsonOf(same.output)["equal"].toBool());

  // A file cut short is refused before anything is read or written.
  const fs::path cut = file("cut.lpa");
  std::ofstream(cut, std::ios::binary) << readFile(saved).substr(0, 40);
  EXPECT_EQ(tarvo(at(target, {"verify", cut.string()})).exitCode, 2);
  EXPECT_EQ(tarvo(at(target, {"download", cut.string(), "--yes"})).exitCode, 2);

  // An upload to a folder that does not exist is refused before the drive is read.
  const ProgramRun nowhere = tarvo(at(source, {"upload", (file("missing") / "x.lpa").string()}));
  EXPECT_EQ(nowhere.exitCode, 2);
  EXPECT_NE(nowhere.errors.find("nothing was read"), std::string::npos) << nowhere.errors;
  EXPECT_EQ(nowhere.errors.find("upload: "), std::string::npos)
      << "no progress: " << nowhere.errors;
}

TEST_P(TarvoCli, StatusAndMonitor) {
  const std::string drive = startDrive();
  ASSERT_FALSE(drive.empty());
  const ProgramRun status = tarvo(at(drive, {"status", "--json"}));
  ASSERT_EQ(status.exitCode, 0) << status.errors;
  const QJsonObject block = jsonOf(status.output);
  EXPECT_FALSE(block["status"].toArray().isEmpty());
  EXPECT_FALSE(block["inputs"].toArray().isEmpty());

  const ProgramRun watched = tarvo(at(drive, {"status", "--watch", "--count", "3", "--json"}));
  ASSERT_EQ(watched.exitCode, 0) << watched.errors;
  std::istringstream lines(watched.output);
  std::string line;
  int objects = 0;
  while (std::getline(lines, line)) {
    EXPECT_FALSE(jsonOf(line)["status"].toArray().isEmpty());
    ++objects;
  }
  EXPECT_EQ(objects, 3);

  const models::GraphMonitorProfile& graph = models::modelProfile(model()).monitor.graph;
  std::vector<std::string> names;
  for (const models::MonitorSignal& signal : graph.signalItems) {
    if (signal.format != models::SignalFormat::Off && names.size() < 2) {
      names.emplace_back(signal.text);
    }
  }
  ASSERT_EQ(names.size(), 2U);
  const fs::path csv = file("samples.csv");
  const ProgramRun monitor = tarvo(at(drive, {"monitor", "--signals", names[0] + "," + names[1],
                                              "--samples", "25", "--csv", csv.string(), "--json"}));
  ASSERT_EQ(monitor.exitCode, 0) << monitor.errors;
  EXPECT_EQ(jsonOf(monitor.output)["samples"].toInt(), 25);
  std::istringstream rows(readFile(csv));
  ASSERT_TRUE(std::getline(rows, line));
  // Only the signals sampled: no empty columns after them.
  EXPECT_EQ(line, "Sample,Time [s]," + names[0] + "," + names[1] + "\r") << line;
  int count = 0;
  double lastTime = 0.0;
  while (std::getline(rows, line)) {
    ++count;
    EXPECT_EQ(line.rfind(std::to_string(count) + ",", 0), 0U) << line;
    // Seconds from the first sample's reply, never going back.
    const std::size_t comma = line.find(',');
    const double seconds = std::stod(line.substr(comma + 1));
    EXPECT_GE(seconds, lastTime) << line;
    if (count == 1) {
      EXPECT_EQ(seconds, 0.0) << line;
    }
    lastTime = seconds;
  }
  EXPECT_EQ(count, 25);

  const ProgramRun unknown = tarvo(
      at(drive, {"monitor", "--signals", "Warp Factor", "--samples", "5", "--csv", csv.string()}));
  EXPECT_EQ(unknown.exitCode, 2);
  EXPECT_NE(unknown.errors.find("Warp Factor"), std::string::npos);

  // The names --signals takes, as the graph monitor lists them.
  const ProgramRun listed = tarvo(at(drive, {"monitor", "--list"}));
  ASSERT_EQ(listed.exitCode, 0) << listed.errors;
  EXPECT_EQ(listed.output.rfind(names[0] + "\n" + names[1] + "\n", 0), 0U) << listed.output;
}

TEST_P(TarvoCli, LostLinkDuringDownloadNamesTheGroup) {
  const std::string source = startDrive();
  ASSERT_FALSE(source.empty());
  const fs::path saved = file("source.lpa");
  ASSERT_EQ(tarvo(at(source, {"upload", saved.string()})).exitCode, 0);

  const std::string pulled = startDrive({"--no-link", "--fault", "cable-pulled:after=4"});
  ASSERT_FALSE(pulled.empty());
  const ProgramRun download = tarvo(at(pulled, {"download", saved.string(), "--yes", "--json"}));
  EXPECT_EQ(download.exitCode, 1);
  EXPECT_TRUE(std::regex_search(download.errors, std::regex("P[0-9]+ failed")))
      << "the group is named: " << download.errors;
  EXPECT_TRUE(jsonOf(download.output).contains("error"));
}

// A read answered 1.5 s late, after its run gave up: the next run, started at once,
// proves the line in step before it takes a reply, so it prints its own parameter's
// value, never the late one.
TEST_P(TarvoCli, ALateReplyFromAnEarlierRunIsNeverPrintedByTheNext) {
  if (model() != models::Model::Kv300) {
    GTEST_SKIP() << "the KV-300 parameters of the reported case";
  }
  // Each run: the sync read, the model check, then its own requests; a set writes and
  // reads back. The eleventh transaction is the read of the third run.
  const std::string drive = startDrive({"--fault", "delay:n=11,ms=1500"});
  ASSERT_FALSE(drive.empty());
  ASSERT_EQ(tarvo(at(drive, {"set", "P2-07=1500"})).exitCode, 0);
  ASSERT_EQ(tarvo(at(drive, {"set", "P2-08=20"})).exitCode, 0);
  const ProgramRun late = tarvo(at(drive, {"get", "P2-07"}));
  ASSERT_EQ(late.exitCode, 1) << "the delay did not strike this read: " << late.output;
  const ProgramRun next = tarvo(at(drive, {"get", "P2-08", "--json"}));
  ASSERT_EQ(next.exitCode, 0) << next.errors;
  const QJsonObject read = jsonOf(next.output)["parameters"].toArray().at(0).toObject();
  EXPECT_DOUBLE_EQ(std::stod(read["value"].toString().toStdString()), 20.0) << next.output;
}

// A drive of another model at the port: refused before anything is read or written.
TEST_P(TarvoCli, ADriveOfAnotherModelIsRefused) {
  if (!hasStations(model())) {
    GTEST_SKIP() << "one model speaks the character link";
  }
  ASSERT_FALSE(startDrive().empty());
  for (const models::Model other :
       {models::Model::Kv300, models::Model::Kv200S, models::Model::Kv200}) {
    if (other == model()) {
      continue;
    }
    const std::string otherName(models::modelName(other));
    const ProgramRun get = tarvo({"get", "P1", "--model", otherName, "--port", lastDevice,
                                  "--station", std::to_string(kStation)});
    EXPECT_EQ(get.exitCode, 1) << otherName << ": " << get.output;
    EXPECT_NE(get.errors.find("is not a " + otherName), std::string::npos) << get.errors;
    EXPECT_TRUE(get.output.empty()) << get.output;
  }
}

// A file saved from a drive at another station: the download says that the drive's
// address changes and then talks to it there; with --keep-station the drive keeps its
// own address (the file's ID is written as it) and the verify still finds it equal.
TEST_P(TarvoCli, ADownloadSaysAStationChangeOrKeepsTheDrivesStation) {
  if (!hasStations(model())) {
    GTEST_SKIP() << "the character link has no station addresses";
  }
  const std::string drive = startDrive();
  ASSERT_FALSE(drive.empty());
  const fs::path saved = file("saved.lpa");
  ASSERT_EQ(tarvo(at(drive, {"upload", saved.string()})).exitCode, 0);
  const auto id = models::modelProfile(model()).files.download.stationIdParameter;
  ASSERT_TRUE(id.has_value());
  ASSERT_EQ(id->group, 1);
  // P1 is the file's first section: its header, then one value per line.
  std::string text = readFile(saved);
  std::size_t start = 0;
  for (int line = 0; line < id->index; ++line) {
    start = text.find("\r\n", start) + 2;
  }
  const std::size_t end = text.find("\r\n", start);
  ASSERT_EQ(text.substr(start, end - start), std::to_string(kStation));
  text.replace(start, end - start, "9");
  const fs::path moved = file("moved.lpa");
  std::ofstream(moved, std::ios::binary) << text;
  const std::string code = "P1-" + std::to_string(id->index);

  const ProgramRun kept =
      tarvo(at(drive, {"download", moved.string(), "--yes", "--verify", "--keep-station"}));
  EXPECT_EQ(kept.exitCode, 0) << kept.errors;
  EXPECT_NE(kept.errors.find("keeps station address 7"), std::string::npos) << kept.errors;
  const ProgramRun stillThere = tarvo(at(drive, {"get", code}));
  ASSERT_EQ(stillThere.exitCode, 0) << stillThere.errors;
  EXPECT_NE(stillThere.output.find("  7"), std::string::npos) << stillThere.output;

  const ProgramRun followed = tarvo(at(drive, {"download", moved.string(), "--yes", "--verify"}));
  EXPECT_EQ(followed.exitCode, 0) << followed.errors;
  EXPECT_NE(followed.errors.find("changes from 7 to 9"), std::string::npos) << followed.errors;
  const ProgramRun there =
      tarvo({"get", code, "--model", modelName(), "--port", drive, "--station", "9"});
  ASSERT_EQ(there.exitCode, 0) << there.errors;
  EXPECT_NE(there.output.find("  9"), std::string::npos) << there.output;
}

// Ctrl-C or SIGTERM during a download or an upload: the command stops after the request
// in progress, says what it had done and ends with 128 + the signal; an upload leaves the
// file that was there as it was.
TEST_P(TarvoCli, ASignalStopsACommandCleanlyAndSaysWhatWasDone) {
  // Paced like a real line, so that the commands run long enough to be stopped.
  const std::string drive = startDrive({"--realtime", "--turnaround", "40"});
  ASSERT_FALSE(drive.empty());
  const fs::path saved = file("saved.lpa");
  ASSERT_EQ(tarvo(at(drive, {"upload", saved.string()})).exitCode, 0);

  // The command's standard error until `text` appears in it (or the deadline).
  const auto errorsUntil = [](ProgramProcess& program, const std::string& text) {
    std::string errors;
    const auto deadline = ProgramClock::now() + kCommandLimit;
    while (errors.find(text) == std::string::npos && ProgramClock::now() < deadline) {
      errors += program.restOfErrors(ProgramClock::now() + 20ms);
    }
    return errors;
  };

  ProgramProcess download(TARVO_PATH, at(drive, {"download", saved.string(), "--yes"}),
                          environment());
  std::string errors = errorsUntil(download, "download: ");
  ASSERT_NE(errors.find("download: "), std::string::npos) << errors;
  ASSERT_TRUE(download.signal(SIGINT));
  EXPECT_EQ(download.waitForExit(ProgramClock::now() + kCommandLimit), 130);
  errors += download.restOfErrors(ProgramClock::now() + 1s);
  EXPECT_NE(errors.find("interrupted by SIGINT: groups written: "), std::string::npos) << errors;

  const fs::path kept = file("kept.lpa");
  std::ofstream(kept, std::ios::binary) << "old\r\n";
  ProgramProcess upload(TARVO_PATH, at(drive, {"upload", kept.string()}), environment());
  errors = errorsUntil(upload, "upload: ");
  ASSERT_NE(errors.find("upload: "), std::string::npos) << errors;
  ASSERT_TRUE(upload.signal(SIGTERM));
  EXPECT_EQ(upload.waitForExit(ProgramClock::now() + kCommandLimit), 143);
  EXPECT_EQ(readFile(kept), "old\r\n") << "no partial file";
}

INSTANTIATE_TEST_SUITE_P(EveryModel, TarvoCli, ::testing::ValuesIn(models::kAllModels),
                         [](const ::testing::TestParamInfo<models::Model>& param) {
                           return testName(param.param);
                         });

// tarvo alarm names the present alarm and the history, and resets either as the alarm
// box does; tarvo status names the present alarm too.
TEST_P(TarvoCli, AlarmIsNamedResetAndItsHistoryCleared) {
  const std::string drive = startDrive({"--fault", "alarm:n=1,code=3"});
  ASSERT_FALSE(drive.empty());
  const models::AlarmProfile& alarms = models::modelProfile(model()).alarms;
  const std::string overload(models::alarmName(alarms, 3));
  const std::string normal(models::alarmName(alarms, alarms.noAlarmCode));

  const ProgramRun shown = tarvo(at(drive, {"alarm", "--json"}));
  ASSERT_EQ(shown.exitCode, 0) << shown.errors;
  const QJsonObject before = jsonOf(shown.output);
  EXPECT_EQ(before["present"].toObject()["code"].toInt(), 3);
  EXPECT_EQ(before["present"].toObject()["name"].toString().toStdString(), overload);
  EXPECT_EQ(before["history"].toArray().at(0).toString().toStdString(), overload);
  const ProgramRun status = tarvo(at(drive, {"status", "--json"}));
  EXPECT_EQ(jsonOf(status.output)["alarm"].toObject()["code"].toInt(), 3) << status.output;

  const ProgramRun reset = tarvo(at(drive, {"alarm", "reset", "--json"}));
  ASSERT_EQ(reset.exitCode, 0) << reset.errors;
  const QJsonObject afterReset = jsonOf(reset.output);
  EXPECT_EQ(afterReset["present"].toObject()["name"].toString().toStdString(), normal);
  EXPECT_EQ(afterReset["history"].toArray().at(0).toString().toStdString(), overload);

  const ProgramRun cleared = tarvo(at(drive, {"alarm", "clear-history", "--json"}));
  ASSERT_EQ(cleared.exitCode, 0) << cleared.errors;
  for (const QJsonValue entry : jsonOf(cleared.output)["history"].toArray()) {
    EXPECT_NE(entry.toString().toStdString(), overload) << cleared.output;
  }
  EXPECT_EQ(tarvo(at(drive, {"alarm", "silence"})).exitCode, 2);
}

// A parameter chosen from a list is printed with what its value means, in the text and as
// its own JSON field; the value itself stays the number.
TEST_P(TarvoCli, AChoiceIsPrintedWithItsMeaning) {
  const std::string drive = startDrive();
  ASSERT_FALSE(drive.empty());
  const models::ParameterRow* choice = nullptr;
  for (const models::ParameterGroup& group : models::parameterGroups(model())) {
    for (const models::ParameterRow& row : group.rows) {
      if (choice == nullptr && group.number >= 2 && row.choices().size() > 1 &&
          row.options.step == models::RowStep::None && !row.options.hidden) {
        choice = &row;
      }
    }
  }
  if (choice == nullptr) {
    GTEST_SKIP() << "no parameter of this model is chosen from a list of meanings";
  }
  const std::string code = params::plainCode(*choice);
  const std::string chosen = std::to_string(choice->choices()[1].first);
  const ProgramRun set = tarvo(at(drive, {"set", code + "=" + chosen}));
  ASSERT_EQ(set.exitCode, 0) << set.errors;
  const ProgramRun json = tarvo(at(drive, {"get", code, "--json"}));
  ASSERT_EQ(json.exitCode, 0) << json.errors;
  const QJsonObject read = jsonOf(json.output)["parameters"].toArray().at(0).toObject();
  const double value = std::stod(read["value"].toString().toStdString());
  const auto meaning = choice->choiceMeaning(value);
  ASSERT_TRUE(meaning) << code << " = " << value;
  EXPECT_EQ(read["meaning"].toString().toStdString(), *meaning);
  const ProgramRun text = tarvo(at(drive, {"get", code}));
  EXPECT_NE(text.output.find(" (" + std::string(*meaning) + ")"), std::string::npos) << text.output;
}

// In English, nothing tarvo prints holds a Korean letter: the parameter values and names
// (list items included), the status, the download's questions and messages; in Korean the
// drive's own download message is the described one.
TEST_P(TarvoCli, EnglishOutputHoldsNoKorean) {
  const std::string source = startDrive();
  const std::string target = startDrive({"--no-link"});
  ASSERT_FALSE(source.empty() || target.empty());
  const fs::path saved = file("english.lpa");
  std::vector<ProgramRun> runs;
  runs.push_back(tarvoIn("en", at(source, {"upload", saved.string()})));
  ASSERT_EQ(runs.back().exitCode, 0) << runs.back().errors;
  for (const models::ParameterGroup& group : models::parameterGroups(model())) {
    runs.push_back(tarvoIn("en", at(source, {"get", "P" + std::to_string(group.number)})));
    EXPECT_EQ(runs.back().exitCode, 0) << runs.back().errors;
  }
  runs.push_back(tarvoIn("en", at(source, {"status"})));
  runs.push_back(tarvoIn("en", at(target, {"download", saved.string()})));  // not asked: refused
  runs.push_back(tarvoIn("en", at(target, {"download", saved.string(), "--yes"})));
  EXPECT_EQ(runs.back().exitCode, 0) << runs.back().errors;
  for (const ProgramRun& run : runs) {
    EXPECT_FALSE(hasHangul(run.output)) << run.output;
    EXPECT_FALSE(hasHangul(run.errors)) << run.errors;
  }
  const std::string_view success = models::modelProfile(model()).files.download.successMessage;
  if (!success.empty()) {
    const ProgramRun korean = tarvoIn("ko", at(target, {"download", saved.string(), "--yes"}));
    EXPECT_NE(korean.errors.find(success), std::string::npos) << korean.errors;
  }
}

TEST(TarvoCliUsage, BadUsageExitsTwoAndHelpIsComplete) {
  const ProgramRun unknown = runProgram(TARVO_PATH, {"frobnicate"}, {}, kCommandLimit);
  EXPECT_EQ(unknown.exitCode, 2);
  EXPECT_NE(unknown.errors.find("frobnicate"), std::string::npos);

  const ProgramRun help = runProgram(TARVO_PATH, {"--help"}, {}, kCommandLimit);
  EXPECT_EQ(help.exitCode, 0);
  EXPECT_FALSE(hasHangul(help.output)) << help.output;
  // Every option and a few examples: the manual page is made from this text.
  for (const cli::OptionInfo& option : cli::optionTable()) {
    EXPECT_NE(help.output.find("  " + std::string(option.name)), std::string::npos) << option.name;
  }
  EXPECT_NE(help.output.find("Examples:\n  tarvo "), std::string::npos) << help.output;
  const ProgramRun badLanguage =
      runProgram(TARVO_PATH, {"ports", "--lang", "fr"}, {}, kCommandLimit);
  EXPECT_EQ(badLanguage.exitCode, 2);
  EXPECT_NE(badLanguage.errors.find("--lang takes ko or en"), std::string::npos)
      << badLanguage.errors;
  for (const char* command : {"ports", "scan", "get", "set", "status", "upload", "download",
                              "verify", "diff", "monitor", "alarm", "backup", "restore"}) {
    SCOPED_TRACE(command);
    EXPECT_NE(help.output.find(std::string("  ") + command), std::string::npos);
    const ProgramRun own = runProgram(TARVO_PATH, {command, "--help"}, {}, kCommandLimit);
    EXPECT_EQ(own.exitCode, 0);
    EXPECT_FALSE(hasHangul(own.output)) << own.output;
    EXPECT_EQ(own.output.rfind(std::string("Usage: tarvo ") + command, 0), 0U) << own.output;
  }
  const ProgramRun noDrive =
      runProgram(TARVO_PATH, {"get", "P2-07", "--json"},
                 {{"XDG_RUNTIME_DIR", "/nonexistent-tarvo-test"}}, kCommandLimit);
  EXPECT_EQ(noDrive.exitCode, 2);
  EXPECT_EQ(jsonOf(noDrive.output)["exitCode"].toInt(), 2);
}

}  // namespace
}  // namespace tarvo::test

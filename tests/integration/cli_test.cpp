// The kv-drive-sim program: started for real, its two output lines read, spoken to over
// the link it announces, stopped with a signal.
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>

#include <gtest/gtest.h>

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <system_error>
#include <vector>

#include "drive_links.h"
#include "link/request_frames.h"
#include "models/parameter_listing.h"
#include "program_process.h"

namespace tarvo::test {
namespace {

namespace fs = std::filesystem;

// Both waits are given in milliseconds to deadlineIn, ten seconds each.
constexpr std::chrono::milliseconds kStartWait{10000};
constexpr std::chrono::milliseconds kExitWait{10000};

// A folder of its own for one test, removed with everything in it.
class TempDir {
 public:
  // mkdtemp fills in the XXXXXX in place; on failure errno is carried in the thrown system_error.
  TempDir() {
    std::string pattern = (fs::temp_directory_path() / "kv-drive-sim-test-XXXXXX").string();
    if (mkdtemp(pattern.data()) == nullptr) {
      throw std::system_error(errno, std::generic_category(), "mkdtemp");
    }
    m_path = pattern;
  }
  ~TempDir() {
    std::error_code ignored;
    fs::remove_all(m_path, ignored);
  }
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;

  [[nodiscard]] const fs::path& path() const { return m_path; }

 private:
  fs::path m_path;
};

// kv-drive-sim run as a process of its own, its standard output and error on pipes.
class SimProcess : public ProgramProcess {
 public:
  // The program path comes from the KV_DRIVE_SIM_PATH macro; the environment map lets a test set
  // variables such as XDG_RUNTIME_DIR for the child only.
  explicit SimProcess(const std::vector<std::string>& arguments,
                      const std::map<std::string, std::string>& environment = {})
      : ProgramProcess(KV_DRIVE_SIM_PATH, arguments, environment) {}
};

// A fatal assertion here returns only from this helper, so the calling test still runs its later
// checks; the status is decoded with the POSIX wait macros, and an exit by signal is reported with
// the signal number.
void expectCleanExit(SimProcess& process) {
  const std::optional<int> status = process.waitForStatus(deadlineIn(kExitWait));
  ASSERT_TRUE(status.has_value()) << "kv-drive-sim did not end";
  ASSERT_TRUE(WIFEXITED(*status)) << "ended by signal " << WTERMSIG(*status);
  EXPECT_EQ(WEXITSTATUS(*status), 0);
}

// Talks to a KV-200 over `path` as its loader would: the station query, then a read of
// the status block at the station it reported.
void expectKv200Answers(const std::string& path, std::uint8_t station) {
  const models::ModelProfile& profile = models::modelProfile(models::Model::Kv200);
  PtyClient client(path);
  link::TransactionState state;
  // With the query pending, the one-byte reply is taken as the station byte and stored in
  // stationAnswer instead of being parsed as a frame.
  state.stationQueryPending = true;
  const std::uint8_t query[] = {profile.link.station.stationQueryByte};
  const RtuExchange answer = client.exchangeRtu(state, query, deadlineIn(kReplyWait));
  EXPECT_EQ(answer.outcome, link::ReplyOutcome::StationByteTaken);
  EXPECT_EQ(state.stationAnswer, station);

  // The read is addressed at the station the drive reported, so it only succeeds if the query
  // answer was right.
  const RtuExchange read =
      client.exchangeRtu(state,
                         link::buildReadRequest(state.stationAnswer, profile.status.firstRegister,
                                                profile.status.registerCount),
                         deadlineIn(kReplyWait));
  EXPECT_TRUE(read.handled());
  // Byte 2 of a read reply is its byte count, and each status register comes back as four bytes.
  EXPECT_EQ(state.reply[2], 4 * profile.status.registerCount);
}

// symlink_status with an error_code does not throw; a missing path reports as not a symlink, so
// this returns false.
bool linkExists(const fs::path& path) {
  std::error_code error;
  return fs::is_symlink(fs::symlink_status(path, error));
}

TEST(SimCli, ServesOverTheGivenLinkUntilSigterm) {
  TempDir folder;
  const fs::path linkPath = folder.path() / "link";
  SimProcess process({"--model", "KV-200", "--link", linkPath.string()});
  // The simulator prints two lines on start: first the pty device it serves, then the link path it
  // made, which is empty when no link was asked for.
  const auto device = process.readLine(deadlineIn(kStartWait));
  const auto announced = process.readLine(deadlineIn(kStartWait));
  ASSERT_TRUE(device && announced) << process.restOfErrors(deadlineIn(kSilenceWait));
  // rfind with position 0 only matches at the start, so this checks the device path begins with
  // /dev/pts/.
  EXPECT_EQ(device->rfind("/dev/pts/", 0), 0U) << *device;
  EXPECT_EQ(*announced, linkPath.string());
  ASSERT_TRUE(linkExists(linkPath));
  EXPECT_EQ(fs::read_symlink(linkPath).string(), *device);

  expectKv200Answers(linkPath.string(), 1);

  ASSERT_TRUE(process.signal(SIGTERM));
  expectCleanExit(process);
  // A clean exit on SIGTERM must also remove the link.
  EXPECT_FALSE(linkExists(linkPath)) << "the link goes with the simulator";
}

TEST(SimCli, AnnouncesItselfInTheRuntimeFolderUntilSigint) {
  TempDir runtime;
  // Without --link the simulator makes its link under XDG_RUNTIME_DIR as
  // kv-drive-sim/<model>-st<station>-<pid>, e.g. KV-200-st3-4242 for process 4242.
  SimProcess process({"--model", "KV-200", "--station", "3"},
                     {{"XDG_RUNTIME_DIR", runtime.path().string()}});
  const auto device = process.readLine(deadlineIn(kStartWait));
  const auto announced = process.readLine(deadlineIn(kStartWait));
  ASSERT_TRUE(device && announced) << process.restOfErrors(deadlineIn(kSilenceWait));
  const fs::path folder = runtime.path() / "kv-drive-sim";
  const fs::path expected = folder / ("KV-200-st3-" + std::to_string(process.pid()));
  EXPECT_EQ(*announced, expected.string());
  ASSERT_TRUE(linkExists(expected));
  EXPECT_EQ(fs::read_symlink(expected).string(), *device);
  struct stat info {};
  ASSERT_EQ(stat(folder.c_str(), &info), 0);
  // Only the permission bits are compared, so the folder must be owner-only with no access for
  // group or others.
  EXPECT_EQ(info.st_mode & 0777, 0700U) << "the folder is private";

  expectKv200Answers(expected.string(), 3);

  ASSERT_TRUE(process.signal(SIGINT));
  expectCleanExit(process);
  EXPECT_FALSE(linkExists(expected));
}

TEST(SimCli, FaultRulesFromTheCommandLineTakeEffect) {
  // The rule no-reply:n=1 silences exactly one request, so the first read gets no answer and the
  // second is served normally.
  SimProcess process({"--model", "KV-300", "--no-link", "--fault", "no-reply:n=1"});
  const auto device = process.readLine(deadlineIn(kStartWait));
  const auto announced = process.readLine(deadlineIn(kStartWait));
  ASSERT_TRUE(device && announced) << process.restOfErrors(deadlineIn(kSilenceWait));
  EXPECT_EQ(*announced, "") << "no link was asked for";

  const models::ModelProfile& profile = models::modelProfile(models::Model::Kv300);
  PtyClient client(*device);
  link::TransactionState state;
  const std::vector<std::uint8_t> request =
      link::buildReadRequest(1, profile.status.firstRegister, 1);
  // An outcome with no value means nothing usable came back before the deadline.
  EXPECT_FALSE(client.exchangeRtu(state, request, deadlineIn(kSilenceWait)).outcome.has_value())
      << "the first request goes unanswered";
  EXPECT_TRUE(client.exchangeRtu(state, request, deadlineIn(kReplyWait)).handled());

  ASSERT_TRUE(process.signal(SIGTERM));
  expectCleanExit(process);
}

TEST(SimCli, ListsTheParametersOfAModel) {
  // --list-parameters prints the model's parameter list and exits without serving a device, so all
  // of standard output can be read before the exit is awaited.
  SimProcess process({"--list-parameters", "KV-100"});
  std::istringstream lines(process.restOfOutput(deadlineIn(kStartWait)));
  expectCleanExit(process);

  std::ostringstream header;
  models::writeParameterListHeader(header);
  std::string line;
  ASSERT_TRUE(std::getline(lines, line));
  // getline strips the newline, so it is added back to compare with the header the listing writer
  // produces.
  EXPECT_EQ(line + "\n", header.str());
  int rows = 0;
  while (std::getline(lines, line)) {
    EXPECT_EQ(line.rfind("KV-100,", 0), 0U) << line;
    ++rows;
  }
  // Every line after the header is one KV-100 parameter row, 81 in all.
  EXPECT_EQ(rows, 81);
}

TEST(SimCli, BadFaultRuleIsRefusedWithAMessage) {
  // The three rules are refused for different reasons: an unknown kind, a kind with no options,
  // and a delay whose ms is not a number; each must end with exit code 2 and a message prefixed
  // with the program name.
  for (const std::string rule : {"bogus:n=1", "no-reply", "delay:n=1,ms=soon"}) {
    SCOPED_TRACE(rule);
    SimProcess process({"--model", "KV-300", "--no-link", "--fault", rule});
    const std::string errors = process.restOfErrors(deadlineIn(kStartWait));
    EXPECT_EQ(process.waitForExit(deadlineIn(kExitWait)), 2);
    EXPECT_EQ(errors.rfind("kv-drive-sim: ", 0), 0U) << errors;
    EXPECT_NE(errors.find(rule), std::string::npos) << "the message names the rule: " << errors;
    EXPECT_EQ(process.restOfOutput(deadlineIn(kSilenceWait)), "") << "no device is offered";
  }
}

}  // namespace
}  // namespace tarvo::test

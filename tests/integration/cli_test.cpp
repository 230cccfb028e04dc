// The kv-drive-sim program: started for real, its two output lines read, spoken to over
// the link it announces, stopped with a signal.
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <system_error>
#include <utility>
#include <vector>

#include "drive_links.h"
#include "link/request_frames.h"
#include "models/parameter_listing.h"

extern char** environ;

namespace tarvo::test {
namespace {

namespace fs = std::filesystem;

constexpr std::chrono::milliseconds kStartWait{10000};
constexpr std::chrono::milliseconds kExitWait{10000};

int millisecondsUntil(Deadline deadline) {
  const auto left = std::chrono::ceil<std::chrono::milliseconds>(deadline - Clock::now());
  return static_cast<int>(std::max<std::chrono::milliseconds::rep>(left.count(), 0));
}

// A folder of its own for one test, removed with everything in it.
class TempDir {
 public:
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

// One run of kv-drive-sim with its standard output and error on pipes and no input.
class SimProcess {
 public:
  explicit SimProcess(const std::vector<std::string>& arguments,
                      const std::map<std::string, std::string>& environment = {}) {
    int out[2];
    int err[2];
    if (pipe2(out, O_CLOEXEC) != 0 || pipe2(err, O_CLOEXEC) != 0) {
      throw std::system_error(errno, std::generic_category(), "pipe2");
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
    posix_spawn_file_actions_adddup2(&actions, err[1], STDERR_FILENO);

    std::vector<std::string> argumentTexts{KV_DRIVE_SIM_PATH};
    argumentTexts.insert(argumentTexts.end(), arguments.begin(), arguments.end());
    std::vector<char*> argv;
    for (std::string& text : argumentTexts) {
      argv.push_back(text.data());
    }
    argv.push_back(nullptr);

    std::vector<std::string> environmentTexts;
    for (char** entry = environ; *entry != nullptr; ++entry) {
      const std::string text(*entry);
      if (environment.count(text.substr(0, text.find('='))) == 0) {
        environmentTexts.push_back(text);
      }
    }
    for (const auto& [name, value] : environment) {
      environmentTexts.push_back(name + "=" + value);
    }
    std::vector<char*> envp;
    for (std::string& text : environmentTexts) {
      envp.push_back(text.data());
    }
    envp.push_back(nullptr);

    const int spawned =
        posix_spawn(&m_pid, KV_DRIVE_SIM_PATH, &actions, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    close(out[1]);
    close(err[1]);
    m_out = out[0];
    m_err = err[0];
    if (spawned != 0) {
      m_pid = -1;
      throw std::system_error(spawned, std::generic_category(), "posix_spawn");
    }
  }

  ~SimProcess() {
    if (m_pid > 0 && !m_status) {
      kill(m_pid, SIGKILL);
      int status = 0;
      waitpid(m_pid, &status, 0);
    }
    close(m_out);
    close(m_err);
  }
  SimProcess(const SimProcess&) = delete;
  SimProcess& operator=(const SimProcess&) = delete;

  [[nodiscard]] pid_t pid() const { return m_pid; }

  // The next line of standard output, without its newline; nullopt at the deadline or
  // at the end of the output.
  std::optional<std::string> readLine(Deadline deadline) {
    for (;;) {
      const auto newline = m_outText.find('\n');
      if (newline != std::string::npos) {
        std::string line = m_outText.substr(0, newline);
        m_outText.erase(0, newline + 1);
        return line;
      }
      if (!readMore(m_out, m_outText, deadline)) {
        return std::nullopt;
      }
    }
  }

  // Everything still to come on standard output or error, up to the end or the deadline.
  std::string restOfOutput(Deadline deadline) {
    while (readMore(m_out, m_outText, deadline)) {
    }
    return std::exchange(m_outText, {});
  }
  std::string restOfErrors(Deadline deadline) {
    while (readMore(m_err, m_errText, deadline)) {
    }
    return std::exchange(m_errText, {});
  }

  void signal(int number) { ASSERT_EQ(kill(m_pid, number), 0); }

  // The wait status once the process has ended; nullopt if it is still running at the
  // deadline. The end of its standard output marks the end of the process.
  std::optional<int> waitForExit(Deadline deadline) {
    // Keep what is still unread for restOfOutput() and restOfErrors().
    while (readMore(m_out, m_outText, deadline)) {
    }
    while (readMore(m_err, m_errText, deadline)) {
    }
    while (!m_status) {
      int status = 0;
      const pid_t ended = waitpid(m_pid, &status, WNOHANG);
      if (ended == m_pid) {
        m_status = status;
      } else if (Clock::now() >= deadline) {
        break;
      } else {
        poll(nullptr, 0, 10);  // output closed, exit not yet reaped: a moment more
      }
    }
    return m_status;
  }

 private:
  // Appends what one read returns; false at the end of the stream or the deadline.
  static bool readMore(int fd, std::string& text, Deadline deadline) {
    pollfd watched{fd, POLLIN, 0};
    const int ready = poll(&watched, 1, millisecondsUntil(deadline));
    if (ready <= 0) {
      return false;
    }
    char buffer[4096];
    const ssize_t count = read(fd, buffer, sizeof buffer);
    if (count <= 0) {
      return false;
    }
    text.append(buffer, static_cast<std::size_t>(count));
    return true;
  }

  pid_t m_pid = -1;
  int m_out = -1;
  int m_err = -1;
  std::string m_outText;
  std::string m_errText;
  std::optional<int> m_status;
};

void expectCleanExit(SimProcess& process) {
  const std::optional<int> status = process.waitForExit(deadlineIn(kExitWait));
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
  state.stationQueryPending = true;
  const std::uint8_t query[] = {profile.link.station.stationQueryByte};
  const RtuExchange answer = client.exchangeRtu(state, query, deadlineIn(kReplyWait));
  EXPECT_EQ(answer.outcome, link::ReplyOutcome::StationByteTaken);
  EXPECT_EQ(state.stationAnswer, station);

  const RtuExchange read =
      client.exchangeRtu(state,
                         link::buildReadRequest(state.stationAnswer, profile.status.firstRegister,
                                                profile.status.registerCount),
                         deadlineIn(kReplyWait));
  EXPECT_TRUE(read.handled());
  EXPECT_EQ(state.reply[2], 4 * profile.status.registerCount);
}

bool linkExists(const fs::path& path) {
  std::error_code error;
  return fs::is_symlink(fs::symlink_status(path, error));
}

TEST(SimCli, ServesOverTheGivenLinkUntilSigterm) {
  TempDir folder;
  const fs::path linkPath = folder.path() / "link";
  SimProcess process({"--model", "KV-200", "--link", linkPath.string()});
  const auto device = process.readLine(deadlineIn(kStartWait));
  const auto announced = process.readLine(deadlineIn(kStartWait));
  ASSERT_TRUE(device && announced) << process.restOfErrors(deadlineIn(kSilenceWait));
  EXPECT_EQ(device->rfind("/dev/pts/", 0), 0U) << *device;
  EXPECT_EQ(*announced, linkPath.string());
  ASSERT_TRUE(linkExists(linkPath));
  EXPECT_EQ(fs::read_symlink(linkPath).string(), *device);

  expectKv200Answers(linkPath.string(), 1);

  process.signal(SIGTERM);
  expectCleanExit(process);
  EXPECT_FALSE(linkExists(linkPath)) << "the link goes with the simulator";
}

TEST(SimCli, AnnouncesItselfInTheRuntimeFolderUntilSigint) {
  TempDir runtime;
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
  EXPECT_EQ(info.st_mode & 0777, 0700U) << "the folder is private";

  expectKv200Answers(expected.string(), 3);

  process.signal(SIGINT);
  expectCleanExit(process);
  EXPECT_FALSE(linkExists(expected));
}

TEST(SimCli, FaultRulesFromTheCommandLineTakeEffect) {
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
  EXPECT_FALSE(client.exchangeRtu(state, request, deadlineIn(kSilenceWait)).outcome.has_value())
      << "the first request goes unanswered";
  EXPECT_TRUE(client.exchangeRtu(state, request, deadlineIn(kReplyWait)).handled());

  process.signal(SIGTERM);
  expectCleanExit(process);
}

TEST(SimCli, ListsTheParametersOfAModel) {
  SimProcess process({"--list-parameters", "KV-100"});
  std::istringstream lines(process.restOfOutput(deadlineIn(kStartWait)));
  expectCleanExit(process);

  std::ostringstream header;
  models::writeParameterListHeader(header);
  std::string line;
  ASSERT_TRUE(std::getline(lines, line));
  EXPECT_EQ(line + "\n", header.str());
  int rows = 0;
  while (std::getline(lines, line)) {
    EXPECT_EQ(line.rfind("KV-100,", 0), 0U) << line;
    ++rows;
  }
  EXPECT_EQ(rows, 81);
}

TEST(SimCli, BadFaultRuleIsRefusedWithAMessage) {
  for (const std::string rule : {"bogus:n=1", "no-reply", "delay:n=1,ms=soon"}) {
    SCOPED_TRACE(rule);
    SimProcess process({"--model", "KV-300", "--no-link", "--fault", rule});
    const std::string errors = process.restOfErrors(deadlineIn(kStartWait));
    const std::optional<int> status = process.waitForExit(deadlineIn(kExitWait));
    ASSERT_TRUE(status.has_value());
    ASSERT_TRUE(WIFEXITED(*status));
    EXPECT_EQ(WEXITSTATUS(*status), 2);
    EXPECT_EQ(errors.rfind("kv-drive-sim: ", 0), 0U) << errors;
    EXPECT_NE(errors.find(rule), std::string::npos) << "the message names the rule: " << errors;
    EXPECT_EQ(process.restOfOutput(deadlineIn(kSilenceWait)), "") << "no device is offered";
  }
}

}  // namespace
}  // namespace tarvo::test

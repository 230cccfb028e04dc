#pragma once

// kv-drive-sim listening on loopback as a process of its own, started with plain POSIX
// calls rather than QProcess: a QProcess watches its pipes and the child's exit from this
// thread's event loop, so every wait of the bus measured here would poll three more
// descriptors than it does in the programs. As a process of its own, the simulator's work
// is not counted in this process's CPU time either.
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <string>

extern char** environ;

namespace tarvo::bench {

class ListeningSimulator {
 public:
  // A KV-300 drive, not paced, without the simulator's own link watch, listening on a free
  // loopback port for `scheme` ("tcp", "modbus-tcp").
  explicit ListeningSimulator(const std::string& scheme) {
    std::array<int, 2> input{-1, -1};
    std::array<int, 2> output{-1, -1};
    if (pipe2(input.data(), O_CLOEXEC) != 0 || pipe2(output.data(), O_CLOEXEC) != 0) {
      closeAll(input, output);
      return;
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, input[0], STDIN_FILENO);
    posix_spawn_file_actions_adddup2(&actions, output[1], STDOUT_FILENO);
    const std::string listen = scheme + ":0";
    std::array<const char*, 7> arguments{KV_DRIVE_SIM_PATH, "--model",      "KV-300", "--no-link",
                                         "--listen",        listen.c_str(), nullptr};
    const int spawned = posix_spawn(&m_pid, KV_DRIVE_SIM_PATH, &actions, nullptr,
                                    const_cast<char* const*>(arguments.data()), environ);
    posix_spawn_file_actions_destroy(&actions);
    close(input[0]);
    close(output[1]);
    m_input = input[1];
    m_output = output[0];
    if (spawned != 0) {
      m_pid = -1;
      return;
    }
    m_address = firstLine();
  }

  ~ListeningSimulator() {
    // Still running (the pipe to one that has gone would raise SIGPIPE): it quits on
    // "quit", and its output ends when it has gone.
    if (m_pid > 0 && waitpid(m_pid, nullptr, WNOHANG) == 0) {
      const char quit[] = "quit\n";
      if (write(m_input, quit, sizeof quit - 1) < 0 || !outputEnds()) {
        kill(m_pid, SIGKILL);
      }
      waitpid(m_pid, nullptr, 0);
    }
    if (m_input >= 0) {
      close(m_input);
    }
    if (m_output >= 0) {
      close(m_output);
    }
  }

  ListeningSimulator(const ListeningSimulator&) = delete;
  ListeningSimulator& operator=(const ListeningSimulator&) = delete;

  // Where it listens ("modbus-tcp://127.0.0.1:41234"); empty when it did not start.
  [[nodiscard]] const std::string& address() const { return m_address; }

 private:
  static constexpr std::chrono::seconds kStartLimit{10};
  static constexpr std::chrono::seconds kQuitLimit{3};

  static void closeAll(std::array<int, 2>& first, std::array<int, 2>& second) {
    for (int fd : {first[0], first[1], second[0], second[1]}) {
      if (fd >= 0) {
        close(fd);
      }
    }
  }

  // Waits for the next byte of its output until `deadline`: the byte, or -1 at its end,
  // on an error or when the deadline passed.
  [[nodiscard]] int nextByte(std::chrono::steady_clock::time_point deadline) const {
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
        deadline - std::chrono::steady_clock::now());
    pollfd watched{m_output, POLLIN, 0};
    if (left.count() <= 0 || poll(&watched, 1, static_cast<int>(left.count())) <= 0) {
      return -1;
    }
    char byte = 0;
    return read(m_output, &byte, 1) == 1 ? static_cast<unsigned char>(byte) : -1;
  }

  // The first line it prints: where it is reached.
  [[nodiscard]] std::string firstLine() const {
    const auto deadline = std::chrono::steady_clock::now() + kStartLimit;
    std::string line;
    for (int byte = nextByte(deadline); byte != '\n'; byte = nextByte(deadline)) {
      if (byte < 0) {
        return {};
      }
      line.push_back(static_cast<char>(byte));
    }
    return line;
  }

  // Reads its output to the end; false when it had not ended within kQuitLimit.
  [[nodiscard]] bool outputEnds() const {
    const auto deadline = std::chrono::steady_clock::now() + kQuitLimit;
    while (std::chrono::steady_clock::now() < deadline) {
      pollfd watched{m_output, POLLIN, 0};
      const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
          deadline - std::chrono::steady_clock::now());
      if (poll(&watched, 1, static_cast<int>(std::max<long long>(left.count(), 0))) <= 0) {
        return false;
      }
      std::array<char, 256> chunk{};
      if (read(m_output, chunk.data(), chunk.size()) <= 0) {
        return true;
      }
    }
    return false;
  }

  pid_t m_pid = -1;
  int m_input = -1;   // its standard input
  int m_output = -1;  // its standard output
  std::string m_address;
};

}  // namespace tarvo::bench

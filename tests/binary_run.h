#pragma once
// Runs the built program in a scratch directory, for the tests of its
// command line and of its two console back ends.

#include <fcntl.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "temp_dir.h"

namespace football::testing {

// Waits until `done` holds, looking every few milliseconds, for at most a
// generous limit that only a hung program reaches.
inline bool wait_until(const std::function<bool()>& done) {
  const auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(20);
  while (!done()) {
    if (std::chrono::steady_clock::now() > limit) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  return true;
}

// The exit status as a shell shows it: 128 + the signal for a killed program.
inline int exit_status(int wait_status) {
  if (WIFEXITED(wait_status)) return WEXITSTATUS(wait_status);
  if (WIFSIGNALED(wait_status)) return 128 + WTERMSIG(wait_status);
  return -1;
}

// A started program: its standard input is the write end `input`, its output
// and errors go to the files "stdout" and "stderr" of the directory.
struct Started {
  pid_t pid = -1;
  int input = -1;
};

// Starts the program in `dir` with `args`, settings "NAME=value" added to
// the environment (or "NAME" alone to remove it).
inline Started start_binary(const ScratchDir& dir, const std::vector<std::string>& args,
                            const std::vector<std::string>& settings = {}) {
  Started started;
  int ends[2];
  if (pipe(ends) != 0) return started;
  const std::string out = (dir / "stdout").string();
  const std::string err = (dir / "stderr").string();
  pid_t pid = fork();
  if (pid == 0) {
    dup2(ends[0], 0);
    close(ends[0]);
    close(ends[1]);
    int out_fd = open(out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    int err_fd = open(err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (out_fd < 0 || err_fd < 0 || chdir(dir.path().c_str()) != 0) _exit(125);
    dup2(out_fd, 1);
    dup2(err_fd, 2);
    for (const std::string& setting : settings) {
      size_t equals = setting.find('=');
      if (equals == std::string::npos) {
        unsetenv(setting.c_str());
      } else {
        setenv(setting.substr(0, equals).c_str(), setting.substr(equals + 1).c_str(), 1);
      }
    }
    std::vector<char*> argv;
    std::string program = FOOTBALL_BINARY;
    argv.push_back(program.data());
    std::vector<std::string> words = args;
    for (std::string& word : words) argv.push_back(word.data());
    argv.push_back(nullptr);
    execv(program.c_str(), argv.data());
    _exit(126);
  }
  close(ends[0]);
  if (pid < 0) {
    close(ends[1]);
    return started;
  }
  started.pid = pid;
  started.input = ends[1];
  return started;
}

inline int wait_for(Started& started) {
  if (started.input >= 0) close(started.input);
  started.input = -1;
  int status = 0;
  if (waitpid(started.pid, &status, 0) != started.pid) return -1;
  return exit_status(status);
}

struct Finished {
  int status = -1;
  std::string out;
  std::string err;
};

// Runs the program to its end with `input` as its whole standard input.
inline Finished run_binary(const ScratchDir& dir, const std::vector<std::string>& args,
                           const std::string& input = "",
                           const std::vector<std::string>& settings = {}) {
  Finished finished;
  signal(SIGPIPE, SIG_IGN);  // a program that stops reading must not end the tests
  Started started = start_binary(dir, args, settings);
  if (started.pid < 0) return finished;
  std::string_view rest = input;
  while (!rest.empty()) {
    ssize_t n = write(started.input, rest.data(), rest.size());
    if (n <= 0) break;
    rest.remove_prefix(static_cast<size_t>(n));
  }
  finished.status = wait_for(started);
  finished.out = read_bytes(dir / "stdout");
  finished.err = read_bytes(dir / "stderr");
  return finished;
}

}  // namespace football::testing

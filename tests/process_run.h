#pragma once
// Runs a built program, or any other command, as a process of its own: its
// argument list, environment changes, working directory and standard input
// in; its output, errors and exit status out. Either to its end at once, or
// started and waited for later, for tests that signal or kill it meanwhile.

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "temp_dir.h"

extern char** environ;

namespace football {

// Environment changes: "NAME=value" sets, a bare "NAME" removes.
using EnvChanges = std::vector<std::string>;

inline std::vector<std::string> changed_environment(const EnvChanges& changes) {
  std::vector<std::string> env;
  for (char** e = environ; *e; ++e) env.emplace_back(*e);
  for (const auto& change : changes) {
    const std::string name = change.substr(0, change.find('='));
    std::erase_if(env, [&](const std::string& v) { return v.rfind(name + "=", 0) == 0; });
    if (change.find('=') != std::string::npos) env.push_back(change);
  }
  return env;
}

// The exit status as a shell shows it: 128 + the signal for a killed process.
inline int exit_status(int wait_status) {
  if (WIFEXITED(wait_status)) return WEXITSTATUS(wait_status);
  if (WIFSIGNALED(wait_status)) return 128 + WTERMSIG(wait_status);
  return -1;
}

// Waits until `done` holds, looking every few milliseconds. The limit only
// keeps a hung program from hanging the tests.
inline bool wait_until(const std::function<bool()>& done,
                       std::chrono::milliseconds limit = std::chrono::seconds(20)) {
  const auto deadline = std::chrono::steady_clock::now() + limit;
  while (!done()) {
    if (std::chrono::steady_clock::now() > deadline) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  return true;
}

struct ProcessResult {
  int status = -1;  // exit status, 128 + signal, or -1 when it could not run or had to be killed
  std::string out;
  std::string err;
};

// A started process. Its standard output and errors go to files in a
// directory of their own, so that they never land among the files a test
// looks at; its standard input is the pipe `input` until that is closed.
struct RunningProcess {
  pid_t pid = -1;
  int input = -1;
  std::unique_ptr<ScratchDir> io = std::make_unique<ScratchDir>();

  std::filesystem::path out_file() const { return *io / "out"; }
  std::filesystem::path err_file() const { return *io / "err"; }
};

namespace process_detail {

// Starts argv (argv[0] a path) in `cwd`. Standard input is a file holding
// `*input` when there is one, else a pipe.
inline RunningProcess start(const std::vector<std::string>& argv, const std::filesystem::path& cwd,
                            const EnvChanges& env_changes, const std::string* input) {
  RunningProcess process;
  const std::vector<std::string> env = changed_environment(env_changes);
  std::vector<char*> args, envp;
  for (const auto& a : argv) args.push_back(const_cast<char*>(a.c_str()));
  args.push_back(nullptr);
  for (const auto& e : env) envp.push_back(const_cast<char*>(e.c_str()));
  envp.push_back(nullptr);
  const std::string in = (*process.io / "in").string();
  const std::string out = process.out_file().string(), err = process.err_file().string();
  int ends[2] = {-1, -1};
  if (input) {
    write_bytes(in, *input);
  } else if (pipe2(ends, O_CLOEXEC) != 0) {
    return process;
  }

  const pid_t pid = fork();
  if (pid == 0) {
    const int fd_in = input ? open(in.c_str(), O_RDONLY) : ends[0];
    const int fd_out = open(out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    const int fd_err = open(err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    if (fd_in < 0 || fd_out < 0 || fd_err < 0 || chdir(cwd.c_str()) != 0) _exit(126);
    dup2(fd_in, 0);
    dup2(fd_out, 1);
    dup2(fd_err, 2);
    execve(args[0], args.data(), envp.data());
    _exit(127);
  }
  if (ends[0] >= 0) close(ends[0]);
  if (pid < 0) {
    if (ends[1] >= 0) close(ends[1]);
    return process;
  }
  process.pid = pid;
  process.input = ends[1];
  return process;
}

}  // namespace process_detail

// Starts argv (argv[0] a path) in `cwd` with its standard input a pipe.
inline RunningProcess start_process(const std::vector<std::string>& argv,
                                    const std::filesystem::path& cwd,
                                    const EnvChanges& env_changes = {}) {
  return process_detail::start(argv, cwd, env_changes, nullptr);
}

// Writes all of `bytes` to the process's standard input; false when it
// stopped reading.
inline bool write_input(const RunningProcess& process, std::string_view bytes) {
  signal(SIGPIPE, SIG_IGN);  // a program that stops reading must not end the tests
  while (!bytes.empty()) {
    const ssize_t n = write(process.input, bytes.data(), bytes.size());
    if (n <= 0) return false;
    bytes.remove_prefix(static_cast<size_t>(n));
  }
  return true;
}

inline void close_input(RunningProcess& process) {
  if (process.input >= 0) close(process.input);
  process.input = -1;
}

// Waits for the end of the process, which is killed after `limit`. Its
// standard input stays open unless it has been closed before.
inline ProcessResult wait_for(RunningProcess& process,
                              std::chrono::seconds limit = std::chrono::seconds(60)) {
  ProcessResult result;
  if (process.pid < 0) return result;
  const auto deadline = std::chrono::steady_clock::now() + limit;
  int wstatus = 0;
  bool killed = false;
  while (waitpid(process.pid, &wstatus, WNOHANG) != process.pid) {
    if (std::chrono::steady_clock::now() > deadline) {
      kill(process.pid, SIGKILL);
      waitpid(process.pid, &wstatus, 0);
      killed = true;
      break;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  close_input(process);
  process.pid = -1;
  if (!killed) result.status = exit_status(wstatus);
  result.out = read_bytes(process.out_file());
  result.err = read_bytes(process.err_file());
  return result;
}

// Runs argv (argv[0] a path) in `cwd` to its end with `input` as its whole
// standard input, a file.
inline ProcessResult run_process(const std::vector<std::string>& argv, const std::string& input,
                                 const std::filesystem::path& cwd,
                                 const EnvChanges& env_changes = {},
                                 std::chrono::seconds limit = std::chrono::seconds(60)) {
  RunningProcess process = process_detail::start(argv, cwd, env_changes, &input);
  return wait_for(process, limit);
}

// The command lines of the built programs with `args`.
inline std::vector<std::string> football_command(const std::vector<std::string>& args = {}) {
  std::vector<std::string> argv{FOOTBALL_BINARY};
  argv.insert(argv.end(), args.begin(), args.end());
  return argv;
}

inline std::vector<std::string> history_command(const std::vector<std::string>& args = {}) {
  std::vector<std::string> argv{FOOTBALL_HISTORY_BINARY};
  argv.insert(argv.end(), args.begin(), args.end());
  return argv;
}

inline std::vector<std::string> replay_command(const std::vector<std::string>& args = {}) {
  std::vector<std::string> argv{FOOTBALL_REPLAY_BINARY};
  argv.insert(argv.end(), args.begin(), args.end());
  return argv;
}

inline std::vector<std::string> backtest_command(const std::vector<std::string>& args = {}) {
  std::vector<std::string> argv{FOOTBALL_BACKTEST_BINARY};
  argv.insert(argv.end(), args.begin(), args.end());
  return argv;
}

inline std::vector<std::string> import_command(const std::vector<std::string>& args = {}) {
  std::vector<std::string> argv{FOOTBALL_IMPORT_BINARY};
  argv.insert(argv.end(), args.begin(), args.end());
  return argv;
}

inline std::string lines_of(const std::vector<std::string>& replies) {
  std::string text;
  for (const auto& r : replies) text += r + "\n";
  return text;
}

// The program in line-stream mode, its replies one a line.
inline ProcessResult run_football(const std::filesystem::path& cwd,
                                  const std::vector<std::string>& replies,
                                  const EnvChanges& env = {}) {
  return run_process(football_command(), lines_of(replies), cwd, env);
}

}  // namespace football

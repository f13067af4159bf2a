#pragma once
// Runs the built football-history as a process and collects what it wrote.

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "temp_dir.h"

namespace football {

struct HistoryRun {
  int status = -1;  // the exit status; -1 when it could not be run or was killed
  std::string out;
  std::string err;
};

// Runs the tool with `args` in the directory `cwd`; its standard output and
// error go to files in `capture`, a directory of their own so that they never
// land among a season's files.
inline HistoryRun run_history_tool(const std::vector<std::string>& args,
                                   const std::filesystem::path& cwd,
                                   const std::filesystem::path& capture) {
  const std::string out = (capture / "stdout").string();
  const std::string err = (capture / "stderr").string();
  const pid_t pid = fork();
  if (pid == 0) {
    const int out_fd = open(out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    const int err_fd = open(err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    const int null_fd = open("/dev/null", O_RDONLY);
    if (out_fd < 0 || err_fd < 0 || null_fd < 0 || chdir(cwd.c_str()) != 0) _exit(125);
    dup2(null_fd, 0);
    dup2(out_fd, 1);
    dup2(err_fd, 2);
    std::string program = FOOTBALL_HISTORY_BINARY;
    std::vector<std::string> words = args;
    std::vector<char*> argv{program.data()};
    for (std::string& word : words) argv.push_back(word.data());
    argv.push_back(nullptr);
    execv(program.c_str(), argv.data());
    _exit(126);
  }
  HistoryRun run;
  int status = 0;
  if (pid < 0 || waitpid(pid, &status, 0) != pid) return run;
  if (WIFEXITED(status)) run.status = WEXITSTATUS(status);
  run.out = read_bytes(out);
  run.err = read_bytes(err);
  return run;
}

}  // namespace football

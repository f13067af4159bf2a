// The built programs under a file size limit (ulimit -f) that a save or an
// output file goes beyond: the write fails, the command says so and fails,
// and every file it would have replaced is as it was.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "data_files.h"
#include "directory_entries.h"
#include "memory_run.h"
#include "process_run.h"
#include "season_script.h"
#include "temp_dir.h"

namespace football {
namespace {

namespace fs = std::filesystem;

// Below the statistics file (2 KiB) and the chart files, above the
// ratings file of week 2.
constexpr rlim_t kFileSizeLimit = 1024;

// Runs argv in `cwd` with `input` as its standard input, its writes to
// files limited to `limit` bytes. Its output and errors come back through
// pipes, which the limit does not cover: a screen transcript is larger than
// the files saved.
ProcessResult run_with_file_size_limit(const std::vector<std::string>& argv,
                                       const std::string& input, const fs::path& cwd,
                                       rlim_t limit) {
  ProcessResult result;
  const ScratchDir io;
  write_bytes(io / "in", input);
  int out[2], err[2];
  if (pipe2(out, O_CLOEXEC) != 0) return result;
  if (pipe2(err, O_CLOEXEC) != 0) {
    close(out[0]);
    close(out[1]);
    return result;
  }
  std::vector<char*> args;
  for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
  args.push_back(nullptr);
  const std::string in = (io / "in").string();
  const pid_t pid = fork();
  if (pid == 0) {
    const rlimit files{limit, limit};
    const int fd_in = open(in.c_str(), O_RDONLY);
    if (fd_in < 0 || chdir(cwd.c_str()) != 0 || setrlimit(RLIMIT_FSIZE, &files) != 0) _exit(126);
    dup2(fd_in, 0);
    dup2(out[1], 1);
    dup2(err[1], 2);
    execv(args[0], args.data());
    _exit(127);
  }
  close(out[1]);
  close(err[1]);
  pollfd ends[2] = {{out[0], POLLIN, 0}, {err[0], POLLIN, 0}};
  std::string* texts[2] = {&result.out, &result.err};
  for (int open_ends = 2; pid > 0 && open_ends > 0;) {
    // The limit only keeps a hung program from hanging the tests.
    if (poll(ends, 2, 60000) <= 0) {
      kill(pid, SIGKILL);
      break;
    }
    for (int i = 0; i < 2; ++i) {
      if (ends[i].fd < 0 || ends[i].revents == 0) continue;
      char buffer[4096];
      const ssize_t got = read(ends[i].fd, buffer, sizeof buffer);
      if (got > 0) {
        texts[i]->append(buffer, static_cast<size_t>(got));
      } else {
        close(ends[i].fd);
        ends[i].fd = -1;
        --open_ends;
      }
    }
  }
  for (const pollfd& end : ends) {
    if (end.fd >= 0) close(end.fd);
  }
  int wait_status = 0;
  if (pid > 0 && waitpid(pid, &wait_status, 0) == pid) result.status = exit_status(wait_status);
  return result;
}

struct Command {
  const char* name;
  std::vector<std::string> argv;
  std::string input;
  const char* output;  // a file the command writes, or nullptr: it saves the season
  const char* message;
  bool on_stdout;  // the message is the screen's error line, not on standard error
};

// Each command in a season saved through week 1, with a file of its output
// there already: the week 2 save, or the output, goes beyond the limit.
TEST(FileSizeLimit, AWriteBeyondItFailsWithAMessageAndKeepsTheOldFiles) {
  const ScratchDir season;
  ASSERT_EQ(run_football(season.path(), week_script(week_options(1, true))).status, kExitNormal);
  const DataFiles week1 = read_data_files(season.path());
  // The results of weeks 1 and 2, for the replay to run week 2 from.
  const ScratchDir ahead;
  restore_data_files(week1, ahead.path());
  ASSERT_EQ(run_football(ahead.path(), week_script(week_options(2))).status, kExitNormal);
  const fs::path results = ahead / kResultsName;

  const Command commands[] = {
      {"football", football_command(), lines_of(week_script(week_options(2))), nullptr,
       "File too large", true},
      {"football-replay", replay_command({results.string()}), "", nullptr,
       "football-replay: week 2: File too large; not saved\n", false},
      {"football-history", history_command({"--svg", "chart.svg"}), "", "chart.svg",
       "football-history: cannot write chart.svg: File too large\n", false},
      {"football-backtest", backtest_command({"--svg", "chart.svg", kResultsName}), "", "chart.svg",
       "football-backtest: cannot write chart.svg: File too large\n", false},
  };
  for (const Command& c : commands) {
    SCOPED_TRACE(c.name);
    const ScratchDir dir;
    restore_data_files(week1, dir.path());
    if (c.output != nullptr) write_bytes(dir / c.output, "old");
    const std::vector<std::string> names = directory_entries(dir.path());

    const ProcessResult run = run_with_file_size_limit(c.argv, c.input, dir.path(), kFileSizeLimit);
    EXPECT_EQ(run.status, 1) << "every command's failure";
    if (c.on_stdout) {
      EXPECT_EQ(last_error_message(run.out), c.message) << run.out;
      EXPECT_EQ(run.err, "");
    } else {
      EXPECT_EQ(run.err, c.message);
    }
    EXPECT_EQ(read_data_files(dir.path()), week1);
    if (c.output != nullptr) {
      EXPECT_EQ(read_bytes(dir / c.output), "old");
    }
    EXPECT_EQ(directory_entries(dir.path()), names);
  }
}

}  // namespace
}  // namespace football

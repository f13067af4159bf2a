// The built program against a hostile setting: a second run at once, data
// files that are links, read-only or not files at all, printers that fail or
// never end, and signals while it waits on them. Each run must lose nothing
// and count nothing twice.

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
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

// A directory holding the files before week 2.
class SeasonGuard : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_EQ(run_football(dir.path(), week_script(week_options(1, true))).status, kExitNormal);
    before = read_data_files(dir.path());
  }
  ProcessResult week2(const EnvChanges& env = {}) {
    return run_football(dir.path(), week_script(week_options(2)), env);
  }
  ScratchDir dir;
  DataFiles before;
};

TEST_F(SeasonGuard, ASecondRunAtOnceEndsAtOnceAndChangesNothing) {
  RunningProcess first = start_process(football_command(), dir.path());
  ASSERT_TRUE(wait_until(
      [&] { return read_bytes(first.out_file()).find("instructions? ") != std::string::npos; }));
  const ProcessResult second = week2();
  EXPECT_EQ(second.status, kExitFatal);
  EXPECT_NE(second.out.find("Files in use by another run at address "), std::string::npos)
      << second.out;
  EXPECT_EQ(second.out.find("instructions?"), std::string::npos);
  EXPECT_EQ(read_data_files(dir.path()), before);
  close_input(first);
  EXPECT_EQ(wait_for(first).status, kExitBreak);
  EXPECT_EQ(week2().status, kExitNormal);  // the lock died with the first run
}

TEST_F(SeasonGuard, SymbolicLinksAreSavedThroughToTheirTargets) {
  fs::create_directory(dir / "store");
  for (const char* name : {kRatingsName, kStatisticsName}) {
    fs::rename(dir / name, dir / "store" / name);
    fs::create_symlink(fs::path("store") / name, dir / name);
  }
  ASSERT_EQ(week2().status, kExitNormal);
  for (const char* name : {kRatingsName, kStatisticsName}) {
    EXPECT_TRUE(fs::is_symlink(dir / name)) << name;
  }
  EXPECT_EQ(fs::file_size(dir / "store" / kRatingsName), 384u);
  EXPECT_EQ(directory_entries(dir / "store"),
            (std::vector<std::string>{kStatisticsName, kRatingsName}));
}

TEST_F(SeasonGuard, AFileThatCannotBeSavedInItsPlaceIsRefusedBeforeAnyScore) {
  struct Case {
    const char* name;
    void (*spoil)(const fs::path&);
    const char* message;
  };
  const Case cases[] = {
      {"a second hard link",
       [](const fs::path& d) { fs::create_hard_link(d / kRatingsName, d / "copy.dat"); },
       "FOOT1985.DAT has other hard links"},
      {"mode 0444",
       [](const fs::path& d) {
         fs::permissions(d / kStatisticsName,
                         fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
       },
       "CMLT1985.DAT is read-only"},
      {"a FIFO",
       [](const fs::path& d) {
         fs::remove(d / kStatisticsName);
         ASSERT_EQ(::mkfifo((d / kStatisticsName).c_str(), 0644), 0);
       },
       "CMLT1985.DAT is not a regular file"},
      {"a link to /dev/zero",
       [](const fs::path& d) {
         fs::remove(d / kRatingsName);
         fs::create_symlink("/dev/zero", d / kRatingsName);
       },
       "FOOT1985.DAT is not a regular file"},
      {"2 GiB of holes", [](const fs::path& d) { fs::resize_file(d / kRatingsName, 2ull << 30); },
       "FOOT1985.DAT is too large for a season (over 64 KiB)"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ScratchDir fresh;
    restore_data_files(before, fresh.path());
    c.spoil(fresh.path());
    const auto entries = directory_entries(fresh.path());
    const ProcessResult run = run_football(fresh.path(), week_script(week_options(2)));
    EXPECT_EQ(run.status, kExitFatal);
    EXPECT_NE(run.out.find(std::string(c.message) + " at address "), std::string::npos) << run.out;
    EXPECT_EQ(run.out.find("Enter points scored by"), std::string::npos);
    EXPECT_EQ(run.err, "");  // the message names the file and says why
    EXPECT_EQ(directory_entries(fresh.path()), entries);
  }
}

TEST_F(SeasonGuard, OwnerAndGroupOfASavedFileAreKept) {
  if (::geteuid() != 0) GTEST_SKIP() << "only root may save a file of another owner";
  ASSERT_EQ(::chown((dir / kRatingsName).c_str(), 1234, 5678), 0);
  ASSERT_EQ(week2().status, kExitNormal);
  struct stat info {};
  ASSERT_EQ(::stat((dir / kRatingsName).c_str(), &info), 0);
  EXPECT_EQ(info.st_uid, 1234u);
  EXPECT_EQ(info.st_gid, 5678u);
}

// A printer is finished and judged before anything is saved, so a failing
// one leaves the week to be run again, and never counts it twice.
TEST_F(SeasonGuard, APrinterCommandThatDoesNotPrintEverythingSavesNothing) {
  WeekOptions printed = week_options(2);
  printed.copy_names = {"Coach"};
  for (const char* command : {"|true", "|head -c 10", "|false"}) {
    SCOPED_TRACE(command);
    for (int attempt = 0; attempt < 5; ++attempt) {
      const ProcessResult run = run_football(dir.path(), week_script(printed),
                                             {std::string("FOOTBALL_PRINTER=") + command});
      EXPECT_EQ(run.status, kExitFatal);
      EXPECT_NE(run.out.find("Device Fault at address "), std::string::npos) << run.out;
      EXPECT_EQ(read_data_files(dir.path()), before);
    }
  }
}

TEST_F(SeasonGuard, WhatAPrinterCommandWritesIsShownAfterTheScreen) {
  WeekOptions printed = week_options(2);
  printed.copy_names = {"Coach"};
  const ProcessResult run =
      run_football(dir.path(), week_script(printed), {"FOOTBALL_PRINTER=|cat"});
  ASSERT_EQ(run.status, kExitNormal) << run.out;
  EXPECT_EQ(run.out.find("Football statistics for Coach"), run.out.npos);  // not on the screen
  EXPECT_EQ(run.err.rfind("football: the printer command wrote:\n", 0), 0u) << run.err;
  EXPECT_NE(run.err.find("Football statistics for Coach --- Results for week"), run.err.npos);
}

TEST_F(SeasonGuard, APrinterFileThatIsASeasonFileIsRefused) {
  // By its name (one not saved yet too), or as another name of the file.
  fs::create_symlink(kRatingsName, dir / "LINKED.TXT");
  for (const std::string setting :
       {"FOOT1985.DAT", "./CMLT1985.DAT", "FOOT1986.DAT", "LINKED.TXT"}) {
    SCOPED_TRACE(setting);
    WeekOptions printed = week_options(2);
    printed.copy_names = {""};
    const ProcessResult run =
        run_football(dir.path(), week_script(printed), {"FOOTBALL_PRINTER=" + setting});
    EXPECT_EQ(run.status, kExitFatal);
    EXPECT_EQ(run.out, "");
    EXPECT_NE(run.err.find("FOOTBALL_PRINTER names the season's file"), std::string::npos);
    EXPECT_EQ(read_data_files(dir.path()), before);
  }
}

// A signal ends the run wherever it waits: on a printer command that never
// ends, or on one that never reads and so fills its pipe.
TEST_F(SeasonGuard, ASignalEndsARunThatWaitsOnItsPrinter) {
  struct Case {
    const char* name;
    std::vector<std::string> copies;
  };
  const Case cases[] = {
      {"a command that never ends", {"one"}},
      {"a full pipe", std::vector<std::string>(25, "copy")},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    WeekOptions printed = week_options(2);
    printed.copy_names = c.copies;
    RunningProcess run =
        start_process(football_command(), dir.path(), {"FOOTBALL_PRINTER=|sleep 600"});
    ASSERT_TRUE(write_input(run, lines_of(week_script(printed))));
    close_input(run);
    // From the last score on, the run is bound to wait on the printer; a
    // signal at any moment of it must end the run.
    ASSERT_TRUE(wait_until([&] {
      const std::string out = read_bytes(run.out_file());
      size_t prompts = 0;
      for (size_t at = out.find("Enter points scored by"); at != std::string::npos;
           at = out.find("Enter points scored by", at + 1)) {
        ++prompts;
      }
      return prompts == 28;
    }));
    kill(run.pid, SIGTERM);
    const ProcessResult ended = wait_for(run, std::chrono::seconds(20));
    EXPECT_EQ(ended.status, 128 + SIGTERM) << ended.out.substr(ended.out.size() - 300);
    EXPECT_EQ(read_data_files(dir.path()), before);
  }
}

// Standard output that nobody reads: thousands of refused replies fill the
// pipe and the run waits on it; a signal ends it with nothing saved.
TEST_F(SeasonGuard, ASignalEndsARunThatWaitsOnItsStandardOutput) {
  const ReplyScript steps = week_steps(week_options(2));
  std::vector<std::string> replies = steps.replies();
  replies.insert(replies.begin() + static_cast<std::ptrdiff_t>(steps.start_of("week number")), 5000,
                 "not a week");
  write_bytes(dir / "replies.txt", lines_of(replies));
  // The run's standard output is a pipe to a loop that never reads it and
  // ends once the test is done.
  const std::string script = "( FOOTBALL_PRINTER=/dev/null '" + std::string(FOOTBALL_BINARY) +
                             "' < replies.txt & echo $! > pid.txt; wait $!; echo $? > status.txt"
                             " ) | while [ ! -e done ]; do sleep 0.1; done";
  RunningProcess shell = start_process({"/bin/sh", "-c", script}, dir.path());
  ASSERT_TRUE(wait_until([&] { return !read_bytes(dir / "pid.txt").empty(); }));
  const pid_t pid = std::stoi(read_bytes(dir / "pid.txt"));
  // Blocked on the full pipe once its stack stops moving; a signal at any
  // moment from here on must end the run before the save.
  ASSERT_TRUE(wait_until([&] {
    const std::string state = read_bytes("/proc/" + std::to_string(pid) + "/wchan");
    return state.find("pipe") != std::string::npos;
  }));
  kill(pid, SIGTERM);
  EXPECT_TRUE(wait_until([&] { return !read_bytes(dir / "status.txt").empty(); }));
  EXPECT_EQ(read_bytes(dir / "status.txt"), std::to_string(128 + SIGTERM) + "\n");
  EXPECT_EQ(read_data_files(dir.path()), before);
  write_bytes(dir / "done", "");
  EXPECT_EQ(wait_for(shell, std::chrono::seconds(10)).status, 0);
}

}  // namespace
}  // namespace football

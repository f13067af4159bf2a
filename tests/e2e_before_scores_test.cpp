// The built program against a printer or a directory that cannot take what
// the week will give it: each is found before the first score is asked, and
// the run ends there with its error line, the file and the cause on its
// errors, and nothing of the season changed or left behind.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "console/run_end.h"
#include "data_files.h"
#include "directory_entries.h"
#include "process_run.h"
#include "season_script.h"
#include "temp_dir.h"

namespace football {
namespace {

namespace fs = std::filesystem;

constexpr const char* kFirstScore = "Enter points scored by";
constexpr std::chrono::seconds kNoHang{60};  // a whole week

// A directory holding the files before week 2, and one for the printer.
class BeforeScores : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_EQ(run_football(dir.path(), week_script(week_options(1, true))).status, kExitNormal);
    before = read_data_files(dir.path());
  }
  // Week 2 with a printed copy, ended after `limit`: a run that ends
  // before the first score takes a moment, and one that hangs must not
  // hold the tests.
  ProcessResult printed_week2(const EnvChanges& env,
                              std::chrono::seconds limit = std::chrono::seconds(1)) {
    WeekOptions printed = week_options(2);
    printed.copy_names = {"Coach"};
    return run_process(football_command(), lines_of(week_script(printed)), dir.path(), env, limit);
  }
  void expect_ended_before_scores(const ProcessResult& run, const std::string& message,
                                  const std::string& cause) {
    EXPECT_EQ(run.status, kExitFatal);
    EXPECT_NE(run.out.find(message + " at address "), std::string::npos) << run.out;
    EXPECT_EQ(run.out.find(kFirstScore), std::string::npos);
    EXPECT_NE(run.err.find("football: " + cause + "\n"), std::string::npos) << run.err;
    EXPECT_EQ(read_data_files(dir.path()), before);
    EXPECT_FALSE(temporary_file_left(dir.path()));
  }
  ScratchDir dir;
  ScratchDir paper;
  DataFiles before;
};

TEST_F(BeforeScores, APrinterThatCannotBeUsedEndsTheRunBeforeTheFirstScore) {
  ASSERT_EQ(::mkfifo((paper / "fifo").c_str(), 0600), 0);
  struct Case {
    std::string setting;
    std::string cause;
  };
  const Case cases[] = {
      {(paper / "fifo").string(),
       "the printer file " + (paper / "fifo").string() + " is a FIFO that no program reads"},
      {(paper / "missing" / "out.txt").string(),
       "the printer file " + (paper / "missing" / "out.txt").string() +
           " cannot be opened: No such file or directory"},
      {"|/nonexistent/lpr",
       "the printer command /nonexistent/lpr cannot be started: No such file or directory"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.setting);
    const ProcessResult run = printed_week2({"FOOTBALL_PRINTER=" + c.setting});
    expect_ended_before_scores(run, "Device Unavailable", c.cause);
  }
}

// A FIFO that a program reads is a printer like any other: opened without
// waiting, it is written with waiting, the copy whole.
TEST_F(BeforeScores, APrinterFifoWithAReaderPrintsTheCopy) {
  const fs::path fifo = paper / "fifo";
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  const int reader = ::open(fifo.c_str(), O_RDONLY | O_NONBLOCK);
  ASSERT_GE(reader, 0);
  ASSERT_EQ(::fcntl(reader, F_SETFL, ::fcntl(reader, F_GETFL) & ~O_NONBLOCK), 0);
  std::string copy;
  std::atomic<bool> ended{false};
  std::thread reading([&] {
    char buffer[4096];
    for (;;) {
      const ssize_t n = ::read(reader, buffer, sizeof buffer);
      if (n > 0) {
        copy.append(buffer, static_cast<size_t>(n));
      } else if (ended) {
        break;  // nothing more to come
      } else {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));  // no writer now
      }
    }
  });
  const ProcessResult run = printed_week2({"FOOTBALL_PRINTER=" + fifo.string()}, kNoHang);
  ended = true;
  reading.join();
  ::close(reader);
  EXPECT_EQ(run.status, kExitNormal) << run.out;
  EXPECT_NE(copy.find("Football statistics for Coach"), std::string::npos);
  EXPECT_NE(read_data_files(dir.path()), before);
}

// A link into a directory that is not there: the save would find it only
// after every score.
TEST_F(BeforeScores, ALinkIntoAMissingDirectoryEndsTheRunBeforeTheFirstScore) {
  fs::remove(dir / kResultsName);
  fs::create_symlink(fs::path("gone") / kResultsName, dir / kResultsName);
  before = read_data_files(dir.path());
  const auto entries = directory_entries(dir.path());
  const ProcessResult run = printed_week2({"FOOTBALL_PRINTER=" + (paper / "out.txt").string()});
  expect_ended_before_scores(run, "Too many files",
                             "SCOR1985.CSV cannot be saved: cannot create gone/SCOR1985.CSV.tmp."
                             "save: No such file or directory");
  EXPECT_EQ(directory_entries(dir.path()), entries);
}

// What the start meets on the season's files is named with its cause on
// the script's errors; the error line keeps the program's own message.
TEST_F(BeforeScores, AFileTheStartCannotUseIsNamedWithItsCause) {
  struct Case {
    const char* name;
    void (*spoil)(const fs::path&);
    const char* cause;
  };
  const Case cases[] = {
      {"a loop of links",
       [](const fs::path& d) {
         fs::remove(d / kStatisticsName);
         fs::create_symlink(kStatisticsName, d / kStatisticsName);
       },
       "CMLT1985.DAT: Too many levels of symbolic links"},
      {"a directory where the save keeps its temporary file",
       [](const fs::path& d) { fs::create_directory(d / "FOOT1985.DAT.tmp.save"); },
       "FOOT1985.DAT.tmp.save is a directory, where a save keeps its own file: Is a directory"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ScratchDir fresh;
    restore_data_files(before, fresh.path());
    c.spoil(fresh.path());
    const auto entries = directory_entries(fresh.path());
    const ProcessResult run =
        run_process(football_command(), lines_of(week_script(week_options(2))), fresh.path(), {},
                    std::chrono::seconds(1));
    EXPECT_EQ(run.status, kExitFatal);
    EXPECT_NE(run.out.find("Disk Media Error at address "), std::string::npos) << run.out;
    EXPECT_EQ(run.out.find(kFirstScore), std::string::npos);
    EXPECT_EQ(run.err, std::string("football: ") + c.cause + "\n");
    EXPECT_EQ(directory_entries(fresh.path()), entries);
  }
}

// Statistics that cannot be read end the week before its scores, the
// error line as it was and the file with the cause on the script's errors.
TEST_F(BeforeScores, StatisticsThatCannotBeReadAreNamedWithTheirCause) {
  struct Case {
    const char* name;
    const char* bytes;
    const char* message;
    const char* cause;
  };
  const Case cases[] = {
      {"cut short", "1 2 3\r\n", "Input past end",
       "CMLT1985.DAT: the data ends before its 504 numbers"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ScratchDir fresh;
    restore_data_files(before, fresh.path());
    write_bytes(fresh.path() / "CMLT1985.DAT", c.bytes);
    const DataFiles spoiled = read_data_files(fresh.path());
    const ProcessResult run =
        run_process(football_command(), lines_of(week_script(week_options(2))), fresh.path(), {},
                    std::chrono::seconds(1));
    EXPECT_EQ(run.status, kExitFatal);
    EXPECT_NE(run.out.find(std::string(c.message) + " at address "), std::string::npos) << run.out;
    EXPECT_EQ(run.out.find(kFirstScore), std::string::npos);
    EXPECT_EQ(run.err, std::string("football: ") + c.cause + "\n");
    EXPECT_EQ(read_data_files(fresh.path()), spoiled);
  }
}

TEST_F(BeforeScores, AReadOnlyDirectoryEndsTheRunBeforeTheFirstScore) {
  // The in-memory runs of run_week_test.cpp fail the creates as any user.
  if (::geteuid() == 0) GTEST_SKIP() << "root writes into a directory of mode 0555";
  fs::permissions(dir.path(), fs::perms(0555));
  const ProcessResult run = printed_week2({"FOOTBALL_PRINTER=" + (paper / "out.txt").string()});
  fs::permissions(dir.path(), fs::perms(0755));
  expect_ended_before_scores(run, "Disk Write Protect",
                             "FOOT1985.DAT cannot be saved: cannot create FOOT1985.DAT.tmp.save: "
                             "Permission denied");
}

}  // namespace
}  // namespace football

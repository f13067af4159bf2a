// Whole runs in memory with one failing file operation each: every call of
// every operation in turn, until the run no longer gets that far, with the
// errors a full, write-protected or failing disk gives.

#include <fcntl.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "data_files.h"
#include "directory_entries.h"
#include "memory_run.h"
#include "season_script.h"
#include "support/memory_file_system.h"

namespace football {
namespace {

using Call = std::pair<FileCall, int>;  // the k-th call of an operation

// Learns, call by call, what each one was doing, and keeps every state the
// data files passed through (after each create and each rename).
class WatchedFileOps : public MemoryFileSystem {
 public:
  // A failure here cannot lose anything: syncing the directory after a rename
  // (the new file is in place already) and closing a file that was only read.
  bool harmless(Call call) const { return harmless_.count(call) != 0; }
  // A failure while reading an existing file, not while saving.
  bool reading(Call call) const { return reading_.count(call) != 0; }
  const std::vector<DataFiles>& states() const { return states_; }

  int open(const char* path, int flags, mode_t mode) override {
    const int fd = MemoryFileSystem::open(path, flags, mode);
    const Call call{FileCall::open, calls(FileCall::open)};
    Kind kind = Kind::written;
    if ((flags & O_DIRECTORY) != 0) {
      kind = Kind::directory;
      harmless_.insert(call);
    } else if ((flags & O_ACCMODE) == O_RDONLY) {
      kind = Kind::read_only;
      reading_.insert(call);
    }
    if (fd >= 0) kinds_[fd] = kind;
    if (fd >= 0 && (flags & O_CREAT) != 0) states_.push_back(read_data_files(*this));
    return fd;
  }
  ssize_t read(int fd, void* buffer, size_t size) override {
    const ssize_t got = MemoryFileSystem::read(fd, buffer, size);
    reading_.insert({FileCall::read, calls(FileCall::read)});
    return got;
  }
  int fsync(int fd) override {
    const int result = MemoryFileSystem::fsync(fd);
    if (kinds_[fd] == Kind::directory) harmless_.insert({FileCall::fsync, calls(FileCall::fsync)});
    return result;
  }
  int close(int fd) override {
    const Kind kind = kinds_[fd];
    kinds_.erase(fd);
    const int result = MemoryFileSystem::close(fd);
    if (kind != Kind::written) harmless_.insert({FileCall::close, calls(FileCall::close)});
    return result;
  }
  int rename(const char* from, const char* to) override {
    const int result = MemoryFileSystem::rename(from, to);
    if (result == 0) states_.push_back(read_data_files(*this));
    return result;
  }

 private:
  enum class Kind { written, read_only, directory };
  std::map<int, Kind> kinds_;
  std::set<Call> harmless_;
  std::set<Call> reading_;
  std::vector<DataFiles> states_;
};

std::string expected_message(int error_number, bool reading) {
  switch (error_number) {
    case ENOSPC:
      return "Disk full";
    case EROFS:
      return "Disk Write Protect";
    case EACCES:
      return reading ? "Permission Denied" : "Disk Write Protect";
    case EIO:
      return "Device I/O Error";
  }
  return "?";
}

struct Scenario {
  const char* name;
  std::vector<WeekOptions> weeks_before;  // run cleanly to make the old files
  WeekOptions week;
};

// Writes go out in pieces, so a failure can also come half-way through a
// file.
constexpr size_t kWritePiece = 512;
constexpr int kErrors[] = {ENOSPC, EROFS, EACCES, EIO};

TEST(IoFaults, EveryFailingCallEndsTheRunWithItsMessageAndLosesNothing) {
  const std::vector<Scenario> scenarios = {
      {"week 1, typed ratings, no files", {}, week_options(1, true)},
      {"week 1, no ratings file", {}, week_options(1)},
      {"week 2", {week_options(1, true)}, week_options(2)},
      {"week 16", {week_options(1, true)}, week_options(16)},
  };
  std::map<FileCall, int> faults_per_call;
  int runs = 0;
  for (const Scenario& scenario : scenarios) {
    SCOPED_TRACE(scenario.name);
    MemoryFileSystem season;
    for (const WeekOptions& w : scenario.weeks_before) {
      ASSERT_EQ(run_in_memory(week_script(w), season).status, kExitNormal);
    }
    const DataFiles old_files = read_data_files(season);
    const std::vector<std::string> replies = week_script(scenario.week);

    // The clean run on the same files: every state it passes through is a
    // state a failed run may leave behind, and no other.
    WatchedFileOps clean;
    restore_data_files(old_files, clean);
    clean.limit_write_size(kWritePiece);
    ASSERT_EQ(run_in_memory(replies, clean).status, kExitNormal);
    std::vector<DataFiles> allowed = {old_files};
    allowed.insert(allowed.end(), clean.states().begin(), clean.states().end());
    const DataFiles new_files = read_data_files(clean);
    ASSERT_NE(new_files, old_files);

    for (const int error_number : kErrors) {
      for (const FileCall call : kAllFileCalls) {
        for (int k = 1;; ++k) {
          SCOPED_TRACE(std::string(file_call_name(call)) + " call " + std::to_string(k) +
                       " fails with errno " + std::to_string(error_number));
          WatchedFileOps files;
          restore_data_files(old_files, files);
          files.limit_write_size(kWritePiece);
          files.fail_call(call, k, error_number);
          const MemoryRun out = run_in_memory(replies, files);
          const DataFiles left = read_data_files(files);
          if (files.calls(call) < k) {
            // The run ended before it got that far: it went as the clean one.
            EXPECT_EQ(out.status, kExitNormal);
            EXPECT_EQ(left, new_files);
            break;
          }
          ++runs;
          if (error_number == kErrors[0]) ++faults_per_call[call];
          if (files.harmless({call, k})) {
            EXPECT_EQ(out.status, kExitNormal) << out.transcript;
            EXPECT_EQ(left, new_files);
          } else {
            EXPECT_EQ(out.status, kExitFatal);
            EXPECT_EQ(last_error_message(out.transcript),
                      expected_message(error_number, files.reading({call, k})))
                << out.transcript;
            EXPECT_TRUE(std::find(allowed.begin(), allowed.end(), left) != allowed.end())
                << "left behind: " << ::testing::PrintToString(left);
          }
          EXPECT_FALSE(temporary_file_left(files.names()));
          EXPECT_EQ(files.open_descriptors(), 0u);
        }
      }
    }
  }
  std::string summary = "failing calls per operation over the 4 runs (each with 4 errors):";
  for (const FileCall call : kAllFileCalls) {
    summary +=
        std::string(" ") + file_call_name(call) + "=" + std::to_string(faults_per_call[call]);
  }
  std::printf("%s; %d failing runs\n", summary.c_str(), runs);
}

}  // namespace
}  // namespace football

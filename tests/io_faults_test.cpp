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
#include "league/league.h"
#include "league/parameters.h"
#include "memory_run.h"
#include "replay_run.h"
#include "season_script.h"
#include "storage/memory_file_system.h"
#include "storage/ratings_file.h"
#include "storage/results_file.h"
#include "storage/season_save.h"

namespace football {
namespace {

using Call = std::pair<FileCall, int>;  // the k-th call of an operation

// Learns, call by call, whether the run was still reading its files or
// already saving, and keeps every whole state the data files pass through:
// the one after each save, when its journal goes.
class WatchedFileOps : public MemoryFileSystem {
 public:
  // A failure while the run was reading its files, before any save began.
  bool reading(Call call) const { return reading_.count(call) != 0; }
  const std::vector<DataFiles>& states() const { return states_; }

  // A file created is written, whether by the save or by the start's probe
  // of where the save will write; the save begins with its first write.
  int open(const char* path, int flags, mode_t mode) override {
    const int result = MemoryFileSystem::open(path, flags, mode);
    return (flags & O_CREAT) != 0 ? result : note(FileCall::open, result);
  }
  ssize_t write(int fd, const void* buffer, size_t size) override {
    saving_ = true;
    return MemoryFileSystem::write(fd, buffer, size);
  }
  ssize_t read(int fd, void* buffer, size_t size) override {
    return note(FileCall::read, MemoryFileSystem::read(fd, buffer, size));
  }
  int fstat(int fd, struct stat* info) override {
    return note(FileCall::fstat, MemoryFileSystem::fstat(fd, info));
  }
  int stat(const char* path, struct stat* info) override {
    return note(FileCall::stat, MemoryFileSystem::stat(path, info));
  }
  int lstat(const char* path, struct stat* info) override {
    return note(FileCall::lstat, MemoryFileSystem::lstat(path, info));
  }
  ssize_t readlink(const char* path, char* buffer, size_t size) override {
    return note(FileCall::readlink, MemoryFileSystem::readlink(path, buffer, size));
  }
  int flock(int fd, int operation) override {
    return note(FileCall::flock, MemoryFileSystem::flock(fd, operation));
  }
  int unlink(const char* path) override {
    const int result = MemoryFileSystem::unlink(path);
    if (result == 0 && std::string(path).ends_with(".JNL")) {
      if (first_journal_removal_ == 0) first_journal_removal_ = calls(FileCall::unlink);
      states_.push_back(read_data_files(*this));
    }
    return result;
  }
  // Which unlink removed the first save's journal; 0 before it.
  int first_journal_removal() const { return first_journal_removal_; }

 private:
  template <typename Result>
  Result note(FileCall call, Result result) {
    if (!saving_) reading_.insert({call, calls(call)});
    return result;
  }

  bool saving_ = false;
  int first_journal_removal_ = 0;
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
  int records_through = 0;  // then ratings records saved up to this one
};

// Writes go out in pieces, so a failure can also come half-way through a
// file.
constexpr size_t kWritePiece = 512;
constexpr int kErrors[] = {ENOSPC, EROFS, EACCES, EIO};

// The files a weekly run's start recovers.
const std::vector<std::string> kSeasonTargets = {kRatingsName, kStatisticsName, kNextRatingsName,
                                                 kResultsName};

TEST(IoFaults, EveryFailingCallEndsTheRunWithItsMessageAndLosesNothing) {
  const std::vector<Scenario> scenarios = {
      {"week 1, typed ratings, no files", {}, week_options(1, true)},
      {"week 1 from a saved record 1", {}, week_options(1)},
      {"week 2", {week_options(1, true)}, week_options(2)},
      {"week 16", {week_options(1, true)}, week_options(16), 16},
  };
  std::map<FileCall, int> faults_per_call;
  int runs = 0;
  int failed_saves = 0;
  int completed_at_next_start = 0;
  for (const Scenario& scenario : scenarios) {
    SCOPED_TRACE(scenario.name);
    MemoryFileSystem season;
    for (const WeekOptions& w : scenario.weeks_before) {
      ASSERT_EQ(run_in_memory(week_script(w), season).status, kExitNormal);
    }
    const int records =
        scenario.weeks_before.empty() && !scenario.week.initialise ? 1 : scenario.records_through;
    for (int n = saved_record_count(season.contents(kRatingsName).value_or(""), kBuiltInTeams) + 1;
         n <= records; ++n) {
      TeamTable ten{};
      ten.fill(10);
      ASSERT_TRUE(write_ratings_record(season, kRatingsName, n, kBuiltInTeams, ten).ok());
    }
    // Weeks saved without their scores: a season begun before the results
    // file existed.
    if (records > 2) season.remove(kResultsName);
    const DataFiles old_files = read_data_files(season);
    const std::vector<std::string> replies = week_script(scenario.week);

    // The clean run on the same files: every state it passes through is a
    // state a failed run may leave behind, and no other.
    WatchedFileOps clean;
    restore_data_files(old_files, clean);
    clean.limit_write_size(kWritePiece);
    ASSERT_EQ(run_in_memory(replies, clean).status, kExitNormal);
    std::vector<DataFiles> allowed = {old_files};  // and the state after each save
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
          if (out.status == kExitNormal) {
            // A failure the save could get past (a directory that cannot be
            // synced, a rename done on the second try): the week is saved.
            EXPECT_EQ(left, new_files);
          } else {
            EXPECT_EQ(out.status, kExitFatal);
            const std::string message = last_error_message(out.transcript);
            // A path looked up just before a save begins may be either.
            const bool lookup =
                call == FileCall::stat || call == FileCall::lstat || call == FileCall::readlink;
            if (lookup) {
              EXPECT_TRUE(message == expected_message(error_number, true) ||
                          message == expected_message(error_number, false))
                  << message;
            } else {
              EXPECT_EQ(message, expected_message(error_number, files.reading({call, k})))
                  << out.transcript;
            }
          }
          // What the next start finds, once it has completed or undone a
          // save that was cut short: a whole state, never a mix.
          ASSERT_TRUE(recover_save(files, kJournalName, kSeasonTargets).ok());
          const DataFiles recovered = read_data_files(files);
          EXPECT_TRUE(std::find(allowed.begin(), allowed.end(), recovered) != allowed.end())
              << "left behind: " << ::testing::PrintToString(recovered);
          if (out.status == kExitFatal && !files.reading({call, k})) {
            ++failed_saves;
            if (recovered == new_files) ++completed_at_next_start;
          }
          EXPECT_FALSE(temporary_file_left(files.names()));
          EXPECT_EQ(files.names().size(), recovered.count())
              << ::testing::PrintToString(files.names());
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
  std::printf("%s; %d failing runs, %d failed saves of which %d completed at the next start\n",
              summary.c_str(), runs, failed_saves, completed_at_next_start);
}

// A kill that left a committed journal, and then one of the temporary files
// removed by hand before the next start, each in turn: the start completes
// the save when the file's target holds its new bytes already, and otherwise
// stops naming the file, with the journal kept. Never a mix in silence.
void expect_no_mix_without_a_temporary_file(const MemoryFileSystem& at_death,
                                            const DataFiles& old_files,
                                            const DataFiles& new_files) {
  if (!at_death.contents(kJournalName)) return;
  for (const std::string& removed : at_death.names()) {
    if (!removed.ends_with(".tmp.save")) continue;
    SCOPED_TRACE(removed + " removed before the next start");
    MemoryFileSystem files;
    for (const std::string& name : at_death.names()) {
      if (name != removed) files.put(name, *at_death.contents(name));
    }
    const Status recovered = recover_save(files, kJournalName, kSeasonTargets);
    if (recovered.ok()) {
      const DataFiles left = read_data_files(files);
      EXPECT_TRUE(left == old_files || left == new_files) << ::testing::PrintToString(left);
      EXPECT_FALSE(files.contents(kJournalName).has_value());
    } else {
      EXPECT_NE(recovered.message().find(removed + " is missing"), std::string::npos)
          << recovered.message();
      EXPECT_EQ(files.contents(kJournalName), at_death.contents(kJournalName));
    }
  }
}

// The process dies at a call: that call and every later one never happen.
struct Died {};

class DyingFileOps : public WatchedFileOps {
 public:
  explicit DyingFileOps(int last_call) : last_call_(last_call) {}

#define FOOTBALL_DIES_AT(ret, name, params, args) \
  ret name params override {                      \
    if (++made_ == last_call_) throw Died{};      \
    return WatchedFileOps::name args;             \
  }
  FOOTBALL_DIES_AT(int, open, (const char* p, int f, mode_t m), (p, f, m))
  FOOTBALL_DIES_AT(ssize_t, read, (int fd, void* b, size_t n), (fd, b, n))
  FOOTBALL_DIES_AT(ssize_t, write, (int fd, const void* b, size_t n), (fd, b, n))
  FOOTBALL_DIES_AT(int, fsync, (int fd), (fd))
  FOOTBALL_DIES_AT(int, fchmod, (int fd, mode_t m), (fd, m))
  FOOTBALL_DIES_AT(int, stat, (const char* p, struct stat* i), (p, i))
  FOOTBALL_DIES_AT(int, fstat, (int fd, struct stat* i), (fd, i))
  FOOTBALL_DIES_AT(int, lstat, (const char* p, struct stat* i), (p, i))
  FOOTBALL_DIES_AT(int, rename, (const char* a, const char* b), (a, b))
  FOOTBALL_DIES_AT(int, unlink, (const char* p), (p))
  FOOTBALL_DIES_AT(int, flock, (int fd, int o), (fd, o))
  FOOTBALL_DIES_AT(int, fchown, (int fd, uid_t u, gid_t g), (fd, u, g))
  FOOTBALL_DIES_AT(int, list_directory, (const char* p, std::vector<DirectoryEntry>& e), (p, e))
#undef FOOTBALL_DIES_AT
  // close is left alone: the kernel closes a dead process's files anyway.

 private:
  int last_call_;
  int made_ = 0;
};

// SIGKILL at every file operation of a save, in memory: after the next
// start's recovery the files are the old ones or the new ones, never a mix,
// and nothing of the save is left behind.
TEST(IoFaults, AKillAtEveryCallLeavesTheOldOrTheNewFiles) {
  MemoryFileSystem season;
  ASSERT_EQ(run_in_memory(week_script(week_options(1, true)), season).status, kExitNormal);
  const DataFiles old_files = read_data_files(season);
  const std::vector<std::string> replies = week_script(week_options(2));
  WatchedFileOps clean;
  restore_data_files(old_files, clean);
  ASSERT_EQ(run_in_memory(replies, clean).status, kExitNormal);
  const DataFiles new_files = read_data_files(clean);
  const int calls = clean.total_calls();

  int old_count = 0, new_count = 0, completed = 0, committed_kills = 0;
  for (int last = 1; last <= calls; ++last) {
    SCOPED_TRACE("killed at call " + std::to_string(last) + " of " + std::to_string(calls));
    DyingFileOps files(last);
    restore_data_files(old_files, files);
    bool died = false;
    try {
      run_in_memory(replies, files);
    } catch (const Died&) {
      died = true;
    }
    if (!died) continue;  // the close at the end, which the kernel does too
    const DataFiles at_death = read_data_files(files);
    if (files.contents(kJournalName)) ++committed_kills;
    expect_no_mix_without_a_temporary_file(files, old_files, new_files);
    ASSERT_TRUE(recover_save(files, kJournalName, kSeasonTargets).ok());
    const DataFiles recovered = read_data_files(files);
    EXPECT_TRUE(recovered == old_files || recovered == new_files)
        << ::testing::PrintToString(recovered);
    EXPECT_FALSE(temporary_file_left(files.names()));
    EXPECT_EQ(files.contents(kJournalName), std::nullopt);
    if (recovered == old_files) ++old_count;
    if (recovered == new_files) ++new_count;
    if (recovered == new_files && at_death != new_files) ++completed;
  }
  EXPECT_GT(old_count, 0);
  EXPECT_GT(completed, 0);  // some kills fell between the commit and the last rename
  EXPECT_GT(committed_kills, 0);
  std::printf("%d kill points: %d old, %d new (%d completed by the next start)\n", calls, old_count,
              new_count, completed);
}

// A second season in "b" whose ratings file is a link to this season's (no
// links in memory: its path is the one the link leads to), and a second run
// started there at every file operation of a week's run here: once the
// first run holds its lock, the second is refused before it touches
// anything, so the first's temporary files survive and its save is whole.
class StartsASecondRunAt : public WatchedFileOps {
 public:
  explicit StartsASecondRunAt(int at_call) : at_call_(at_call) {}
  // What the second start said; whether the first held its lock then, and
  // whether a temporary file of the first was there.
  bool started = false;
  Status second;
  bool first_locked = false;
  bool temporary_file_there = false;

#define FOOTBALL_STARTS_AT(ret, name, params, args) \
  ret name params override {                        \
    start_second_at_call();                         \
    return WatchedFileOps::name args;               \
  }
  FOOTBALL_STARTS_AT(int, open, (const char* p, int f, mode_t m), (p, f, m))
  FOOTBALL_STARTS_AT(ssize_t, read, (int fd, void* b, size_t n), (fd, b, n))
  FOOTBALL_STARTS_AT(ssize_t, write, (int fd, const void* b, size_t n), (fd, b, n))
  FOOTBALL_STARTS_AT(int, fsync, (int fd), (fd))
  FOOTBALL_STARTS_AT(int, fchmod, (int fd, mode_t m), (fd, m))
  FOOTBALL_STARTS_AT(int, stat, (const char* p, struct stat* i), (p, i))
  FOOTBALL_STARTS_AT(int, fstat, (int fd, struct stat* i), (fd, i))
  FOOTBALL_STARTS_AT(int, lstat, (const char* p, struct stat* i), (p, i))
  FOOTBALL_STARTS_AT(int, rename, (const char* a, const char* b), (a, b))
  FOOTBALL_STARTS_AT(int, unlink, (const char* p), (p))
  FOOTBALL_STARTS_AT(int, list_directory, (const char* p, std::vector<DirectoryEntry>& e), (p, e))
#undef FOOTBALL_STARTS_AT
  int flock(int fd, int o) override {
    start_second_at_call();
    const int result = WatchedFileOps::flock(fd, o);
    if (result == 0 && !starting_) first_lock_ = fd;
    return result;
  }
  int close(int fd) override {
    start_second_at_call();
    if (fd == first_lock_ && !starting_) first_lock_ = -1;
    return WatchedFileOps::close(fd);
  }

 private:
  void start_second_at_call() {
    if (starting_ || ++made_ != at_call_) return;
    starting_ = true;
    started = true;
    first_locked = first_lock_ >= 0;
    temporary_file_there = temporary_file_left(names());
    const std::vector<std::string> targets = {kRatingsName, "b/CMLT1985.DAT", "b/FOOT1986.DAT",
                                              "b/SCOR1985.CSV"};
    DirectoryLock lock;
    second = lock.acquire(*this, "b", targets);
    if (second.ok()) second = recover_save(*this, "b/FOOT1985.JNL", targets, &lock);
    starting_ = false;
  }
  int at_call_;
  int made_ = 0;
  bool starting_ = false;
  int first_lock_ = -1;
};

TEST(IoFaults, ASecondRunStartedAtAnyCallOfASaveIsRefusedAndTheSaveIsWhole) {
  MemoryFileSystem season;
  ASSERT_EQ(run_in_memory(week_script(week_options(1, true)), season).status, kExitNormal);
  const DataFiles old_files = read_data_files(season);
  const std::vector<std::string> replies = week_script(week_options(2));
  WatchedFileOps clean;
  restore_data_files(old_files, clean);
  ASSERT_EQ(run_in_memory(replies, clean).status, kExitNormal);
  const DataFiles new_files = read_data_files(clean);
  const int calls = clean.total_calls();

  int refused = 0, with_temporary_file = 0;
  for (int at = 1; at <= calls; ++at) {
    SCOPED_TRACE("the second run started at call " + std::to_string(at) + " of " +
                 std::to_string(calls));
    StartsASecondRunAt files(at);
    restore_data_files(old_files, files);
    files.make_directory("b");
    files.put("b/CMLT1985.DAT", "b's statistics");
    files.put("b/CMLT1985.DAT.tmp.save", "b's leftover");
    EXPECT_EQ(run_in_memory(replies, files).status, kExitNormal);
    EXPECT_EQ(read_data_files(files), new_files);
    EXPECT_FALSE(temporary_file_left(files.names()));
    EXPECT_EQ(files.contents("b/CMLT1985.DAT"), "b's statistics");
    if (!files.started) continue;  // the run ended with fewer calls than the clean one
    // Before the first locks and after it lets go, the second starts, and
    // clears its own leftover.
    EXPECT_EQ(files.second.message(), files.first_locked ? "Files in use by another run" : "");
    EXPECT_EQ(files.contents("b/CMLT1985.DAT.tmp.save").has_value(), files.first_locked);
    if (files.first_locked) ++refused;
    if (files.temporary_file_there) ++with_temporary_file;
  }
  EXPECT_GT(with_temporary_file, 0);  // some starts fell between the writes and the renames
  std::printf("%d calls: a second start refused at %d, %d of them with a temporary file there\n",
              calls, refused, with_temporary_file);
}

// Week 1 with typed ratings saves twice. When the first save's journal
// cannot be removed, that save fails, and a kill at any later moment leaves,
// after the next start, a whole state: the journal of the first save is
// never taken for the commit of the second.
TEST(IoFaults, AJournalThatCannotBeRemovedIsNeverTheCommitOfTheNextSave) {
  const std::vector<std::string> replies = week_script(week_options(1, true));
  WatchedFileOps clean;
  ASSERT_EQ(run_in_memory(replies, clean).status, kExitNormal);
  ASSERT_EQ(clean.states().size(), 2u);
  const int removal = clean.first_journal_removal();
  ASSERT_GT(removal, 0);
  std::vector<DataFiles> allowed = {DataFiles{}};
  allowed.insert(allowed.end(), clean.states().begin(), clean.states().end());
  const int calls = clean.total_calls();

  {
    MemoryFileSystem files;
    files.fail_call(FileCall::unlink, removal, EIO);
    const MemoryRun out = run_in_memory(replies, files);
    EXPECT_EQ(out.status, kExitFatal);
    EXPECT_EQ(last_error_message(out.transcript), "Device I/O Error");
    ASSERT_TRUE(recover_save(files, kJournalName, kSeasonTargets).ok());
    EXPECT_EQ(read_data_files(files), clean.states().front());
    EXPECT_FALSE(files.contents(kJournalName).has_value());
  }
  for (int last = 1; last <= calls; ++last) {
    SCOPED_TRACE("killed at call " + std::to_string(last) + " of " + std::to_string(calls));
    DyingFileOps files(last);
    files.fail_call(FileCall::unlink, removal, EIO);
    try {
      run_in_memory(replies, files);
      continue;  // the run ended before the kill
    } catch (const Died&) {
    }
    files.reset();  // the next start, whose removals work
    ASSERT_TRUE(recover_save(files, kJournalName, kSeasonTargets).ok());
    const DataFiles left = read_data_files(files);
    EXPECT_TRUE(std::find(allowed.begin(), allowed.end(), left) != allowed.end())
        << ::testing::PrintToString(left);
    EXPECT_FALSE(temporary_file_left(files.names()));
    EXPECT_FALSE(files.contents(kJournalName).has_value());
  }
}

}  // namespace
}  // namespace football

namespace football {
namespace {

// Every file of a directory in memory, by name.
std::map<std::string, std::string> every_file(const MemoryFileSystem& files) {
  std::map<std::string, std::string> all;
  for (const std::string& name : files.names()) all[name] = *files.contents(name);
  return all;
}

void restore_every_file(const std::map<std::string, std::string>& all, MemoryFileSystem& files) {
  files.clear();
  for (const auto& [name, bytes] : all) files.put(name, bytes);
}

// The replay run with `args` on `old_files`, failing at every call and
// killed at every one of its `calls`: once the next start has finished a
// committed save, the files are `old_files` or `new_files`, both seen.
void expect_old_or_new_at_every_fault(const std::map<std::string, std::string>& old_files,
                                      const std::map<std::string, std::string>& new_files,
                                      const std::vector<std::string>& args, int calls) {
  const SeasonFiles names = season_files();
  const auto recovered = [&](MemoryFileSystem& files) {
    EXPECT_TRUE(recover_save(files, names.journal, names.save_targets()).ok());
    return every_file(files);
  };
  int failed = 0;
  for (const FileCall call : kAllFileCalls) {
    for (int k = 1;; ++k) {
      SCOPED_TRACE(std::string(file_call_name(call)) + " call " + std::to_string(k) + " fails");
      MemoryFileSystem files;
      restore_every_file(old_files, files);
      files.fail_call(call, k, EIO);
      const ReplayRun run = replay(files, args);
      if (files.calls(call) < k) break;
      if (run.status != 0) {
        ++failed;
        EXPECT_EQ(run.status, 1);
        EXPECT_TRUE(run.err.starts_with("football-replay: ")) << run.err;
      }
      const std::map<std::string, std::string> left = recovered(files);
      EXPECT_TRUE(left == old_files || left == new_files);
      EXPECT_EQ(files.open_descriptors(), 0u);
    }
  }
  EXPECT_GT(failed, 0);

  int old_count = 0, new_count = 0;
  for (int last = 1; last <= calls; ++last) {
    SCOPED_TRACE("killed at call " + std::to_string(last) + " of " + std::to_string(calls));
    DyingFileOps files(last);
    restore_every_file(old_files, files);
    try {
      replay(files, args);
      continue;  // a close, which the kernel does too
    } catch (const Died&) {
    }
    const std::map<std::string, std::string> left = recovered(files);
    EXPECT_TRUE(left == old_files || left == new_files);
    old_count += left == old_files ? 1 : 0;
    new_count += left == new_files ? 1 : 0;
  }
  EXPECT_GT(old_count, 0);
  EXPECT_GT(new_count, 0);
}

// A rebuild whose save fails at any call, or dies at any call, leaves the
// season as it was or wholly rebuilt with its backups, once the next start
// has finished what a committed save left.
TEST(IoFaults, ARebuildFailingOrKilledAtAnyCallLeavesTheOldSeasonOrTheRebuiltOne) {
  MemoryFileSystem season;
  for (int week = 1; week <= 3; ++week) {
    ReplyScript script = week_steps(week_options(week, week == 1));
    if (week == 2) script.at("scores", 0) = "70";  // the typo
    ASSERT_EQ(run_in_memory(script.replies(), season).status, kExitNormal);
  }
  std::vector<ResultRow> rows;
  ASSERT_TRUE(
      read_results(*season.contents(kResultsName), kResultsName, built_in_league(), rows).ok());
  SeasonResults results;
  for (const ResultRow& row : rows) results.push_back(row.game);
  GameResult& mended = results.at(14);  // week 2's first game
  (mended.home_points == 70 ? mended.home_points : mended.away_points) = 7;
  season.put(kResultsName, results_file_bytes(built_in_league(), results));
  const std::map<std::string, std::string> old_files = every_file(season);

  MemoryFileSystem clean;
  restore_every_file(old_files, clean);
  ASSERT_EQ(replay(clean, {"--rebuild"}).status, 0);
  const std::map<std::string, std::string> new_files = every_file(clean);
  ASSERT_EQ(new_files.count("FOOT1985.BAK"), 1u);
  const int calls = clean.total_calls();

  expect_old_or_new_at_every_fault(old_files, new_files, {"--rebuild"}, calls);
}

// A restore whose save fails or dies at any call leaves, once the next
// start has finished a committed save, the season and its kept set as they
// were, or both swapped whole: the file the kept set records as absent
// (FOOT1986.BAK empty) removed in the same save.
TEST(IoFaults, ARestoreFailingOrKilledAtAnyCallLeavesTheOldSetOrTheRestoredOne) {
  MemoryFileSystem season;
  for (int week = 1; week <= 2; ++week) {
    ASSERT_EQ(run_in_memory(week_script(week_options(week, week == 1)), season).status,
              kExitNormal);
  }
  std::vector<ResultRow> rows;
  ASSERT_TRUE(
      read_results(*season.contents(kResultsName), kResultsName, built_in_league(), rows).ok());
  SeasonResults results;
  for (const ResultRow& row : rows) results.push_back(row.game);
  results.at(14).home_points += 3;
  season.put(kResultsName, results_file_bytes(built_in_league(), results));
  ASSERT_EQ(replay(season, {"--rebuild"}).status, 0);
  ASSERT_EQ(season.contents("FOOT1986.BAK"), "");
  season.put("FOOT1986.DAT", std::string(112, '\1'));  // to be removed by the restore
  const std::map<std::string, std::string> old_files = every_file(season);

  MemoryFileSystem clean;
  restore_every_file(old_files, clean);
  ASSERT_EQ(replay(clean, {"--restore"}).status, 0);
  const std::map<std::string, std::string> new_files = every_file(clean);
  ASSERT_EQ(new_files.count("FOOT1986.DAT"), 0u);
  const int calls = clean.total_calls();

  expect_old_or_new_at_every_fault(old_files, new_files, {"--restore"}, calls);
}

}  // namespace
}  // namespace football

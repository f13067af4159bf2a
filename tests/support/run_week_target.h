#pragma once
// Fuzz target: a whole run on the in-memory console, fed the input as reply
// lines, in a directory of its own that holds the data files of an empty,
// a started or a nearly finished season.

#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "console/memory_device.h"
#include "console/run_end.h"
#include "data_files.h"
#include "directory_entries.h"
#include "flow/run_week.h"
#include "season_script.h"
#include "storage/file_ops.h"
#include "storage/ratings_file.h"
#include "storage/statistics_file.h"
#include "support/fuzz_input.h"
#include "support/statistics_readable.h"
#include "temp_dir.h"

namespace football {

// The real file system, but only for plain names in the current directory
// (and the directory itself, for its sync); anything else stops the fuzzer.
// Syncs are skipped: durability is not what is fuzzed here.
class ConfinedFileOps final : public FileOps {
 public:
  int open(const char* path, int flags, mode_t mode) override {
    return real().open(confined(path), flags, mode);
  }
  int make_temp(std::string& path_template) override {
    confined(path_template.c_str());
    return real().make_temp(path_template);
  }
  ssize_t read(int fd, void* buffer, size_t size) override { return real().read(fd, buffer, size); }
  ssize_t write(int fd, const void* buffer, size_t size) override {
    return real().write(fd, buffer, size);
  }
  int fsync(int) override { return 0; }
  int fchmod(int fd, mode_t mode) override { return real().fchmod(fd, mode); }
  int stat(const char* path, struct stat* info) override {
    return real().stat(confined(path), info);
  }
  int rename(const char* from, const char* to) override {
    return real().rename(confined(from), confined(to));
  }
  int close(int fd) override { return real().close(fd); }
  int unlink(const char* path) override { return real().unlink(confined(path)); }

 private:
  static FileOps& real() { return system_file_ops(); }
  static const char* confined(const char* path) {
    const std::string name(path);
    if (name != "." && (name.empty() || name.find('/') != std::string::npos || name == "..")) {
      std::abort();
    }
    return path;
  }
};

// The working directory and the season states a run may start from.
struct RunWeekFixture {
  TempDir dir;
  std::vector<DataFiles> starts;

  RunWeekFixture() {
    starts.push_back({});  // no files: a new season
    for (int week = 1; week <= 15; ++week) {
      if (!play(week_script(week_options(week, week == 1)))) std::abort();
      if (week == 1 || week == 15) starts.push_back(read_data_files());
    }
  }
  static bool play(const std::vector<std::string>& replies) {
    MemoryConsole m;
    m.device.add_replies(replies);
    ConfinedFileOps files;
    try {
      run_week(m.console, files);
    } catch (const RunEnd&) {
      return false;
    }
    return true;
  }
};

inline RunWeekFixture& run_week_fixture() {
  static RunWeekFixture fixture;
  return fixture;
}

// A run that did not end normally may have created an absent ratings file
// empty (reading it does) or changed its record 1 (typed first ratings are
// written before the scores), nothing else.
inline bool only_record_one_changed(const std::optional<std::string>& before,
                                    const std::optional<std::string>& after) {
  if (before == after) return true;
  if (!after) return false;
  if (!before && after->empty()) return true;
  std::string expected = before.value_or("");
  if (expected.size() < kBlockBytes) expected.resize(kBlockBytes, '\0');
  return after->size() == expected.size() &&
         after->compare(kRecordBytes, std::string::npos, expected, kRecordBytes) == 0;
}

// False when a property of a whole run does not hold. The first byte picks
// the season the run starts from, the rest are the reply lines.
inline bool check_run_week(const uint8_t* data, size_t size) {
  RunWeekFixture& fixture = run_week_fixture();
  // The run works in the current directory, and restoring a start empties it.
  std::filesystem::current_path(fixture.dir.path());
  const DataFiles& start = fixture.starts[size == 0 ? 0 : data[0] % fixture.starts.size()];
  restore_data_files(start);
  const std::vector<std::string> replies =
      size == 0 ? std::vector<std::string>{} : fuzz_lines(data + 1, size - 1, 400, 300);

  MemoryConsole m;
  m.device.add_replies(replies);
  ConfinedFileOps files;
  int status = kExitNormal;
  try {
    run_week(m.console, files);
  } catch (const RunEnd& end) {
    status = end.status;
  }
  m.console.finish_run();

  if (temporary_file_left(".")) return false;
  const DataFiles left = read_data_files();
  for (const auto& ratings : {left.ratings, left.next_ratings}) {
    if (ratings && ratings->size() % kBlockBytes != 0) return false;
  }
  switch (status) {
    case kExitNormal:
      return !left.statistics || statistics_readable(files, kStatisticsName);
    case kExitFatal:
    case kExitBreak:
      return left.statistics == start.statistics && left.next_ratings == start.next_ratings &&
             only_record_one_changed(start.ratings, left.ratings);
    default:
      return false;
  }
}

}  // namespace football

#pragma once
// Fuzz target: a whole run on the in-memory console and file system, fed the
// input as reply lines, starting from the data files of an empty, a started
// or a nearly finished season.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include "data_files.h"
#include "memory_run.h"
#include "season_script.h"
#include "storage/memory_file_system.h"
#include "storage/ratings_file.h"
#include "support/fuzz_input.h"
#include "support/statistics_readable.h"

namespace football {

// The season states a run may start from: no files (a new season), after
// week 1 and after week 15.
inline const std::vector<DataFiles>& run_week_starts() {
  static const std::vector<DataFiles> starts = [] {
    std::vector<DataFiles> found = {{}};
    MemoryFileSystem files;
    for (int week = 1; week <= 15; ++week) {
      if (run_in_memory(week_script(week_options(week, week == 1)), files).status != kExitNormal) {
        std::abort();
      }
      if (week == 1 || week == 15) found.push_back(read_data_files(files));
    }
    return found;
  }();
  return starts;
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
         after->compare(record_bytes(kBuiltInTeams), std::string::npos, expected,
                        record_bytes(kBuiltInTeams)) == 0;
}

// False when a property of a whole run does not hold. The first byte picks
// the season the run starts from, the rest are the reply lines.
inline bool check_run_week(const uint8_t* data, size_t size) {
  const std::vector<DataFiles>& starts = run_week_starts();
  const DataFiles& start = starts[size == 0 ? 0 : data[0] % starts.size()];
  MemoryFileSystem files;
  restore_data_files(start, files);
  const std::vector<std::string> replies =
      size == 0 ? std::vector<std::string>{} : fuzz_lines(data + 1, size - 1, 400, 300);

  const int status = run_in_memory(replies, files).status;

  // However it ended, the run closed what it opened and left only data files.
  if (files.open_descriptors() != 0) return false;
  for (const std::string& name : files.names()) {
    if (name != kRatingsName && name != kNextRatingsName && name != kStatisticsName &&
        name != kResultsName) {
      return false;
    }
  }
  const DataFiles left = read_data_files(files);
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

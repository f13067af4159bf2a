#pragma once
// A season as its data files hold it, read for looking back: the ratings of
// every saved week and the cumulative statistics. Nothing here writes a file
// or creates one.

#include <string>
#include <string_view>
#include <vector>

#include "console/status.h"
#include "model/season.h"
#include "storage/ratings_file.h"

namespace football {

class FileOps;

// The ratings going into weeks 1..N: weeks[n - 1] is record n.
struct RatingsHistory {
  std::vector<TeamTable> weeks;
};

// Records 1..saved_record_count of the bytes.
RatingsHistory decode_ratings_history(std::string_view file_bytes);

// Read the file at `path`, opened read-only and never created. Both kinds of
// file are written in whole 128-byte blocks, so a length that is not a
// multiple of 128 means a file cut short or not written by the program. A
// failure is a one-line message naming the file.
Status load_ratings_history(FileOps& files, const std::string& path, RatingsHistory& history);
Status load_statistics(FileOps& files, const std::string& path, SeasonStatistics& statistics);

}  // namespace football

#pragma once
// A season as its data files hold it, read for looking back: the ratings of
// every saved week and the cumulative statistics. Nothing here writes a file
// or creates one.

#include <string>
#include <string_view>
#include <vector>

#include "flow/season_state.h"

namespace football {

class FileOps;

// The ratings going into weeks 1..N: weeks[n - 1] is record n.
struct RatingsHistory {
  std::vector<TeamTable> weeks;
};

// How many records of a ratings file have been saved. The file has no count
// of its own, so this is the number of the last record that lies wholly
// inside the file and whose 112 bytes are not all zero: a record past the
// end was never written, and the zero bytes a block adds after the last
// record written (room for a whole record after records 7 and 15) are
// padding. An all-zero record before a saved one is counted, since the
// program reads it as a week of ratings 0.
int saved_record_count(std::string_view file_bytes);

// Records 1..saved_record_count of the bytes.
RatingsHistory decode_ratings_history(std::string_view file_bytes);

// The outcome of reading one data file; `error` is a one-line message naming
// the file, empty on success.
struct RatingsLoad {
  RatingsHistory history;
  std::string error;
};
struct StatisticsLoad {
  SeasonState tables;  // points_table, record_table and spread_table filled
  std::string error;
};

// Read the file at `path`, opened read-only and never created. Both kinds of
// file are written in whole 128-byte blocks, so a length that is not a
// multiple of 128 means a file cut short or not written by the program.
RatingsLoad load_ratings_history(FileOps& files, const std::string& path);
StatisticsLoad load_statistics(FileOps& files, const std::string& path);

// The season the program keeps ("1985"), and the names it gives the ratings
// and statistics files of a season (FOOT<year>.DAT, CMLT<year>.DAT).
std::string default_season_year();
std::string ratings_file_name_for(std::string_view year);
std::string statistics_file_name_for(std::string_view year);

}  // namespace football

#pragma once
// A season as its data files hold it, read for looking back: the ratings of
// every saved week and the cumulative statistics. Nothing here writes a file
// or creates one.

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "console/status.h"
#include "league/league.h"
#include "league/season.h"
#include "storage/ratings_file.h"

namespace football {

class FileOps;

// The ratings going into weeks 1..N of a league's teams: weeks[n - 1] is
// record n. A finished season also has its final ratings, those after
// the games of its last week: the weekly run saves them as record 1 of the
// next season's file, where the next season starts from them, not as one
// more record of this one.
struct RatingsHistory {
  std::vector<TeamTable> weeks;
  std::optional<TeamTable> final_ratings;
  // Week 1 is record 1 as the season before's last week wrote it, read
  // through the teams' names of the season before (load_season_ratings).
  bool first_week_carried = false;
};

// Records 1..saved_record_count of the bytes, of `teams` ratings each.
RatingsHistory decode_ratings_history(std::string_view file_bytes, int teams);

// The most bytes a data file may have. A season's ratings file is at most
// 16 records in whole 128-byte blocks (2,048 bytes) and its statistics file a
// few KiB; 1 MiB leaves room for odd files (a ratings file of 1 MiB holds
// 9,362 records) while a device or a runaway file is refused before it can
// fill the memory.
inline constexpr std::size_t kMaxDataFileBytes = std::size_t{1} << 20;

// Read the file at `path`, opened read-only and never created. Only a
// regular file of at most kMaxDataFileBytes is read: anything else (a
// directory, a device, a pipe) is refused after a stat, before it is opened,
// and a file that turns out longer while it is read is refused at the
// bound. Both kinds of file are written in whole 128-byte blocks, so a
// length that is not a multiple of 128 means a file cut short or not written
// by the program. A failure is a one-line message naming the file. The
// records and the statistics are of the league's teams, in its order.
Status load_ratings_history(FileOps& files, const std::string& path, const League& league,
                            RatingsHistory& history);
Status load_statistics(FileOps& files, const std::string& path, const League& league,
                       SeasonStatistics& statistics);

// The season's own ratings file: as load_ratings_history, except that a
// record 1 still as the season before's last week wrote it (no week of the
// season saved since: record_one_is_carried of storage/season_start.h,
// `results_absent` telling whether the season's results file is missing)
// is in that season's league order, and is read as the weekly run starts
// from it: each team at the rating of its name of the season before, a new
// team at the mean of those carried (first_ratings_of, the season before's
// league read through `league_files`). A season before that cannot be read
// is a failure, as it is to the weekly run.
Status load_season_ratings(FileOps& files, const std::string& path, const League& league,
                           FileOps& league_files, bool results_absent, RatingsHistory& history);

// The final ratings of a finished season, record 1 of the next season's
// ratings file at `next_path`, into history.final_ratings. A season is
// finished when it has all the league's weeks saved and the next season's
// file has its record 1 (saved_record_count of at least 1); the last week
// writes that record in this season's league order and team count, and it
// is read so. Any other season has no final ratings and its next file is
// not read. The season's own weeks do not
// depend on that file: a missing one means no final ratings, and one that
// exists but cannot be read (as load_ratings_history refuses it) means none
// too, the result then being a one-line note saying why; otherwise "".
std::string load_final_ratings(FileOps& files, const std::string& next_path, const League& league,
                               RatingsHistory& history);

}  // namespace football

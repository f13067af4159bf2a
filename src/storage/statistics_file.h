#pragma once
// The cumulative statistics file: six lines of three numbers for each team
// of the league (168 lines for 28 teams), CR LF, the 0x1A mark, padded to
// whole 128-byte blocks. Every function takes the league's team count.

#include <string>
#include <string_view>

#include "console/status.h"
#include "league/season.h"

namespace football {

class FileOps;

// The whole file as save_cumulative_statistics writes it.
std::string encode_cumulative_statistics(const SeasonStatistics& statistics, int teams);

// The 18 numbers of each team (504 for 28 teams) of a file's bytes into the
// three tables, which change only when all of them were read. Fails with "Input past end", or for a
// bad number with "Bad number in <file_name>".
Status decode_cumulative_statistics(std::string_view bytes, std::string_view file_name, int teams,
                                    SeasonStatistics& statistics);

// The file as read (its bytes, or `absent` when there was none) into the
// three tables: an absent file fails with "File not found", bytes as
// decode_cumulative_statistics does.
Status cumulative_statistics_of(std::string_view bytes, bool absent, const std::string& file_name,
                                int teams, SeasonStatistics& statistics);

// Reads the file into the three tables, as cumulative_statistics_of.
Status load_cumulative_statistics(FileOps& files, const std::string& file_name, int teams,
                                  SeasonStatistics& statistics);
// The file's bytes for the three tables. A value with no number text
// (infinite or NaN) fails with "Overflow".
Status statistics_file_bytes(const SeasonStatistics& statistics, int teams, std::string& bytes);

// Replaces the file atomically with the three tables. A value with no number
// text (infinite or NaN) fails with "Overflow" and nothing is written.
Status save_cumulative_statistics(FileOps& files, const std::string& file_name, int teams,
                                  const SeasonStatistics& statistics);

}  // namespace football

#pragma once
// The cumulative statistics file: 168 lines of three numbers, CR LF, the
// 0x1A mark, padded to whole 128-byte blocks.

#include <string>

#include "flow/season_state.h"

namespace football {

class Console;
class FileOps;

// The whole file as save_cumulative_statistics writes it.
std::string encode_cumulative_statistics(const SeasonState& s);

// Reads cumulative_file_name into the three tables; fatal "File not found",
// "Input past end", or a message naming a bad number.
void load_cumulative_statistics(SeasonState& s, Console& con, FileOps& files);
// Replaces cumulative_file_name atomically with the three tables.
void save_cumulative_statistics(SeasonState& s, Console& con, FileOps& files);

}  // namespace football

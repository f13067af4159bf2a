#pragma once
// The cumulative statistics file: 168 lines of three numbers, CR LF, the
// 0x1A mark, padded to whole 128-byte blocks.

#include <string>
#include <string_view>

#include "flow/season_state.h"

namespace football {

class Console;
class FileOps;

// The whole file as save_cumulative_statistics writes it.
std::string encode_cumulative_statistics(const SeasonState& s);

// The 504 numbers of a file's bytes into the three tables, which change only
// when all of them were read. Returns the failure ("Input past end", or a
// message naming cumulative_file_name for a bad number); empty on success.
std::string decode_cumulative_statistics(std::string_view bytes, SeasonState& s);

// Reads cumulative_file_name into the three tables; fatal "File not found",
// "Input past end", or a message naming a bad number.
void load_cumulative_statistics(SeasonState& s, Console& con, FileOps& files);
// Replaces cumulative_file_name atomically with the three tables.
void save_cumulative_statistics(SeasonState& s, Console& con, FileOps& files);

}  // namespace football

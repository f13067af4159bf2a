#pragma once
// Fuzz target: the cumulative statistics file reader, fed the input as the
// file's bytes in a MemoryFileSystem.

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "league/season.h"
#include "league/teams.h"
#include "storage/memory_file_system.h"
#include "storage/statistics_file.h"

namespace football {

inline bool tables_finite(const SeasonStatistics& s) {
  for (const StatTable* table : {&s.points_table, &s.record_table, &s.spread_table}) {
    for (const auto& row : *table) {
      for (const float v : row) {
        if (!std::isfinite(v)) return false;
      }
    }
  }
  return true;
}

// Reading never writes, and closes what it opened.
inline bool only_read(const MemoryFileSystem& files, const std::string& name,
                      const std::string& bytes) {
  for (const FileCall call : {FileCall::make_temp, FileCall::write, FileCall::fchmod,
                              FileCall::rename, FileCall::unlink}) {
    if (files.calls(call) != 0) return false;
  }
  return files.open_descriptors() == 0 && files.names() == std::vector<std::string>{name} &&
         files.contents(name) == bytes;
}

// False when a property of the reader does not hold.
inline bool check_statistics_file(const uint8_t* data, size_t size) {
  const std::string name = "CMLT1985.DAT";
  const std::string bytes(reinterpret_cast<const char*>(data), size);
  MemoryFileSystem files;
  files.put(name, bytes);
  SeasonStatistics s;
  const Status loaded = load_cumulative_statistics(files, name, kBuiltInTeams, s);
  if (!loaded.ok()) {
    // A file that cannot be read gives its message and leaves the tables as
    // they were.
    const bool known =
        loaded.message() == "Input past end" || loaded.message() == "Bad number in " + name;
    return known && s.points_table == StatTable{} && s.record_table == StatTable{} &&
           s.spread_table == StatTable{} && only_read(files, name, bytes);
  }
  return tables_finite(s) && only_read(files, name, bytes);
}

}  // namespace football

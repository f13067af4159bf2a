#pragma once
// Fuzz target: the cumulative statistics file reader, fed the input as the
// file's bytes in a MemoryFileSystem.

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "model/season.h"
#include "storage/statistics_file.h"
#include "storage/memory_file_system.h"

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

// The bytes with a tab at their start and after every line feed, up to the
// end mark. Every item takes a tab before it for a blank, so that the file
// reads as it did; and no line of the program's own form starts with one,
// so that every line goes to the reader of items.
inline std::string with_tabbed_lines(const std::string& bytes) {
  const size_t mark = bytes.find('\x1a');
  std::string tabbed = "\t";
  for (size_t at = 0; at < std::min(mark, bytes.size()); ++at) {
    tabbed += bytes[at];
    if (bytes[at] == '\n') tabbed += '\t';
  }
  if (mark != std::string::npos) tabbed.append(bytes, mark);
  return tabbed;
}

// False when a property of the reader does not hold.
inline bool check_statistics_file(const uint8_t* data, size_t size) {
  const std::string name = "CMLT1985.DAT";
  const std::string bytes(reinterpret_cast<const char*>(data), size);
  MemoryFileSystem files;
  files.put(name, bytes);
  SeasonStatistics s;
  const Status loaded = load_cumulative_statistics(files, name, s);
  // The lines read straight from their bytes read as their items do.
  SeasonStatistics by_items;
  const Status items = decode_cumulative_statistics(with_tabbed_lines(bytes), name, by_items);
  if (items.message() != loaded.message()) return false;
  if (loaded.ok() && std::memcmp(&by_items, &s, sizeof s) != 0) return false;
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

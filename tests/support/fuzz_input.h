#pragma once
// Helpers shared by the fuzz targets: the input cut into reply lines.

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace football {

// The bytes as lines split at '\n'; a last piece without one still counts.
// At most `max_lines` lines of at most `max_length` bytes, so one input cannot
// make a run of unbounded length.
inline std::vector<std::string> fuzz_lines(const uint8_t* data, size_t size, size_t max_lines,
                                           size_t max_length) {
  std::vector<std::string> lines;
  std::string line;
  for (size_t i = 0; i < size && lines.size() < max_lines; ++i) {
    if (data[i] == '\n') {
      lines.push_back(line);
      line.clear();
    } else if (line.size() < max_length) {
      line += static_cast<char>(data[i]);
    }
  }
  if (!line.empty() && lines.size() < max_lines) lines.push_back(line);
  return lines;
}

}  // namespace football

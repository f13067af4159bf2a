#pragma once
// The names in a directory, for tests that check what a save left behind.

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

namespace football {

inline std::vector<std::string> directory_entries(const std::filesystem::path& directory) {
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(directory)) {
    names.push_back(entry.path().filename().string());
  }
  std::sort(names.begin(), names.end());
  return names;
}

// Whether a save left one of its temporary files (named "<file>.tmp.XXXXXX")
// among these names.
inline bool temporary_file_left(const std::vector<std::string>& names) {
  return std::any_of(names.begin(), names.end(),
                     [](const std::string& n) { return n.find(".tmp.") != std::string::npos; });
}

inline bool temporary_file_left(const std::filesystem::path& directory) {
  return temporary_file_left(directory_entries(directory));
}

}  // namespace football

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

}  // namespace football

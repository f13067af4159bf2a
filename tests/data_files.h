#pragma once
// The three data files of a season as a test sees them: absent or their
// bytes. Tests that break a run compare these before and after.

#include <filesystem>
#include <optional>
#include <ostream>
#include <string>

#include "temp_dir.h"

namespace football {

inline constexpr const char* kRatingsName = "FOOT1985.DAT";
inline constexpr const char* kNextRatingsName = "FOOT1986.DAT";
inline constexpr const char* kStatisticsName = "CMLT1985.DAT";

struct DataFiles {
  std::optional<std::string> ratings;
  std::optional<std::string> next_ratings;
  std::optional<std::string> statistics;

  bool operator==(const DataFiles&) const = default;
};

inline std::optional<std::string> file_in(const std::filesystem::path& dir, const char* name) {
  const std::filesystem::path p = dir / name;
  if (!std::filesystem::exists(p)) return std::nullopt;
  return read_bytes(p);
}

inline DataFiles read_data_files(const std::filesystem::path& dir = ".") {
  return {file_in(dir, kRatingsName), file_in(dir, kNextRatingsName),
          file_in(dir, kStatisticsName)};
}

// Empties the directory, then puts back the files that are present.
inline void restore_data_files(const DataFiles& files, const std::filesystem::path& dir = ".") {
  for (const auto& entry : std::filesystem::directory_iterator(dir)) {
    std::filesystem::remove_all(entry.path());
  }
  if (files.ratings) write_bytes(dir / kRatingsName, *files.ratings);
  if (files.next_ratings) write_bytes(dir / kNextRatingsName, *files.next_ratings);
  if (files.statistics) write_bytes(dir / kStatisticsName, *files.statistics);
}

// Short enough for a failure message: sizes, not bytes.
inline void describe_file(std::ostream& out, const char* name,
                          const std::optional<std::string>& bytes) {
  out << name << ": ";
  if (bytes) {
    out << bytes->size() << " bytes";
  } else {
    out << "absent";
  }
}

inline void PrintTo(const DataFiles& files, std::ostream* out) {
  describe_file(*out, kRatingsName, files.ratings);
  *out << ", ";
  describe_file(*out, kNextRatingsName, files.next_ratings);
  *out << ", ";
  describe_file(*out, kStatisticsName, files.statistics);
}

}  // namespace football

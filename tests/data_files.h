#pragma once
// The data files of a season and its results file as a test sees them: absent or their
// bytes. Tests that break a run compare these before and after, in a
// directory on disk or in a MemoryFileSystem.

#include <filesystem>
#include <optional>
#include <ostream>
#include <string>

#include "storage/memory_file_system.h"
#include "temp_dir.h"

namespace football {

inline constexpr const char* kRatingsName = "FOOT1985.DAT";
inline constexpr const char* kNextRatingsName = "FOOT1986.DAT";
inline constexpr const char* kStatisticsName = "CMLT1985.DAT";
inline constexpr const char* kJournalName = "FOOT1985.JNL";
inline constexpr const char* kResultsName = "SCOR1985.CSV";

struct DataFiles {
  std::optional<std::string> ratings;
  std::optional<std::string> next_ratings;
  std::optional<std::string> statistics;
  std::optional<std::string> results;

  bool operator==(const DataFiles&) const = default;
  // How many of the files are present.
  size_t count() const {
    return static_cast<size_t>(ratings.has_value()) + next_ratings.has_value() +
           statistics.has_value() + results.has_value();
  }
};

inline std::optional<std::string> file_in(const std::filesystem::path& dir, const char* name) {
  const std::filesystem::path p = dir / name;
  if (!std::filesystem::exists(p)) return std::nullopt;
  return read_bytes(p);
}

inline DataFiles read_data_files(const std::filesystem::path& dir = ".") {
  return {file_in(dir, kRatingsName), file_in(dir, kNextRatingsName),
          file_in(dir, kStatisticsName), file_in(dir, kResultsName)};
}

// Empties the directory, then puts back the files that are present.
inline void restore_data_files(const DataFiles& files, const std::filesystem::path& dir = ".") {
  for (const auto& entry : std::filesystem::directory_iterator(dir)) {
    std::filesystem::remove_all(entry.path());
  }
  if (files.ratings) write_bytes(dir / kRatingsName, *files.ratings);
  if (files.next_ratings) write_bytes(dir / kNextRatingsName, *files.next_ratings);
  if (files.statistics) write_bytes(dir / kStatisticsName, *files.statistics);
  if (files.results) write_bytes(dir / kResultsName, *files.results);
}

inline DataFiles read_data_files(const MemoryFileSystem& files) {
  return {files.contents(kRatingsName), files.contents(kNextRatingsName),
          files.contents(kStatisticsName), files.contents(kResultsName)};
}

// Empties the file system, then puts back the files that are present.
inline void restore_data_files(const DataFiles& data, MemoryFileSystem& files) {
  files.clear();
  if (data.ratings) files.put(kRatingsName, *data.ratings);
  if (data.next_ratings) files.put(kNextRatingsName, *data.next_ratings);
  if (data.statistics) files.put(kStatisticsName, *data.statistics);
  if (data.results) files.put(kResultsName, *data.results);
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
  *out << ", ";
  describe_file(*out, kResultsName, files.results);
}

}  // namespace football

#include "history/season_history.h"

#include <cstddef>

#include "storage/atomic_file.h"
#include "storage/ratings_file.h"
#include "storage/statistics_file.h"

namespace football {

namespace {

std::string base_name(const std::string& path) {
  const auto slash = path.find_last_of('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

// The problem with a file's length, or "".
std::string block_problem(std::size_t length) {
  if (length % kBlockBytes == 0) return {};
  return std::to_string(length) + " bytes, not a whole number of " + std::to_string(kBlockBytes) +
         "-byte blocks";
}

// The bytes of the file, or why there are none.
Status read_data_file(FileOps& files, const std::string& path, std::string& bytes) {
  bool absent = false;
  if (Status read = read_whole_file(files, path, bytes, absent); !read.ok()) {
    return Status::failure(path + ": cannot be read (" + read.message() + ")");
  }
  if (absent) return Status::failure(path + ": no such file");
  if (const std::string problem = block_problem(bytes.size()); !problem.empty()) {
    return Status::failure(path + ": " + problem);
  }
  return {};
}

}  // namespace

RatingsHistory decode_ratings_history(std::string_view file_bytes) {
  RatingsHistory history;
  const int count = saved_record_count(file_bytes);
  history.weeks.resize(static_cast<std::size_t>(count));
  for (int n = 1; n <= count; ++n) {
    decode_ratings_record(file_bytes, n, history.weeks[static_cast<std::size_t>(n - 1)]);
  }
  return history;
}

Status load_ratings_history(FileOps& files, const std::string& path, RatingsHistory& history) {
  std::string bytes;
  if (Status read = read_data_file(files, path, bytes); !read.ok()) return read;
  history = decode_ratings_history(bytes);
  return {};
}

Status load_statistics(FileOps& files, const std::string& path, SeasonStatistics& statistics) {
  std::string bytes;
  if (Status read = read_data_file(files, path, bytes); !read.ok()) return read;
  if (Status decoded = decode_cumulative_statistics(bytes, base_name(path), statistics);
      !decoded.ok()) {
    return Status::failure(path + ": not a statistics file (" + decoded.message() + ")");
  }
  return {};
}

}  // namespace football

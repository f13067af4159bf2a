#include "history/season_history.h"

#include <cstddef>
#include <utility>

#include "flow/parameters.h"
#include "storage/atomic_file.h"
#include "storage/ratings_file.h"
#include "storage/statistics_file.h"

namespace football {

namespace {

bool all_zero(std::string_view bytes) {
  return bytes.find_first_not_of('\0') == std::string_view::npos;
}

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

// The bytes of the file, or the message why there are none.
std::string read_data_file(FileOps& files, const std::string& path, std::string& bytes) {
  FileContents file = read_whole_file(files, path);
  if (file.absent) return path + ": no such file";
  if (file.error) return path + ": cannot be read (" + file.error.message + ")";
  if (const std::string problem = block_problem(file.bytes.size()); !problem.empty()) {
    return path + ": " + problem;
  }
  bytes = std::move(file.bytes);
  return {};
}

}  // namespace

int saved_record_count(std::string_view file_bytes) {
  int count = static_cast<int>(file_bytes.size() / kRecordBytes);
  while (count > 0 && all_zero(file_bytes.substr(static_cast<std::size_t>(count - 1) * kRecordBytes,
                                                 kRecordBytes))) {
    --count;
  }
  return count;
}

RatingsHistory decode_ratings_history(std::string_view file_bytes) {
  RatingsHistory history;
  const int count = saved_record_count(file_bytes);
  history.weeks.resize(static_cast<std::size_t>(count));
  for (int n = 1; n <= count; ++n) {
    decode_ratings_record(file_bytes, n, history.weeks[static_cast<std::size_t>(n - 1)]);
  }
  return history;
}

RatingsLoad load_ratings_history(FileOps& files, const std::string& path) {
  RatingsLoad load;
  std::string bytes;
  load.error = read_data_file(files, path, bytes);
  if (load.error.empty()) load.history = decode_ratings_history(bytes);
  return load;
}

StatisticsLoad load_statistics(FileOps& files, const std::string& path) {
  StatisticsLoad load;
  std::string bytes;
  load.error = read_data_file(files, path, bytes);
  if (!load.error.empty()) return load;
  load.tables.cumulative_file_name = base_name(path);
  if (const std::string failure = decode_cumulative_statistics(bytes, load.tables);
      !failure.empty()) {
    load.error = path + ": not a statistics file (" + failure + ")";
  }
  return load;
}

namespace {

SeasonState parameters() {
  SeasonState s;
  load_parameters(s);
  return s;
}

}  // namespace

std::string default_season_year() { return parameters().season_tag; }

std::string ratings_file_name_for(std::string_view year) {
  return parameters().ratings_prefix + std::string(year) + ".DAT";
}

std::string statistics_file_name_for(std::string_view year) {
  return parameters().cumulative_prefix + std::string(year) + ".DAT";
}

}  // namespace football

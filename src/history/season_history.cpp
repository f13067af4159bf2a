#include "history/season_history.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <utility>

#include "storage/atomic_file.h"
#include "storage/file_ops.h"
#include "storage/ratings_file.h"
#include "storage/season_start.h"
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

std::string limit_text() {
  return "the " + std::to_string(kMaxDataFileBytes >> 20) + " MiB limit of a data file";
}

// What a stat found that is not a regular file, for the message.
const char* kind_of(mode_t mode) {
  if (S_ISDIR(mode)) return "a directory";
  if (S_ISCHR(mode)) return "a character device";
  if (S_ISBLK(mode)) return "a block device";
  if (S_ISFIFO(mode)) return "a pipe";
  if (S_ISSOCK(mode)) return "a socket";
  return "of an unknown kind";
}

// The bytes of the file, or why there are none.
Status read_data_file(FileOps& files, const std::string& path, std::string& bytes) {
  // Opening a pipe for reading would wait for a writer, and a device such
  // as /dev/zero never ends, so the file is looked at before it is opened.
  struct stat info {};
  if (files.stat(path.c_str(), &info) != 0) {
    if (errno == ENOENT) return Status::failure(path + ": no such file");
    return Status::failure(path + ": cannot be read (" + file_error_message(errno, FileStep::read) +
                           ")");
  }
  if (!S_ISREG(info.st_mode)) {
    return Status::failure(path + ": not a regular file (" + kind_of(info.st_mode) + ")");
  }
  if (info.st_size < 0 || static_cast<std::uintmax_t>(info.st_size) > kMaxDataFileBytes) {
    return Status::failure(path + ": " + std::to_string(info.st_size) + " bytes, more than " +
                           limit_text());
  }
  // The read stops too once the bound is passed, for a file that grows
  // after its stat or whose size tells less than it holds.
  bool absent = false;
  const Status read =
      read_whole_file(files, path, bytes, absent, static_cast<long>(kMaxDataFileBytes));
  if (read.error_number() == EFBIG) return Status::failure(path + ": more than " + limit_text());
  if (!read.ok()) return Status::failure(path + ": cannot be read (" + read.message() + ")");
  if (absent) return Status::failure(path + ": no such file");
  if (const std::string problem = block_problem(bytes.size()); !problem.empty()) {
    return Status::failure(path + ": " + problem);
  }
  return {};
}

}  // namespace

RatingsHistory decode_ratings_history(std::string_view file_bytes, int teams) {
  RatingsHistory history;
  const int count = saved_record_count(file_bytes, teams);
  history.weeks.resize(static_cast<std::size_t>(count));
  for (int n = 1; n <= count; ++n) {
    decode_ratings_record(file_bytes, n, teams, history.weeks[static_cast<std::size_t>(n - 1)]);
  }
  return history;
}

Status load_ratings_history(FileOps& files, const std::string& path, const League& league,
                            RatingsHistory& history) {
  std::string bytes;
  if (Status read = read_data_file(files, path, bytes); !read.ok()) return read;
  history = decode_ratings_history(bytes, league.team_count());
  return {};
}

Status load_season_ratings(FileOps& files, const std::string& path, const League& league,
                           FileOps& league_files, bool results_absent, RatingsHistory& history) {
  std::string bytes;
  if (Status read = read_data_file(files, path, bytes); !read.ok()) return read;
  RatingsHistory read = decode_ratings_history(bytes, league.team_count());
  if (record_one_is_carried(league, bytes, results_absent)) {
    // One record of the season before's team count, whatever it would be
    // taken for at this league's.
    read.weeks.resize(1);
    if (Status carried = first_ratings_of(league_files, league, bytes, results_absent, std::nullopt,
                                          read.weeks[0]);
        !carried.ok()) {
      return carried;
    }
    read.first_week_carried = true;
  }
  history = std::move(read);
  return {};
}

std::string load_final_ratings(FileOps& files, const std::string& next_path, const League& league,
                               RatingsHistory& history) {
  history.final_ratings.reset();
  if (history.weeks.size() != static_cast<std::size_t>(league.weeks)) return {};
  // A season whose next one has not begun has no next file, and that is no
  // fault of either.
  if (struct stat info{}; files.stat(next_path.c_str(), &info) != 0 && errno == ENOENT) return {};
  std::string bytes;
  if (const Status read = read_data_file(files, next_path, bytes); !read.ok()) {
    return read.message() + "; the final ratings are not shown";
  }
  if (saved_record_count(bytes, league.team_count()) >= 1) {
    TeamTable rating{};
    decode_ratings_record(bytes, 1, league.team_count(), rating);
    history.final_ratings = rating;
  }
  return {};
}

Status load_statistics(FileOps& files, const std::string& path, const League& league,
                       SeasonStatistics& statistics) {
  std::string bytes;
  if (Status read = read_data_file(files, path, bytes); !read.ok()) return read;
  if (Status decoded =
          decode_cumulative_statistics(bytes, base_name(path), league.team_count(), statistics);
      !decoded.ok()) {
    return Status::failure(path + ": not a statistics file (" + decoded.message() + ")");
  }
  return {};
}

}  // namespace football

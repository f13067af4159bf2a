/*
 * Looks for a season file in two passes: by name at each step along the links, then, if no name
 * matched, by the identity of the file `path` ends at. An output that cannot be looked up, or a
 * directory that cannot be listed, gives "".
 */
#include "storage/season_file_guard.h"

#include <sys/stat.h>

#include <vector>

#include "league/parameters.h"
#include "storage/file_calls.h"
#include "storage/file_ops.h"

namespace football {

namespace {

// As many links as the kernel follows before it gives up with ELOOP: past
// them no write goes anywhere.
constexpr int kMostLinks = 40;

}  // namespace

std::string season_file_written_by(FileOps& files, const std::string& path,
                                   const std::string& season_directory) {
  std::string at = path;
  for (int hop = 0;; ++hop) {
    // Tested before the lstat, so a name matches even where no file exists yet.
    if (std::string name = base_name(at); is_season_file_name(name)) return name;
    struct stat info {};
    if (hop == kMostLinks || files.lstat(at.c_str(), &info) != 0 || !S_ISLNK(info.st_mode)) {
      break;
    }
    char buffer[4096];
    const ssize_t length = files.readlink(at.c_str(), buffer, sizeof buffer);
    // A link that fills the buffer may have been cut short, so it is not followed.
    if (length <= 0 || static_cast<std::size_t>(length) == sizeof buffer) break;
    const std::string link(buffer, static_cast<std::size_t>(length));
    // A relative link starts from its own directory: "out/a.csv" linking to "b.csv" gives
    // "out/b.csv".
    at = link.front() == '/' || at.find('/') == std::string::npos ? link
                                                                  : directory_of(at) + "/" + link;
  }

  struct stat output {};
  if (files.stat(path.c_str(), &output) != 0) return {};
  std::vector<DirectoryEntry> entries;
  if (files.list_directory(season_directory.c_str(), entries) != 0) return {};
  for (const DirectoryEntry& entry : entries) {
    if (!is_season_file_name(entry.name)) continue;
    struct stat kept {};
    const std::string kept_path = season_directory + "/" + entry.name;
    // As stat follows links, a season file that is itself a link is compared by the file it leads
    // to.
    if (files.stat(kept_path.c_str(), &kept) == 0 && kept.st_dev == output.st_dev &&
        kept.st_ino == output.st_ino) {
      return entry.name;
    }
  }
  return {};
}

}  // namespace football

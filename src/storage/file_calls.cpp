/*
 * Wraps the FileOps calls so that an interrupted open or fsync is repeated, and turns error
 * numbers into a Status. The wrappers leave errno as the last call set it, so callers must read it
 * before making another call.
 */
#include "storage/file_calls.h"

#include <fcntl.h>
#include <sys/stat.h>

#include <cerrno>

#include "console/write_all.h"

namespace football {

// The umask can only be read by setting it; the program has one thread.
mode_t new_file_mode() {
  // The mask is 0 until the next line puts it back. A mask of 022 gives 0644.
  const mode_t mask = ::umask(0);
  ::umask(mask);
  return 0666 & ~mask;
}

int open_retrying(FileOps& files, const char* path, int flags, mode_t mode) {
  int fd;
  do {
    fd = files.open(path, flags, mode);
  } while (fd < 0 && errno == EINTR);
  return fd;
}

int fsync_retrying(FileOps& files, int fd) {
  int result;
  do {
    result = files.fsync(fd);
  } while (result < 0 && errno == EINTR);
  return result;
}

bool close_failed(FileOps& files, int fd) { return files.close(fd) < 0 && errno != EINTR; }

bool write_contents(FileOps& files, int fd, std::string_view bytes) {
  return write_all(bytes,
                   [&](const char* data, size_t size) { return files.write(fd, data, size); });
}

// "a/b.csv" gives "a", "/b.csv" gives "/", and a bare name gives ".", so the result can always be
// opened as a directory.
std::string directory_of(const std::string& path) {
  const auto slash = path.find_last_of('/');
  if (slash == std::string::npos) return ".";
  if (slash == 0) return "/";
  return path.substr(0, slash);
}

std::string base_name(const std::string& path) {
  const auto slash = path.find_last_of('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

void sync_directory(FileOps& files, const std::string& path) {
  // O_DIRECTORY makes the open fail on anything but a directory.
  const int fd = open_retrying(files, directory_of(path).c_str(), O_RDONLY | O_DIRECTORY, 0);
  if (fd < 0) return;
  fsync_retrying(files, fd);
  files.close(fd);
}

Status failure(int error_number, FileStep step, SourceLine where) {
  return Status::system_failure(file_error_message(error_number, step), error_number, where);
}

// The limit is shown in whole KiB, rounded down: 65536 bytes read as 64.
Status too_large(const std::string& path, long most_bytes) {
  return Status::system_failure(base_name(path) + " is too large for a season (over " +
                                    std::to_string(most_bytes / 1024) + " KiB)",
                                EFBIG);
}

}  // namespace football

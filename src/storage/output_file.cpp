/*
 * Puts text at a path in one of two ways: lstat decides whether the bytes go to replace_file or
 * straight into the opened target. Both ways report failure as a sentence, so an empty string
 * means the text was written.
 */
#include "storage/output_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "console/write_all.h"
#include "storage/atomic_file.h"
#include "storage/file_ops.h"

namespace football {

namespace {

// Writes the whole of `contents` through whatever the path names.
std::string write_through(const std::string& path, std::string_view contents) {
  const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
  if (fd < 0) return "cannot write " + path + ": " + std::strerror(errno);
  if (!write_all(fd, contents)) {
    // Kept before close, which may set errno itself.
    const int error = errno;
    ::close(fd);
    return "cannot write " + path + ": " + std::strerror(error);
  }
  if (::close(fd) != 0 && errno != EINTR) {
    return "cannot write " + path + ": " + std::strerror(errno);
  }
  return {};
}

}  // namespace

std::string write_output_file(const std::string& path, std::string_view contents) {
  struct stat info {};
  // lstat sees a link as itself; stat would follow it, and the link would then be replaced by a
  // regular file.
  if (::lstat(path.c_str(), &info) == 0 && !S_ISREG(info.st_mode)) {
    return write_through(path, contents);
  }
  const Status replaced = replace_file(system_file_ops(), path, contents);
  if (replaced.ok()) return {};
  // An error number of 0 means the failure has only its message.
  const std::string reason =
      replaced.error_number() != 0 ? std::strerror(replaced.error_number()) : replaced.message();
  return "cannot write " + path + ": " + reason;
}

bool same_file(const std::string& a, const std::string& b) {
  struct stat sa {};
  struct stat sb {};
  // Inode numbers are unique only within one device, so both must match.
  return ::stat(a.c_str(), &sa) == 0 && ::stat(b.c_str(), &sb) == 0 && sa.st_dev == sb.st_dev &&
         sa.st_ino == sb.st_ino;
}

}  // namespace football

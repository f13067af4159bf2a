#include "storage/atomic_file.h"

#include <fcntl.h>
#include <sys/stat.h>

#include <cerrno>
#include <cstring>
#include <string>

#include "storage/file_calls.h"

namespace football {

std::string file_error_message(int error_number, FileStep step) {
  switch (error_number) {
    case ENOSPC:
    case EDQUOT:
      return "Disk full";
    case EIO:
      return "Device I/O Error";
    case EFBIG:
      return "File too large";
    case EMFILE:
    case ENFILE:
      return "Too many files";
    case ENXIO:
    case ENODEV:
    case ENOTCONN:
      return "Disk not Ready";
    case EROFS:
      return "Disk Write Protect";
    case EACCES:
    case EPERM:
      // Refused while only reading, the file is not write-protected but
      // closed to this user.
      return step == FileStep::read ? "Permission Denied" : "Disk Write Protect";
    default:
      return step == FileStep::create ? "Too many files" : "Disk Media Error";
  }
}

namespace {

// What is in a file's place when it is not a regular file, for the message.
const char* kind_of(mode_t mode) {
  if (S_ISDIR(mode)) return "a directory";
  if (S_ISCHR(mode)) return "a character device";
  if (S_ISBLK(mode)) return "a block device";
  if (S_ISFIFO(mode)) return "a FIFO";
  if (S_ISSOCK(mode)) return "a socket";
  return "of an unknown kind";
}

// Whether the path names a descriptor the command was handed ("/dev/fd/3",
// as a shell's <(command) gives, or "/dev/stdin"): a pipe there is a file
// sent whole, read to its end. A FIFO found by its own name is not; a
// data file is never one.
bool names_a_descriptor(const std::string& path) {
  return path.starts_with("/dev/fd/") || path.starts_with("/proc/self/fd/") || path == "/dev/stdin";
}

// The system's failure, with the file and the system's own words as its
// cause.
Status read_failure(int error_number, const std::string& path) {
  return failure(error_number, FileStep::read)
      .with_cause(path + " cannot be read: " + std::strerror(error_number));
}

}  // namespace

Status read_whole_file(FileOps& files, const std::string& path, std::string& bytes, bool& absent,
                       long most_bytes) {
  Status result;
  bytes.clear();
  absent = false;
  // Without O_NONBLOCK a FIFO in the file's place would hold the open until
  // a writer came; with it, the open returns and the type check refuses it.
  int fd = open_retrying(files, path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC, 0);
  if (fd < 0) {
    if (errno == ENOENT) {
      absent = true;
      return {};
    }
    return read_failure(errno, path);
  }
  struct stat info {};
  if (files.fstat(fd, &info) != 0) {
    result = read_failure(errno, path);
  } else if (S_ISFIFO(info.st_mode) && names_a_descriptor(path)) {
    // Read with waiting, as the writer sends it: the same pipe opened anew.
    const int waiting = open_retrying(files, path.c_str(), O_RDONLY | O_CLOEXEC, 0);
    if (waiting < 0) result = read_failure(errno, path);
    files.close(fd);
    fd = waiting;
  } else if (!S_ISREG(info.st_mode)) {
    result = Status::failure(path + " is not a regular file (" + kind_of(info.st_mode) + ")");
  } else if (info.st_size > most_bytes) {
    result = too_large(path, most_bytes);
  }
  if (!result.ok()) {
    if (fd >= 0) files.close(fd);
    return result;
  }
  char buffer[8192];
  for (;;) {
    const ssize_t got = files.read(fd, buffer, sizeof buffer);
    if (got < 0) {
      if (errno == EINTR) continue;
      result = read_failure(errno, path);
      bytes.clear();
      break;
    }
    if (got == 0) break;
    bytes.append(buffer, static_cast<size_t>(got));
    // A file that grows while it is read is no more taken whole.
    if (bytes.size() > static_cast<size_t>(most_bytes)) {
      result = too_large(path, most_bytes);
      bytes.clear();
      break;
    }
  }
  // Everything has been read; a failing close of a file opened only for
  // reading cannot lose anything.
  files.close(fd);
  return result;
}

Status replace_file(FileOps& files, const std::string& path, std::string_view contents) {
  mode_t mode;
  struct stat old_file;
  if (files.stat(path.c_str(), &old_file) == 0) {
    mode = old_file.st_mode & kPermissionBits;
  } else if (errno == ENOENT) {
    mode = new_file_mode();
  } else {
    return failure(errno, FileStep::write);
  }

  std::string temp_path = path + ".tmp.XXXXXX";
  int fd;
  do {
    fd = files.make_temp(temp_path);
  } while (fd < 0 && errno == EINTR);
  if (fd < 0) return failure(errno, FileStep::create);

  // The mode is set before the data is written, so the sync below covers it.
  bool ok = files.fchmod(fd, mode) == 0 && write_contents(files, fd, contents) &&
            fsync_retrying(files, fd) == 0;
  if (!ok) {
    const int error_number = errno;
    files.close(fd);
    files.unlink(temp_path.c_str());
    return failure(error_number, FileStep::write);
  }
  if (close_failed(files, fd) || files.rename(temp_path.c_str(), path.c_str()) != 0) {
    const int error_number = errno;
    files.unlink(temp_path.c_str());
    return failure(error_number, FileStep::write);
  }
  sync_directory(files, path);
  return {};
}

}  // namespace football

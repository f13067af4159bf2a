#include "storage/atomic_file.h"

#include <fcntl.h>
#include <sys/stat.h>

#include <cerrno>

#include "console/write_all.h"

namespace football {

namespace {

constexpr mode_t kPermissionBits = 07777;

// A new file gets what an ordinary create would give it: 0666 less the umask.
// The umask can only be read by setting it; the program has one thread.
mode_t new_file_mode() {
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

// A close interrupted by a signal has still released the descriptor, and the
// data was synced before, so only other errors count.
bool close_failed(FileOps& files, int fd) { return files.close(fd) < 0 && errno != EINTR; }

bool write_contents(FileOps& files, int fd, std::string_view bytes) {
  return write_all(bytes,
                   [&](const char* data, size_t size) { return files.write(fd, data, size); });
}

std::string directory_of(const std::string& path) {
  const auto slash = path.find_last_of('/');
  if (slash == std::string::npos) return ".";
  if (slash == 0) return "/";
  return path.substr(0, slash);
}

// Makes the rename itself durable. The new file is already in place whatever
// happens here, so a directory that cannot be synced is no failure.
void sync_directory(FileOps& files, const std::string& path) {
  const int fd = open_retrying(files, directory_of(path).c_str(), O_RDONLY | O_DIRECTORY, 0);
  if (fd < 0) return;
  fsync_retrying(files, fd);
  files.close(fd);
}

Status failure(int error_number, FileStep step, SourceLine where = SourceLine::here()) {
  return Status::system_failure(file_error_message(error_number, step), error_number, where);
}

}  // namespace

std::string file_error_message(int error_number, FileStep step) {
  switch (error_number) {
    case ENOSPC:
    case EDQUOT:
      return "Disk full";
    case EIO:
      return "Device I/O Error";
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

Status read_whole_file(FileOps& files, const std::string& path, std::string& bytes, bool& absent) {
  Status result;
  bytes.clear();
  absent = false;
  const int fd = open_retrying(files, path.c_str(), O_RDONLY, 0);
  if (fd < 0) {
    if (errno == ENOENT) {
      absent = true;
      return {};
    }
    return failure(errno, FileStep::read);
  }
  char buffer[8192];
  for (;;) {
    const ssize_t got = files.read(fd, buffer, sizeof buffer);
    if (got < 0) {
      if (errno == EINTR) continue;
      result = failure(errno, FileStep::read);
      bytes.clear();
      break;
    }
    if (got == 0) break;
    bytes.append(buffer, static_cast<size_t>(got));
  }
  // Everything has been read; a failing close of a file opened only for
  // reading cannot lose anything.
  files.close(fd);
  return result;
}

Status create_file_if_absent(FileOps& files, const std::string& path) {
  const int fd = open_retrying(files, path.c_str(), O_WRONLY | O_CREAT | O_EXCL, 0666);
  if (fd < 0) {
    if (errno == EEXIST) return {};
    return failure(errno, FileStep::create);
  }
  if (close_failed(files, fd)) return failure(errno, FileStep::write);
  return {};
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

/*
 * Passes file operations straight to POSIX through one shared object, which system_file_ops hands
 * out. Failures come back as the system reports them, -1 with errno. Three methods do more than
 * forward: make_temp gives mkstemp a buffer it may write to, start_writeback does nothing outside
 * Linux, and list_directory gathers a whole directory and keeps errno intact across its clean-up.
 */
#include "storage/file_ops.h"

#include <dirent.h>
#include <fcntl.h>
#include <stdlib.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <string_view>
#include <vector>

namespace football {

namespace {

// DT_UNKNOWN is kept apart from the other types: it says nothing, not even
// that the entry is no link.
EntryType entry_type(unsigned char d_type) {
  switch (d_type) {
    case DT_REG:
      return EntryType::regular;
    case DT_LNK:
      return EntryType::symbolic_link;
    case DT_UNKNOWN:
      return EntryType::unknown;
  }
  return EntryType::other;
}

// Straight calls into the operating system; retries and error mapping belong
// to the callers, so that a test double sees exactly the same calls.
class SystemFileOps final : public FileOps {
 public:
  int open(const char* path, int flags, mode_t mode) override { return ::open(path, flags, mode); }

  int make_temp(std::string& path_template) override {
    // mkstemp overwrites the trailing X's in place and needs a terminating NUL, so it gets a copy;
    // path_template changes only when a file was made.
    std::vector<char> buffer(path_template.begin(), path_template.end());
    buffer.push_back('\0');
    const int fd = ::mkstemp(buffer.data());
    if (fd >= 0) path_template.assign(buffer.data());
    return fd;
  }

  ssize_t read(int fd, void* buffer, size_t size) override { return ::read(fd, buffer, size); }
  ssize_t write(int fd, const void* buffer, size_t size) override {
    return ::write(fd, buffer, size);
  }
  int fsync(int fd) override { return ::fsync(fd); }
  int start_writeback(int fd) override {
#ifdef __linux__
    // Offset 0 with length 0 means from the start through to the end of the file.
    return ::sync_file_range(fd, 0, 0, SYNC_FILE_RANGE_WRITE);
#else
    (void)fd;
    return 0;
#endif
  }
  int fchmod(int fd, mode_t mode) override { return ::fchmod(fd, mode); }
  int stat(const char* path, struct stat* info) override { return ::stat(path, info); }
  int fstat(int fd, struct stat* info) override { return ::fstat(fd, info); }
  int lstat(const char* path, struct stat* info) override { return ::lstat(path, info); }
  ssize_t readlink(const char* path, char* buffer, size_t size) override {
    return ::readlink(path, buffer, size);
  }
  int fchown(int fd, uid_t owner, gid_t group) override { return ::fchown(fd, owner, group); }
  int flock(int fd, int operation) override { return ::flock(fd, operation); }
  int rename(const char* from, const char* to) override { return std::rename(from, to); }
  int close(int fd) override { return ::close(fd); }
  int unlink(const char* path) override { return ::unlink(path); }

  int list_directory(const char* path, std::vector<DirectoryEntry>& entries) override {
    entries.clear();
    DIR* const directory = ::opendir(path);
    if (directory == nullptr) return -1;
    int error_number = 0;
    for (;;) {
      errno = 0;  // readdir's end and its failure differ only in errno
      const dirent* entry = ::readdir(directory);
      if (entry == nullptr) {
        // Kept aside because closedir may change errno before the caller sees it.
        error_number = errno;
        break;
      }
      const std::string_view name(entry->d_name);
      if (name != "." && name != "..") {
        // The name is copied, since the next readdir may overwrite the entry.
        entries.push_back({std::string(name), entry_type(entry->d_type)});
      }
    }
    ::closedir(directory);
    if (error_number == 0) return 0;
    // Names read before the failure are dropped, so that a partial listing cannot pass for a full
    // one.
    entries.clear();
    errno = error_number;
    return -1;
  }
};

}  // namespace

FileOps& system_file_ops() {
  // Built on the first call and alive until the program ends, so callers may keep the reference.
  // The object has no fields.
  static SystemFileOps ops;
  return ops;
}

}  // namespace football

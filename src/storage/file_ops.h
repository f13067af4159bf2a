#pragma once
// The narrow seam between the storage code and the operating system. Every
// file operation of a save goes through it, so a test can make any one of
// them fail with a chosen error.

#include <sys/stat.h>
#include <sys/types.h>

#include <string>
#include <vector>

namespace football {

// What a directory listing says an entry is. Some file systems do not say
// (DT_UNKNOWN), and then only lstat can tell.
enum class EntryType { regular, symbolic_link, other, unknown };

struct DirectoryEntry {
  std::string name;
  EntryType type;
};

class FileOps {
 public:
  virtual ~FileOps() = default;
  // Same contracts as the POSIX calls: -1 and errno on failure.
  virtual int open(const char* path, int flags, mode_t mode) = 0;
  virtual int make_temp(std::string& path_template) = 0;  // mkstemp
  virtual ssize_t read(int fd, void* buffer, size_t size) = 0;
  virtual ssize_t write(int fd, const void* buffer, size_t size) = 0;
  virtual int fsync(int fd) = 0;
  // Starts writing a file's data out without waiting for it (Linux's
  // sync_file_range with SYNC_FILE_RANGE_WRITE; nothing elsewhere). A hint:
  // only fsync makes the data durable, and a failure changes nothing.
  virtual int start_writeback(int fd) = 0;
  virtual int fchmod(int fd, mode_t mode) = 0;
  virtual int stat(const char* path, struct stat* info) = 0;
  virtual int fstat(int fd, struct stat* info) = 0;
  virtual int lstat(const char* path, struct stat* info) = 0;
  virtual ssize_t readlink(const char* path, char* buffer, size_t size) = 0;
  virtual int fchown(int fd, uid_t owner, gid_t group) = 0;
  virtual int flock(int fd, int operation) = 0;
  virtual int rename(const char* from, const char* to) = 0;
  virtual int close(int fd) = 0;
  virtual int unlink(const char* path) = 0;
  // The entries of a directory, "." and ".." left out, in no order: 0, or
  // -1 and errno with `entries` empty. One call answers for every name in
  // the directory, where a lookup would cost one each.
  virtual int list_directory(const char* path, std::vector<DirectoryEntry>& entries) = 0;
};

// The real file system.
FileOps& system_file_ops();

}  // namespace football

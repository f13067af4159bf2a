#pragma once
// The files of another directory by the names they have in it, for the tools
// that read and write a season's files where --dir says without moving
// there: the names given on their command line stay where they were started.

#include <string>
#include <string_view>
#include <vector>

#include "storage/file_ops.h"

namespace football {

// `name` in `dir`: itself when `dir` is "." or `name` is absolute.
std::string in_dir(std::string_view dir, std::string_view name);

// The system's files with every relative path taken in `dir`, as a command
// run in `dir` opens them; make_temp gives its template back as relative as
// it came.
class FilesInDirectory final : public FileOps {
 public:
  explicit FilesInDirectory(std::string dir) : dir_(std::move(dir)) {}

  int open(const char* path, int flags, mode_t mode) override;
  int make_temp(std::string& path_template) override;
  ssize_t read(int fd, void* buffer, size_t size) override;
  ssize_t write(int fd, const void* buffer, size_t size) override;
  int fsync(int fd) override;
  int start_writeback(int fd) override;
  int fchmod(int fd, mode_t mode) override;
  int stat(const char* path, struct stat* info) override;
  int fstat(int fd, struct stat* info) override;
  int lstat(const char* path, struct stat* info) override;
  ssize_t readlink(const char* path, char* buffer, size_t size) override;
  int fchown(int fd, uid_t owner, gid_t group) override;
  int flock(int fd, int operation) override;
  int rename(const char* from, const char* to) override;
  int close(int fd) override;
  int unlink(const char* path) override;
  int list_directory(const char* path, std::vector<DirectoryEntry>& entries) override;

 private:
  std::string in(const char* path) const { return in_dir(dir_, path); }

  std::string dir_;
};

}  // namespace football

/*
 * Runs file operations as if from another directory, without changing the process's own. Calls
 * that take a path build the full one with in_dir before going to system_file_ops. Calls that take
 * a descriptor go on unchanged, since an open file no longer depends on how it was named.
 */
#include "storage/files_in_directory.h"

namespace football {

namespace {

FileOps& system() { return system_file_ops(); }

}  // namespace

std::string in_dir(std::string_view dir, std::string_view name) {
  // With dir "data" or "data/", "x.csv" becomes "data/x.csv", while "/tmp/x.csv" stays as it is.
  if (dir == "." || name.starts_with('/')) return std::string(name);
  std::string path(dir);
  if (!path.ends_with('/')) path += '/';
  return path += name;
}

int FilesInDirectory::open(const char* path, int flags, mode_t mode) {
  return system().open(in(path).c_str(), flags, mode);
}

int FilesInDirectory::make_temp(std::string& path_template) {
  std::string full = in(path_template.c_str());
  const int fd = system().make_temp(full);
  // The filled-in name is as long as the template, so the tail of that length is the caller's
  // relative name. For "a.XXXXXX" in "data", full has 13 characters and the template 8, so the cut
  // is at 5, just past "data/".
  if (fd >= 0) path_template = full.substr(full.size() - path_template.size());
  return fd;
}

ssize_t FilesInDirectory::read(int fd, void* buffer, size_t size) {
  return system().read(fd, buffer, size);
}

ssize_t FilesInDirectory::write(int fd, const void* buffer, size_t size) {
  return system().write(fd, buffer, size);
}

int FilesInDirectory::fsync(int fd) { return system().fsync(fd); }

int FilesInDirectory::start_writeback(int fd) { return system().start_writeback(fd); }

int FilesInDirectory::fchmod(int fd, mode_t mode) { return system().fchmod(fd, mode); }

int FilesInDirectory::stat(const char* path, struct stat* info) {
  return system().stat(in(path).c_str(), info);
}

int FilesInDirectory::fstat(int fd, struct stat* info) { return system().fstat(fd, info); }

int FilesInDirectory::lstat(const char* path, struct stat* info) {
  return system().lstat(in(path).c_str(), info);
}

ssize_t FilesInDirectory::readlink(const char* path, char* buffer, size_t size) {
  return system().readlink(in(path).c_str(), buffer, size);
}

int FilesInDirectory::fchown(int fd, uid_t owner, gid_t group) {
  return system().fchown(fd, owner, group);
}

int FilesInDirectory::flock(int fd, int operation) { return system().flock(fd, operation); }

int FilesInDirectory::rename(const char* from, const char* to) {
  // Both names are taken in the directory; an absolute one is left alone.
  return system().rename(in(from).c_str(), in(to).c_str());
}

int FilesInDirectory::close(int fd) { return system().close(fd); }

int FilesInDirectory::unlink(const char* path) { return system().unlink(in(path).c_str()); }

int FilesInDirectory::list_directory(const char* path, std::vector<DirectoryEntry>& entries) {
  return system().list_directory(in(path).c_str(), entries);
}

}  // namespace football

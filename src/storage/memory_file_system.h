#pragma once
// A file system in memory behind FileOps: where a season is rebuilt aside
// before it replaces the one on disk, and where tests and fuzz targets check
// what the program does with its files rather than what a disk does.
// Files are bytes keyed by path; a descriptor holds on to the file it opened,
// so a rename or unlink behind its back behaves as on a real disk. Any call
// can be made to fail: the k-th call of an operation fails with a chosen
// errno, and writes can be cut into short pieces.
//
// Paths are taken as written. A name without '/' lives in ".", which always
// exists; "a/b" needs the directory "a" (make_directory). Permissions are
// kept and shown by stat, not enforced: the program only carries them from
// the old file to the new one.

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/types.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "storage/file_ops.h"

namespace football {

enum class FileCall {
  open,
  make_temp,
  read,
  write,
  fsync,
  fchmod,
  stat,
  rename,
  close,
  unlink,
  fstat,
  lstat,
  readlink,
  fchown,
  flock,
  list_directory,
  start_writeback
};

inline constexpr FileCall kAllFileCalls[] = {
    FileCall::open,     FileCall::make_temp, FileCall::read,  FileCall::write,
    FileCall::fsync,    FileCall::fchmod,    FileCall::stat,  FileCall::rename,
    FileCall::close,    FileCall::unlink,    FileCall::fstat, FileCall::lstat,
    FileCall::readlink, FileCall::fchown,    FileCall::flock, FileCall::list_directory,
    FileCall::start_writeback};

inline const char* file_call_name(FileCall call) {
  switch (call) {
    case FileCall::open:
      return "open";
    case FileCall::make_temp:
      return "make_temp";
    case FileCall::read:
      return "read";
    case FileCall::write:
      return "write";
    case FileCall::fsync:
      return "fsync";
    case FileCall::fchmod:
      return "fchmod";
    case FileCall::stat:
      return "stat";
    case FileCall::rename:
      return "rename";
    case FileCall::close:
      return "close";
    case FileCall::unlink:
      return "unlink";
    case FileCall::fstat:
      return "fstat";
    case FileCall::lstat:
      return "lstat";
    case FileCall::readlink:
      return "readlink";
    case FileCall::fchown:
      return "fchown";
    case FileCall::flock:
      return "flock";
    case FileCall::list_directory:
      return "list_directory";
    case FileCall::start_writeback:
      return "start_writeback";
  }
  return "?";
}

class MemoryFileSystem : public FileOps {
 public:
  MemoryFileSystem() { directories_.insert("."); }
  // A copy would share the files with the original; tests restore states
  // into a fresh one instead.
  MemoryFileSystem(const MemoryFileSystem&) = delete;
  MemoryFileSystem& operator=(const MemoryFileSystem&) = delete;

  // ---- The files, as a test sets them up and reads them back. None of
  // these is counted or can fail.

  // Creates or overwrites a file; its directory must exist.
  void put(const std::string& path, std::string bytes, mode_t mode = 0644) {
    if (directories_.count(path) != 0 || parent_error(path) != 0) {
      throw std::logic_error("MemoryFileSystem::put: no directory for " + path);
    }
    files_[path] = std::make_shared<File>(File{std::move(bytes), mode & kPermissionBits});
  }
  // The bytes of a file, or nothing when there is no file of that name.
  std::optional<std::string> contents(const std::string& path) const {
    const auto found = files_.find(path);
    if (found == files_.end()) return std::nullopt;
    return found->second->bytes;
  }
  std::optional<mode_t> permissions(const std::string& path) const {
    const auto found = files_.find(path);
    if (found == files_.end()) return std::nullopt;
    return found->second->mode;
  }
  void chmod(const std::string& path, mode_t mode) { file_at(path).mode = mode & kPermissionBits; }
  void make_directory(const std::string& path) {
    if (files_.count(path) != 0 || parent_error(path) != 0) {
      throw std::logic_error("MemoryFileSystem::make_directory: cannot make " + path);
    }
    directories_.insert(path);
  }
  void remove(const std::string& path) { files_.erase(path); }
  // Removes every file and directory; open descriptors keep their files.
  void clear() {
    files_.clear();
    directories_ = {"."};
  }
  // The names of the files and directories in `directory`, sorted.
  std::vector<std::string> names(const std::string& directory = ".") const {
    std::vector<std::string> found;
    for (const DirectoryEntry& entry : entries_in(directory)) found.push_back(entry.name);
    std::sort(found.begin(), found.end());
    return found;
  }
  // Descriptors opened and not yet closed.
  size_t open_descriptors() const { return descriptors_.size(); }
  // Applied to the mode of open's O_CREAT, as the process umask is.
  void set_umask(mode_t mask) { umask_ = mask & 0777; }

  // ---- Faults and counts.

  // The k-th call of `call` (counted from 1 since construction or reset())
  // fails with `error_number` and changes nothing, except close, which
  // releases the descriptor first as a failing close does on Linux. Several
  // faults may be set at once.
  void fail_call(FileCall call, int k, int error_number) { faults_[{call, k}] = error_number; }
  // Every write takes at most this many bytes, so callers see short writes.
  // 0 means no limit.
  void limit_write_size(size_t bytes) { write_limit_ = bytes; }
  int calls(FileCall call) const {
    const auto found = counts_.find(call);
    return found == counts_.end() ? 0 : found->second;
  }
  int total_calls() const {
    int total = 0;
    for (const auto& [call, count] : counts_) total += count;
    return total;
  }
  // The paths make_temp created, in order.
  const std::vector<std::string>& temp_paths() const { return temp_paths_; }
  // Forgets the counts, the faults, the write limit and the temporary paths;
  // the files stay.
  void reset() {
    counts_.clear();
    faults_.clear();
    write_limit_ = 0;
    temp_paths_.clear();
  }

  // ---- FileOps.

  int open(const char* path_text, int flags, mode_t mode) override {
    if (const int e = fault_for(FileCall::open)) return fail(e);
    const std::string path(path_text);
    const bool writes = (flags & O_ACCMODE) != O_RDONLY;
    const bool exclusive = (flags & O_CREAT) != 0 && (flags & O_EXCL) != 0;
    if (directories_.count(path) != 0) {
      if (exclusive) return fail(EEXIST);
      if (writes || (flags & O_CREAT) != 0) return fail(EISDIR);
      return add_descriptor({nullptr, flags});
    }
    const auto found = files_.find(path);
    if (found != files_.end()) {
      if (exclusive) return fail(EEXIST);
      if ((flags & O_DIRECTORY) != 0) return fail(ENOTDIR);
      if ((flags & O_TRUNC) != 0 && writes) found->second->bytes.clear();
      return add_descriptor({found->second, flags});
    }
    if (const int e = parent_error(path)) return fail(e);
    if ((flags & O_CREAT) == 0 || (flags & O_DIRECTORY) != 0) return fail(ENOENT);
    auto file = std::make_shared<File>(File{"", mode & ~umask_ & kPermissionBits});
    files_[path] = file;
    return add_descriptor({file, flags});
  }

  // As mkstemp: the six X at the end become a name no file has, created
  // empty with mode 0600 and open for reading and writing.
  int make_temp(std::string& path_template) override {
    if (const int e = fault_for(FileCall::make_temp)) return fail(e);
    const std::string suffix = "XXXXXX";
    if (path_template.size() < suffix.size() ||
        path_template.compare(path_template.size() - suffix.size(), suffix.size(), suffix) != 0) {
      return fail(EINVAL);
    }
    if (const int e = parent_error(path_template)) return fail(e);
    std::string path;
    do {
      path = path_template.substr(0, path_template.size() - suffix.size()) + unique_suffix();
    } while (files_.count(path) != 0 || directories_.count(path) != 0);
    auto file = std::make_shared<File>(File{"", 0600});
    files_[path] = file;
    path_template = path;
    temp_paths_.push_back(path);
    return add_descriptor({file, O_RDWR});
  }

  ssize_t read(int fd, void* buffer, size_t size) override {
    if (const int e = fault_for(FileCall::read)) return fail(e);
    Descriptor* d = descriptor(fd);
    if (!d) return fail(EBADF);
    if (!d->file) return fail(EISDIR);
    if ((d->flags & O_ACCMODE) == O_WRONLY) return fail(EBADF);
    const std::string& bytes = d->file->bytes;
    const size_t n = d->offset >= bytes.size() ? 0 : std::min(size, bytes.size() - d->offset);
    if (n > 0) std::memcpy(buffer, bytes.data() + d->offset, n);
    d->offset += n;
    return static_cast<ssize_t>(n);
  }

  ssize_t write(int fd, const void* buffer, size_t size) override {
    if (const int e = fault_for(FileCall::write)) return fail(e);
    Descriptor* d = descriptor(fd);
    if (!d || !d->file || (d->flags & O_ACCMODE) == O_RDONLY) return fail(EBADF);
    if (write_limit_ != 0) size = std::min(size, write_limit_);
    std::string& bytes = d->file->bytes;
    if ((d->flags & O_APPEND) != 0) d->offset = bytes.size();
    if (bytes.size() < d->offset + size) bytes.resize(d->offset + size, '\0');
    if (size > 0) bytes.replace(d->offset, size, static_cast<const char*>(buffer), size);
    d->offset += size;
    return static_cast<ssize_t>(size);
  }

  int fsync(int fd) override {
    if (const int e = fault_for(FileCall::fsync)) return fail(e);
    return descriptor(fd) ? 0 : fail(EBADF);
  }

  // Memory has nothing to write out: only the descriptor is checked.
  int start_writeback(int fd) override {
    if (const int e = fault_for(FileCall::start_writeback)) return fail(e);
    return descriptor(fd) ? 0 : fail(EBADF);
  }

  int fchmod(int fd, mode_t mode) override {
    if (const int e = fault_for(FileCall::fchmod)) return fail(e);
    Descriptor* d = descriptor(fd);
    if (!d) return fail(EBADF);
    if (d->file) d->file->mode = mode & kPermissionBits;
    return 0;
  }

  int stat(const char* path_text, struct stat* info) override {
    if (const int e = fault_for(FileCall::stat)) return fail(e);
    return stat_path(path_text, info);
  }

  int fstat(int fd, struct stat* info) override {
    if (const int e = fault_for(FileCall::fstat)) return fail(e);
    const Descriptor* d = descriptor(fd);
    if (!d) return fail(EBADF);
    *info = {};
    info->st_nlink = 1;
    if (!d->file) {
      info->st_mode = S_IFDIR | 0755;
      return 0;
    }
    info->st_mode = S_IFREG | d->file->mode;
    info->st_size = static_cast<off_t>(d->file->bytes.size());
    return 0;
  }

  // There are no symbolic links here: lstat is stat, and readlink finds no
  // link to read.
  int lstat(const char* path, struct stat* info) override {
    if (const int e = fault_for(FileCall::lstat)) return fail(e);
    return stat_path(path, info);
  }
  ssize_t readlink(const char* path_text, char*, size_t) override {
    if (const int e = fault_for(FileCall::readlink)) return fail(e);
    const std::string path(path_text);
    return fail(files_.count(path) != 0 || directories_.count(path) != 0 ? EINVAL
                                                                         : missing_error(path));
  }
  // Owners are not kept: every file is the process's own.
  int fchown(int fd, uid_t, gid_t) override {
    if (const int e = fault_for(FileCall::fchown)) return fail(e);
    return descriptor(fd) ? 0 : fail(EBADF);
  }
  // One process uses the files at a time, so every lock is granted.
  int flock(int fd, int) override {
    if (const int e = fault_for(FileCall::flock)) return fail(e);
    return descriptor(fd) ? 0 : fail(EBADF);
  }

  // Puts the file under its new name in one step, replacing any file there.
  int rename(const char* from_text, const char* to_text) override {
    if (const int e = fault_for(FileCall::rename)) return fail(e);
    const std::string from(from_text);
    const std::string to(to_text);
    // The program renames only files.
    if (directories_.count(from) != 0) return fail(ENOTSUP);
    const auto found = files_.find(from);
    if (found == files_.end()) return fail(missing_error(from));
    if (directories_.count(to) != 0) return fail(EISDIR);
    if (const int e = parent_error(to)) return fail(e);
    if (from == to) return 0;
    files_[to] = found->second;
    files_.erase(from);
    return 0;
  }

  int close(int fd) override {
    const int e = fault_for(FileCall::close);
    const bool was_open = descriptors_.erase(fd) != 0;
    if (e != 0) return fail(e);
    return was_open ? 0 : fail(EBADF);
  }

  int unlink(const char* path_text) override {
    if (const int e = fault_for(FileCall::unlink)) return fail(e);
    const std::string path(path_text);
    if (directories_.count(path) != 0) return fail(EISDIR);
    if (files_.erase(path) == 0) return fail(missing_error(path));
    return 0;
  }

  int list_directory(const char* path_text, std::vector<DirectoryEntry>& entries) override {
    entries.clear();
    if (const int e = fault_for(FileCall::list_directory)) return fail(e);
    const std::string path(path_text);
    if (directories_.count(path) == 0) {
      return fail(files_.count(path) != 0 ? ENOTDIR : missing_error(path));
    }
    entries = entries_in(path);
    return 0;
  }

 private:
  static constexpr mode_t kPermissionBits = 07777;

  // The files of `directory`, all regular, then its directories; a disk
  // promises no order either.
  std::vector<DirectoryEntry> entries_in(const std::string& directory) const {
    std::vector<DirectoryEntry> found;
    for (const auto& [path, file] : files_) {
      if (parent_of(path) == directory) found.push_back({name_in(path), EntryType::regular});
    }
    for (const std::string& path : directories_) {
      if (path != "." && parent_of(path) == directory) {
        found.push_back({name_in(path), EntryType::other});
      }
    }
    return found;
  }

  int stat_path(const char* path_text, struct stat* info) const {
    const std::string path(path_text);
    *info = {};
    info->st_nlink = 1;
    if (directories_.count(path) != 0) {
      info->st_mode = S_IFDIR | 0755;
      return 0;
    }
    const auto found = files_.find(path);
    if (found == files_.end()) return fail(missing_error(path));
    info->st_mode = S_IFREG | found->second->mode;
    info->st_size = static_cast<off_t>(found->second->bytes.size());
    return 0;
  }

  struct File {
    std::string bytes;
    mode_t mode;
  };
  struct Descriptor {
    std::shared_ptr<File> file;  // null for a directory
    int flags;
    size_t offset = 0;
  };

  static std::string parent_of(const std::string& path) {
    const size_t slash = path.find_last_of('/');
    if (slash == std::string::npos) return ".";
    if (slash == 0) return "/";
    return path.substr(0, slash);
  }
  static std::string name_in(const std::string& path) {
    const size_t slash = path.find_last_of('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
  }
  // Why nothing can be made at `path`: no directory to hold it, or 0.
  int parent_error(const std::string& path) const {
    if (path.empty()) return ENOENT;
    const std::string parent = parent_of(path);
    if (directories_.count(parent) != 0) return 0;
    return files_.count(parent) != 0 ? ENOTDIR : ENOENT;
  }
  int missing_error(const std::string& path) const {
    const int e = parent_error(path);
    return e != 0 ? e : ENOENT;
  }
  File& file_at(const std::string& path) {
    const auto found = files_.find(path);
    if (found == files_.end()) throw std::logic_error("MemoryFileSystem: no file " + path);
    return *found->second;
  }

  // The lowest free descriptor above the standard three, as open gives.
  int add_descriptor(Descriptor d) {
    int fd = 3;
    while (descriptors_.count(fd) != 0) ++fd;
    descriptors_.emplace(fd, std::move(d));
    return fd;
  }
  Descriptor* descriptor(int fd) {
    const auto found = descriptors_.find(fd);
    return found == descriptors_.end() ? nullptr : &found->second;
  }
  const Descriptor* descriptor(int fd) const {
    const auto found = descriptors_.find(fd);
    return found == descriptors_.end() ? nullptr : &found->second;
  }
  std::string unique_suffix() {
    static constexpr char kLetters[] =
        "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
    std::string suffix;
    unsigned long n = ++temp_serial_ * 2654435761ul;  // spread out, so names differ early
    for (int i = 0; i < 6; ++i) {
      suffix += kLetters[n % 62];
      n /= 62;
    }
    return suffix;
  }

  // Counts the call; the errno to fail it with, or 0.
  int fault_for(FileCall call) {
    const int k = ++counts_[call];
    const auto found = faults_.find({call, k});
    return found == faults_.end() ? 0 : found->second;
  }
  static int fail(int error_number) {
    errno = error_number;
    return -1;
  }

  std::map<std::string, std::shared_ptr<File>> files_;
  std::set<std::string> directories_;
  std::map<int, Descriptor> descriptors_;
  mode_t umask_ = 022;
  unsigned long temp_serial_ = 0;

  std::map<FileCall, int> counts_;
  std::map<std::pair<FileCall, int>, int> faults_;
  size_t write_limit_ = 0;
  std::vector<std::string> temp_paths_;
};

}  // namespace football

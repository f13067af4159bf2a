/*
 * Keeps files, directories, descriptors and locks in memory and answers file calls with errno
 * values as a real system does, so that storage code can run, and be made to fail, without a disk.
 * Before it acts, a file call goes through fault_for, which counts it and may return an error
 * planted by fail_call. A name and its open descriptors share one File, so they see each other's
 * changes, and the bytes outlive the name while a descriptor holds them. Set-up calls such as put
 * are not counted, and put, chmod and make_directory throw logic_error on misuse.
 */
#include "storage/memory_file_system.h"

#include <fcntl.h>
#include <sys/file.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <functional>
#include <stdexcept>

namespace football {

const char* file_call_name(FileCall call) {
  // Without a default, a compiler that warns about switches can point out a new FileCall that has
  // no name here.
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

void MemoryFileSystem::put(const std::string& path, std::string bytes, mode_t mode) {
  if (directories_.count(path) != 0 || parent_error(path) != 0) {
    throw std::logic_error("MemoryFileSystem::put: no directory for " + path);
  }
  // A new File takes the name even if one was there, so descriptors opened earlier keep the old
  // bytes. The mode is stored without applying the umask.
  files_[path] = std::make_shared<File>(File{std::move(bytes), mode & kPermissionBits});
}

std::optional<std::string> MemoryFileSystem::contents(const std::string& path) const {
  const auto found = files_.find(path);
  if (found == files_.end()) return std::nullopt;
  return found->second->bytes;
}

std::optional<mode_t> MemoryFileSystem::permissions(const std::string& path) const {
  const auto found = files_.find(path);
  if (found == files_.end()) return std::nullopt;
  return found->second->mode;
}

void MemoryFileSystem::chmod(const std::string& path, mode_t mode) {
  // Changes the shared File, so fstat on an open descriptor sees the new mode as well.
  file_at(path).mode = mode & kPermissionBits;
}

void MemoryFileSystem::make_directory(const std::string& path) {
  // Parents must be made first: "a/b" needs "a".
  if (files_.count(path) != 0 || parent_error(path) != 0) {
    throw std::logic_error("MemoryFileSystem::make_directory: cannot make " + path);
  }
  directories_.insert(path);
}

// Descriptors still open on the file go on working, as after unlink; a name that is not there is
// ignored.
void MemoryFileSystem::remove(const std::string& path) { files_.erase(path); }

void MemoryFileSystem::clear() {
  files_.clear();
  // "." must remain, because it is the parent of names without a slash. Descriptors, locks, counts
  // and planted faults are left as they were.
  directories_ = {"."};
}

std::vector<std::string> MemoryFileSystem::names(const std::string& directory) const {
  std::vector<std::string> found;
  for (const DirectoryEntry& entry : entries_in(directory)) found.push_back(entry.name);
  // entries_in lists files before directories, so the names are sorted to give tests one order.
  std::sort(found.begin(), found.end());
  return found;
}

size_t MemoryFileSystem::open_descriptors() const { return descriptors_.size(); }

void MemoryFileSystem::set_umask(mode_t mask) { umask_ = mask & 0777; }

// k counts calls of one kind from 1, starting at the last reset and not at this call. With write,
// 2 and ENOSPC on fresh counts, the first write passes, the second fails and the third passes
// again. An error_number of 0 plants nothing, since fault_for returns 0 for no fault.
void MemoryFileSystem::fail_call(FileCall call, int k, int error_number) {
  faults_[{call, k}] = error_number;
}

// Forces short writes: with a limit of 4, a caller that loops over 10 bytes needs three calls, for
// 4, 4 and 2. Zero means no limit.
void MemoryFileSystem::limit_write_size(size_t bytes) { write_limit_ = bytes; }

int MemoryFileSystem::calls(FileCall call) const {
  const auto found = counts_.find(call);
  return found == counts_.end() ? 0 : found->second;
}

// Calls that failed are included, because fault_for counts before it looks for a fault.
int MemoryFileSystem::total_calls() const {
  int total = 0;
  for (const auto& [call, count] : counts_) total += count;
  return total;
}

const std::vector<std::string>& MemoryFileSystem::temp_paths() const { return temp_paths_; }

// Starts the counts again, so that the next call of a kind is its number 1. Files, descriptors,
// locks and the umask stay.
void MemoryFileSystem::reset() {
  counts_.clear();
  faults_.clear();
  write_limit_ = 0;
  temp_paths_.clear();
}

// Paths are compared as written, without tidying, so "a" and "./a" are two names. Directories are
// looked up first, then files, and creation comes last.
int MemoryFileSystem::open(const char* path_text, int flags, mode_t mode) {
  if (const int e = fault_for(FileCall::open)) return fail(e);
  const std::string path(path_text);
  // The access mode is a field and not a single bit: O_RDONLY is usually 0, so it has to be masked
  // out and compared.
  const bool writes = (flags & O_ACCMODE) != O_RDONLY;
  const bool exclusive = (flags & O_CREAT) != 0 && (flags & O_EXCL) != 0;
  if (directories_.count(path) != 0) {
    if (exclusive) return fail(EEXIST);
    if (writes || (flags & O_CREAT) != 0) return fail(EISDIR);
    // A null file marks the descriptor as a directory's; the path is kept for flock and fstat.
    return add_descriptor({nullptr, flags, 0, path});
  }
  const auto found = files_.find(path);
  if (found != files_.end()) {
    if (exclusive) return fail(EEXIST);
    if ((flags & O_DIRECTORY) != 0) return fail(ENOTDIR);
    // Emptied in place, so other descriptors on this file see it shrink too.
    if ((flags & O_TRUNC) != 0 && writes) found->second->bytes.clear();
    return add_descriptor({found->second, flags});
  }
  if (const int e = parent_error(path)) return fail(e);
  if ((flags & O_CREAT) == 0 || (flags & O_DIRECTORY) != 0) return fail(ENOENT);
  // The umask takes bits away: 0666 with a mask of 022 gives 0644.
  auto file = std::make_shared<File>(File{"", mode & ~umask_ & kPermissionBits});
  files_[path] = file;
  return add_descriptor({file, flags});
}

int MemoryFileSystem::make_temp(std::string& path_template) {
  if (const int e = fault_for(FileCall::make_temp)) return fail(e);
  const std::string suffix = "XXXXXX";
  if (path_template.size() < suffix.size() ||
      path_template.compare(path_template.size() - suffix.size(), suffix.size(), suffix) != 0) {
    return fail(EINVAL);
  }
  // The suffix holds no slash, so the template has the same parent as the final path.
  if (const int e = parent_error(path_template)) return fail(e);
  std::string path;
  do {
    path = path_template.substr(0, path_template.size() - suffix.size()) + unique_suffix();
  } while (files_.count(path) != 0 || directories_.count(path) != 0);
  // Mode 0600 whatever the umask, as mkstemp does; a caller that wants wider permissions must use
  // fchmod.
  auto file = std::make_shared<File>(File{"", 0600});
  files_[path] = file;
  path_template = path;
  // Stays on the list after a rename or unlink, so a test can check what became of the file.
  temp_paths_.push_back(path);
  return add_descriptor({file, O_RDWR});
}

ssize_t MemoryFileSystem::read(int fd, void* buffer, size_t size) {
  if (const int e = fault_for(FileCall::read)) return fail(e);
  Descriptor* d = descriptor(fd);
  if (!d) return fail(EBADF);
  if (!d->file) return fail(EISDIR);
  if ((d->flags & O_ACCMODE) == O_WRONLY) return fail(EBADF);
  const std::string& bytes = d->file->bytes;
  // The offset can lie past the end if the file was truncated through another descriptor, and the
  // unsigned subtraction would then wrap. With 10 bytes and offset 8, a read of 4 gets 2 and the
  // next gets 0, the end of the file.
  const size_t n = d->offset >= bytes.size() ? 0 : std::min(size, bytes.size() - d->offset);
  if (n > 0) std::memcpy(buffer, bytes.data() + d->offset, n);
  d->offset += n;
  return static_cast<ssize_t>(n);
}

ssize_t MemoryFileSystem::write(int fd, const void* buffer, size_t size) {
  if (const int e = fault_for(FileCall::write)) return fail(e);
  Descriptor* d = descriptor(fd);
  if (!d || !d->file || (d->flags & O_ACCMODE) == O_RDONLY) return fail(EBADF);
  if (write_limit_ != 0) size = std::min(size, write_limit_);
  std::string& bytes = d->file->bytes;
  // Done at each write, so data appended through another descriptor in between is not overwritten.
  if ((d->flags & O_APPEND) != 0) d->offset = bytes.size();
  // Fills a gap with zeros, as a sparse file reads: 3 bytes at offset 5 of an emptied file make 8,
  // the first five zero. After this the range to replace exists in full.
  if (bytes.size() < d->offset + size) bytes.resize(d->offset + size, '\0');
  if (size > 0) bytes.replace(d->offset, size, static_cast<const char*>(buffer), size);
  d->offset += size;
  return static_cast<ssize_t>(size);
}

// Nothing is buffered here, so beyond counting there is only the descriptor to check.
int MemoryFileSystem::fsync(int fd) {
  if (const int e = fault_for(FileCall::fsync)) return fail(e);
  return descriptor(fd) ? 0 : fail(EBADF);
}

int MemoryFileSystem::start_writeback(int fd) {
  if (const int e = fault_for(FileCall::start_writeback)) return fail(e);
  return descriptor(fd) ? 0 : fail(EBADF);
}

int MemoryFileSystem::fchmod(int fd, mode_t mode) {
  if (const int e = fault_for(FileCall::fchmod)) return fail(e);
  Descriptor* d = descriptor(fd);
  if (!d) return fail(EBADF);
  // On a directory the call succeeds without effect, since directories have no stored mode.
  if (d->file) d->file->mode = mode & kPermissionBits;
  return 0;
}

int MemoryFileSystem::stat(const char* path_text, struct stat* info) {
  if (const int e = fault_for(FileCall::stat)) return fail(e);
  return stat_path(path_text, info);
}

int MemoryFileSystem::fstat(int fd, struct stat* info) {
  if (const int e = fault_for(FileCall::fstat)) return fail(e);
  const Descriptor* d = descriptor(fd);
  if (!d) return fail(EBADF);
  *info = {};
  info->st_nlink = 1;
  if (!d->file) {
    info->st_mode = S_IFDIR | 0755;
    // A number of the directory's own, as an inode is: its path's.
    info->st_ino = static_cast<ino_t>(std::hash<std::string>{}(d->directory));
    return 0;
  }
  info->st_mode = S_IFREG | d->file->mode;
  info->st_size = static_cast<off_t>(d->file->bytes.size());
  return 0;
}

int MemoryFileSystem::lstat(const char* path, struct stat* info) {
  if (const int e = fault_for(FileCall::lstat)) return fail(e);
  return stat_path(path, info);
}

ssize_t MemoryFileSystem::readlink(const char* path_text, char*, size_t) {
  if (const int e = fault_for(FileCall::readlink)) return fail(e);
  const std::string path(path_text);
  // There are no symbolic links here, so a path that exists gives EINVAL, as readlink does for
  // anything but a link.
  return fail(files_.count(path) != 0 || directories_.count(path) != 0 ? EINVAL
                                                                       : missing_error(path));
}

int MemoryFileSystem::fchown(int fd, uid_t, gid_t) {
  if (const int e = fault_for(FileCall::fchown)) return fail(e);
  return descriptor(fd) ? 0 : fail(EBADF);
}

// Locks are tracked for directories only; on a file the call just succeeds. They belong to
// descriptors, so two opens of one directory can conflict within a process. A conflict fails at
// once even without LOCK_NB, as there is nothing to wait for.
int MemoryFileSystem::flock(int fd, int operation) {
  if (const int e = fault_for(FileCall::flock)) return fail(e);
  const Descriptor* d = descriptor(fd);
  if (!d) return fail(EBADF);
  if (d->file) return 0;
  std::map<int, bool>& holders = locks_[d->directory];
  if ((operation & LOCK_UN) != 0) {
    holders.erase(fd);
    return 0;
  }
  const bool exclusive = (operation & LOCK_EX) != 0;
  for (const auto& [holder, holds_exclusively] : holders) {
    // The caller's own entry is skipped, so a descriptor can change its lock between shared and
    // exclusive. If 3 and 4 both hold shared locks, 4 cannot go exclusive until 3 lets go.
    if (holder != fd && (exclusive || holds_exclusively)) return fail(EWOULDBLOCK);
  }
  holders[fd] = exclusive;
  return 0;
}

int MemoryFileSystem::rename(const char* from_text, const char* to_text) {
  if (const int e = fault_for(FileCall::rename)) return fail(e);
  const std::string from(from_text);
  const std::string to(to_text);
  // The program renames only files.
  if (directories_.count(from) != 0) return fail(ENOTSUP);
  const auto found = files_.find(from);
  if (found == files_.end()) return fail(missing_error(from));
  if (directories_.count(to) != 0) return fail(EISDIR);
  if (const int e = parent_error(to)) return fail(e);
  // Must return before the erase below, which would otherwise remove the file itself.
  if (from == to) return 0;
  // A file already at the target loses its name, but descriptors open on it keep its bytes.
  files_[to] = found->second;
  files_.erase(from);
  return 0;
}

int MemoryFileSystem::close(int fd) {
  const int e = fault_for(FileCall::close);
  // The descriptor goes even when a fault is planted, as on Linux, so a second close after a
  // failed one gives EBADF.
  const bool was_open = descriptors_.erase(fd) != 0;
  // Descriptor numbers are reused, so a lock left behind would pass to the next file opened under
  // this number.
  for (auto& [directory, holders] : locks_) holders.erase(fd);
  if (e != 0) return fail(e);
  return was_open ? 0 : fail(EBADF);
}

int MemoryFileSystem::unlink(const char* path_text) {
  if (const int e = fault_for(FileCall::unlink)) return fail(e);
  const std::string path(path_text);
  if (directories_.count(path) != 0) return fail(EISDIR);
  if (files_.erase(path) == 0) return fail(missing_error(path));
  return 0;
}

int MemoryFileSystem::list_directory(const char* path_text, std::vector<DirectoryEntry>& entries) {
  // Cleared before the fault check, so that a planted failure also leaves entries empty.
  entries.clear();
  if (const int e = fault_for(FileCall::list_directory)) return fail(e);
  const std::string path(path_text);
  if (directories_.count(path) == 0) {
    return fail(files_.count(path) != 0 ? ENOTDIR : missing_error(path));
  }
  entries = entries_in(path);
  return 0;
}

std::vector<DirectoryEntry> MemoryFileSystem::entries_in(const std::string& directory) const {
  std::vector<DirectoryEntry> found;
  for (const auto& [path, file] : files_) {
    if (parent_of(path) == directory) found.push_back({name_in(path), EntryType::regular});
  }
  for (const std::string& path : directories_) {
    // parent_of gives "." for "." itself, which would otherwise be listed as its own entry. Only
    // direct children match, so "a/b" is not listed in ".".
    if (path != "." && parent_of(path) == directory) {
      found.push_back({name_in(path), EntryType::other});
    }
  }
  return found;
}

// Serves both stat and lstat, which differ here only in the call they are counted as, because
// there are no links to follow.
int MemoryFileSystem::stat_path(const char* path_text, struct stat* info) const {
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

// "a/b/c" gives "a/b", "c" gives "." and "/c" gives "/".
std::string MemoryFileSystem::parent_of(const std::string& path) {
  const size_t slash = path.find_last_of('/');
  if (slash == std::string::npos) return ".";
  if (slash == 0) return "/";
  return path.substr(0, slash);
}

std::string MemoryFileSystem::name_in(const std::string& path) {
  const size_t slash = path.find_last_of('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

// Returns 0 if path's parent is a directory, else the errno to report: ENOTDIR when the parent is
// a file, ENOENT when it does not exist or the path is empty.
int MemoryFileSystem::parent_error(const std::string& path) const {
  if (path.empty()) return ENOENT;
  const std::string parent = parent_of(path);
  if (directories_.count(parent) != 0) return 0;
  return files_.count(parent) != 0 ? ENOTDIR : ENOENT;
}

// For a path already known to be absent: a fault in its parent is reported first, else plain
// ENOENT.
int MemoryFileSystem::missing_error(const std::string& path) const {
  const int e = parent_error(path);
  return e != 0 ? e : ENOENT;
}

MemoryFileSystem::File& MemoryFileSystem::file_at(const std::string& path) {
  const auto found = files_.find(path);
  if (found == files_.end()) throw std::logic_error("MemoryFileSystem: no file " + path);
  return *found->second;
}

int MemoryFileSystem::add_descriptor(Descriptor d) {
  // Numbers 0 to 2 are the standard streams. The lowest free number is taken, as POSIX does: with
  // 3 and 4 open, closing 3 makes the next one 3 again.
  int fd = 3;
  while (descriptors_.count(fd) != 0) ++fd;
  descriptors_.emplace(fd, std::move(d));
  return fd;
}

// Null for a number that is not open, which the callers turn into EBADF.
MemoryFileSystem::Descriptor* MemoryFileSystem::descriptor(int fd) {
  const auto found = descriptors_.find(fd);
  return found == descriptors_.end() ? nullptr : &found->second;
}

const MemoryFileSystem::Descriptor* MemoryFileSystem::descriptor(int fd) const {
  const auto found = descriptors_.find(fd);
  return found == descriptors_.end() ? nullptr : &found->second;
}

std::string MemoryFileSystem::unique_suffix() {
  static constexpr char kLetters[] =
      "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
  std::string suffix;
  unsigned long n = ++temp_serial_ * 2654435761ul;  // spread out, so names differ early
  for (int i = 0; i < 6; ++i) {
    // Takes base-62 digits from the lowest up; serial 1 gives "BAun3C". The names depend on the
    // serial alone, so a test run can be repeated, and make_temp tries the next one if a name is
    // taken.
    suffix += kLetters[n % 62];
    n /= 62;
  }
  return suffix;
}

int MemoryFileSystem::fault_for(FileCall call) {
  // Counted before the look-up, so the first call is number 1. A file call must come through here
  // exactly once, or the k given to fail_call would point at another call.
  const int k = ++counts_[call];
  const auto found = faults_.find({call, k});
  return found == faults_.end() ? 0 : found->second;
}

int MemoryFileSystem::fail(int error_number) {
  errno = error_number;
  return -1;
}

}  // namespace football

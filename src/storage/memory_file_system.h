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

#include <sys/stat.h>
#include <sys/types.h>

#include <cstddef>
#include <map>
#include <memory>
#include <optional>
#include <set>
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
    FileCall::open,           FileCall::make_temp, FileCall::read,  FileCall::write,
    FileCall::fsync,          FileCall::fchmod,    FileCall::stat,  FileCall::rename,
    FileCall::close,          FileCall::unlink,    FileCall::fstat, FileCall::lstat,
    FileCall::readlink,       FileCall::fchown,    FileCall::flock, FileCall::list_directory,
    FileCall::start_writeback};

// The call's name, as in "open" or "list_directory".
const char* file_call_name(FileCall call);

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
  void put(const std::string& path, std::string bytes, mode_t mode = 0644);
  // The bytes of a file, or nothing when there is no file of that name.
  std::optional<std::string> contents(const std::string& path) const;
  // A file's permission bits, or nothing when there is no such file.
  std::optional<mode_t> permissions(const std::string& path) const;
  // Sets a file's permission bits; the file must exist.
  void chmod(const std::string& path, mode_t mode);
  // Makes a directory where no file is; its own directory must exist.
  void make_directory(const std::string& path);
  // Removes a file, if there is one.
  void remove(const std::string& path);
  // Removes every file and directory; open descriptors keep their files.
  void clear();
  // The names of the files and directories in `directory`, sorted.
  std::vector<std::string> names(const std::string& directory = ".") const;
  // Descriptors opened and not yet closed.
  size_t open_descriptors() const;
  // Applied to the mode of open's O_CREAT, as the process umask is.
  void set_umask(mode_t mask);

  // ---- Faults and counts.

  // The k-th call of `call` (counted from 1 since construction or reset())
  // fails with `error_number` and changes nothing, except close, which
  // releases the descriptor first as a failing close does on Linux. Several
  // faults may be set at once.
  void fail_call(FileCall call, int k, int error_number);
  // Every write takes at most this many bytes, so callers see short writes.
  // 0 means no limit.
  void limit_write_size(size_t bytes);
  // How many calls of `call`, and of any kind, were made since construction
  // or reset(), the failed ones included.
  int calls(FileCall call) const;
  int total_calls() const;
  // The paths make_temp created, in order.
  const std::vector<std::string>& temp_paths() const;
  // Forgets the counts, the faults, the write limit and the temporary paths;
  // the files stay.
  void reset();

  // ---- FileOps.

  int open(const char* path_text, int flags, mode_t mode) override;

  // As mkstemp: the six X at the end become a name no file has, created
  // empty with mode 0600 and open for reading and writing.
  int make_temp(std::string& path_template) override;
  ssize_t read(int fd, void* buffer, size_t size) override;
  ssize_t write(int fd, const void* buffer, size_t size) override;
  int fsync(int fd) override;

  // Memory has nothing to write out: only the descriptor is checked.
  int start_writeback(int fd) override;
  int fchmod(int fd, mode_t mode) override;
  int stat(const char* path_text, struct stat* info) override;
  int fstat(int fd, struct stat* info) override;

  // There are no symbolic links here: lstat is stat, and readlink finds no
  // link to read.
  int lstat(const char* path, struct stat* info) override;
  ssize_t readlink(const char* path_text, char*, size_t) override;
  // Owners are not kept: every file is the process's own.
  int fchown(int fd, uid_t, gid_t) override;
  // As on a disk, a lock belongs to the descriptor that took it, and two
  // descriptors' locks on a directory conflict as two processes' would
  // (every lock on a file is granted: the program locks directories only).
  // A lock that would wait fails at once with EWOULDBLOCK, LOCK_NB or not:
  // nothing else could release it meanwhile. Closing releases it.
  int flock(int fd, int operation) override;

  // Puts the file under its new name in one step, replacing any file there.
  int rename(const char* from_text, const char* to_text) override;
  int close(int fd) override;
  int unlink(const char* path_text) override;
  int list_directory(const char* path_text, std::vector<DirectoryEntry>& entries) override;

 private:
  static constexpr mode_t kPermissionBits = 07777;

  // The files of `directory`, all regular, then its directories; a disk
  // promises no order either.
  std::vector<DirectoryEntry> entries_in(const std::string& directory) const;

  int stat_path(const char* path_text, struct stat* info) const;

  struct File {
    std::string bytes;
    mode_t mode;
  };
  struct Descriptor {
    std::shared_ptr<File> file;  // null for a directory
    int flags;
    size_t offset = 0;
    std::string directory = {};  // the path of a directory's descriptor
  };

  static std::string parent_of(const std::string& path);
  static std::string name_in(const std::string& path);
  // Why nothing can be made at `path`: no directory to hold it, or 0.
  int parent_error(const std::string& path) const;
  int missing_error(const std::string& path) const;
  File& file_at(const std::string& path);

  // The lowest free descriptor above the standard three, as open gives.
  int add_descriptor(Descriptor d);
  Descriptor* descriptor(int fd);
  const Descriptor* descriptor(int fd) const;
  std::string unique_suffix();

  // Counts the call; the errno to fail it with, or 0.
  int fault_for(FileCall call);
  static int fail(int error_number);

  std::map<std::string, std::shared_ptr<File>> files_;
  std::set<std::string> directories_;
  std::map<int, Descriptor> descriptors_;
  // The flocks on each directory: the descriptors that hold one, and
  // whether exclusively.
  std::map<std::string, std::map<int, bool>> locks_;
  mode_t umask_ = 022;
  unsigned long temp_serial_ = 0;

  std::map<FileCall, int> counts_;
  std::map<std::pair<FileCall, int>, int> faults_;
  size_t write_limit_ = 0;
  std::vector<std::string> temp_paths_;
};

}  // namespace football

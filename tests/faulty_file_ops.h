#pragma once
// A FileOps for tests: forwards every call to the real file system, counts
// the calls of each operation, and fails chosen calls with a chosen errno.

#include <cerrno>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "storage/file_ops.h"

namespace football {

enum class FileCall { open, make_temp, read, write, fsync, fchmod, stat, rename, close, unlink };

inline constexpr FileCall kAllFileCalls[] = {
    FileCall::open,   FileCall::make_temp, FileCall::read,   FileCall::write, FileCall::fsync,
    FileCall::fchmod, FileCall::stat,      FileCall::rename, FileCall::close, FileCall::unlink};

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
  }
  return "?";
}

class FaultyFileOps : public FileOps {
 public:
  // The k-th call of `call` (counted from 1 since construction or reset())
  // fails with `error_number`. A failing call does not reach the system,
  // except close, which releases the descriptor first as a real failing close
  // does on Linux. Several faults may be set at once.
  void fail_call(FileCall call, int k, int error_number) { faults_[{call, k}] = error_number; }

  // Every write passes at most this many bytes on, so callers see short
  // writes. 0 means no limit.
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
  // Paths that make_temp created, in order.
  const std::vector<std::string>& temp_paths() const { return temp_paths_; }

  // Forgets the counts, the faults, the write limit and the temporary paths.
  void reset() {
    counts_.clear();
    faults_.clear();
    write_limit_ = 0;
    temp_paths_.clear();
  }

  int open(const char* path, int flags, mode_t mode) override {
    if (injected(FileCall::open)) return -1;
    return real().open(path, flags, mode);
  }
  int make_temp(std::string& path_template) override {
    if (injected(FileCall::make_temp)) return -1;
    const int fd = real().make_temp(path_template);
    if (fd >= 0) temp_paths_.push_back(path_template);
    return fd;
  }
  ssize_t read(int fd, void* buffer, size_t size) override {
    if (injected(FileCall::read)) return -1;
    return real().read(fd, buffer, size);
  }
  ssize_t write(int fd, const void* buffer, size_t size) override {
    if (injected(FileCall::write)) return -1;
    if (write_limit_ != 0 && size > write_limit_) size = write_limit_;
    return real().write(fd, buffer, size);
  }
  int fsync(int fd) override {
    if (injected(FileCall::fsync)) return -1;
    return real().fsync(fd);
  }
  int fchmod(int fd, mode_t mode) override {
    if (injected(FileCall::fchmod)) return -1;
    return real().fchmod(fd, mode);
  }
  int stat(const char* path, struct stat* info) override {
    if (injected(FileCall::stat)) return -1;
    return real().stat(path, info);
  }
  int rename(const char* from, const char* to) override {
    if (injected(FileCall::rename)) return -1;
    return real().rename(from, to);
  }
  int close(int fd) override {
    const int error_number = fault_for(FileCall::close);
    const int result = real().close(fd);
    if (error_number != 0) {
      errno = error_number;
      return -1;
    }
    return result;
  }
  int unlink(const char* path) override {
    if (injected(FileCall::unlink)) return -1;
    return real().unlink(path);
  }

 private:
  static FileOps& real() { return system_file_ops(); }

  // Counts the call; the errno to fail it with, or 0.
  int fault_for(FileCall call) {
    const int k = ++counts_[call];
    const auto found = faults_.find({call, k});
    return found == faults_.end() ? 0 : found->second;
  }
  bool injected(FileCall call) {
    const int error_number = fault_for(call);
    if (error_number == 0) return false;
    errno = error_number;
    return true;
  }

  std::map<FileCall, int> counts_;
  std::map<std::pair<FileCall, int>, int> faults_;
  size_t write_limit_ = 0;
  std::vector<std::string> temp_paths_;
};

}  // namespace football

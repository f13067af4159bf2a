#pragma once
// Fuzz target: the cumulative statistics file reader, fed the input as the
// file's bytes from memory.

#include <fcntl.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <utility>

#include "console/memory_device.h"
#include "console/run_end.h"
#include "flow/season_state.h"
#include "storage/file_ops.h"
#include "storage/statistics_file.h"

namespace football {

// One read-only file held in memory; every other call fails.
class OneFileInMemory final : public FileOps {
 public:
  OneFileInMemory(std::string name, std::string bytes)
      : name_(std::move(name)), bytes_(std::move(bytes)) {}

  int open(const char* path, int flags, mode_t) override {
    if (name_ != path) return fail(ENOENT);
    if ((flags & O_ACCMODE) != O_RDONLY) return fail(EROFS);
    at_ = 0;
    return kFd;
  }
  ssize_t read(int fd, void* buffer, size_t size) override {
    if (fd != kFd) return fail(EBADF);
    const size_t n = std::min(size, bytes_.size() - at_);
    std::memcpy(buffer, bytes_.data() + at_, n);
    at_ += n;
    return static_cast<ssize_t>(n);
  }
  int close(int fd) override { return fd == kFd ? 0 : fail(EBADF); }
  int make_temp(std::string&) override { return fail(EROFS); }
  ssize_t write(int, const void*, size_t) override { return fail(EROFS); }
  int fsync(int) override { return fail(EROFS); }
  int fchmod(int, mode_t) override { return fail(EROFS); }
  int stat(const char*, struct stat*) override { return fail(EROFS); }
  int rename(const char*, const char*) override { return fail(EROFS); }
  int unlink(const char*) override { return fail(EROFS); }

 private:
  static constexpr int kFd = 3;
  static int fail(int error_number) {
    errno = error_number;
    return -1;
  }
  std::string name_;
  std::string bytes_;
  size_t at_ = 0;
};

inline bool tables_finite(const SeasonState& s) {
  for (const StatTable* table : {&s.points_table, &s.record_table, &s.spread_table}) {
    for (const auto& row : *table) {
      for (const float v : row) {
        if (!std::isfinite(v)) return false;
      }
    }
  }
  return true;
}

// False when a property of the reader does not hold.
inline bool check_statistics_file(const uint8_t* data, size_t size) {
  SeasonState s;
  s.cumulative_file_name = "CMLT1985.DAT";
  OneFileInMemory files(s.cumulative_file_name,
                        std::string(reinterpret_cast<const char*>(data), size));
  MemoryConsole m;
  try {
    load_cumulative_statistics(s, m.console, files);
  } catch (const RunEnd& end) {
    // A file that cannot be read ends the run with its message, and leaves
    // the tables as they were.
    const std::string& screen = m.device.transcript();
    const bool known = screen.rfind("Input past end at address ", 0) == 0 ||
                       screen.rfind("Bad number in CMLT1985.DAT at address ", 0) == 0;
    return end.status == kExitFatal && known && s.points_table == StatTable{} &&
           s.record_table == StatTable{} && s.spread_table == StatTable{};
  }
  return tables_finite(s);
}

}  // namespace football

#pragma once
// The file system calls a data file's replace is made of, shared by the
// single-file replace and the season's save: the calls retried after a
// signal interrupted them, the directory sync, the mode of a new file, and
// the program's message for a call that failed.

#include <sys/types.h>

#include <string>
#include <string_view>

#include "console/source_line.h"
#include "console/status.h"
#include "storage/atomic_file.h"
#include "storage/file_ops.h"

namespace football {

constexpr mode_t kPermissionBits = 07777;

// What an ordinary create would give a new file: 0666 less the umask.
mode_t new_file_mode();

int open_retrying(FileOps& files, const char* path, int flags, mode_t mode);
int fsync_retrying(FileOps& files, int fd);
// A close interrupted by a signal has still released the descriptor, and the
// data was synced before, so only other errors count.
bool close_failed(FileOps& files, int fd);
// Every byte, through FileOps.
bool write_contents(FileOps& files, int fd, std::string_view bytes);

std::string directory_of(const std::string& path);
std::string base_name(const std::string& path);

// Makes renames and removals in the directory of `path` durable. Whatever
// was renamed is in place already, so a directory that cannot be synced is
// no failure.
void sync_directory(FileOps& files, const std::string& path);

// The program's message for a system error met during `step`.
Status failure(int error_number, FileStep step, SourceLine where = SourceLine::here());

// "<name> is too large for a season (over N KiB)", error number EFBIG.
Status too_large(const std::string& path, long most_bytes = kMostDataFileBytes);

}  // namespace football

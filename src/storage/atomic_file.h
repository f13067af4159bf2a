#pragma once
// Whole-file transfers for the data files. This is the only code that touches
// a file, and it does so only through FileOps. A failure comes back as a
// Status with the program's message for it ("Disk full", "Too many files",
// ...).

#include <string>
#include <string_view>

#include "console/status.h"
#include "storage/file_ops.h"

namespace football {

// What the program was doing when the system refused, which decides the
// message of an error that has no message of its own.
enum class FileStep {
  read,    // opening or reading an existing file
  create,  // creating a file
  write,   // writing, syncing, closing, renaming
};

// The message for a system error number met during `step`.
std::string file_error_message(int error_number, FileStep step);

// The most a data file may hold. A season's files are a few KiB (16 ratings
// records in 128-byte blocks, 168 short lines of statistics); anything far
// beyond is not one of them, and is refused without being read.
constexpr long kMostDataFileBytes = 64 * 1024;

// All bytes of the file into `bytes`. A file that does not exist sets
// `absent` and leaves `bytes` empty; that is not an error by itself. Only a
// regular file of at most `most_bytes` is read, and the reading stops there,
// or a pipe handed to the command by a descriptor's name ("/dev/fd/3",
// "/dev/stdin"), read to its end within the same bound; anything else fails
// with "<path> is not a regular file (a directory)" or "<name> is too large
// for a season" (error number EFBIG). A system error has the program's
// message, and the path and the system's words as its cause.
Status read_whole_file(FileOps& files, const std::string& path, std::string& bytes, bool& absent,
                       long most_bytes = kMostDataFileBytes);

// Replaces the file (or creates it) so that afterwards it holds exactly
// `contents`, and so that at no moment, whatever fails, a reader finds
// anything but the complete old or the complete new file. The new contents go
// to a fresh temporary file "<path>.tmp.XXXXXX" in the same directory, which
// is synced, given the old file's permissions and renamed over the old file;
// the directory is synced afterwards when possible. On failure the temporary
// file is removed and the old file is untouched.
Status replace_file(FileOps& files, const std::string& path, std::string_view contents);

}  // namespace football

#pragma once
// The season's files as one: a lock that keeps a second run out, a check that
// each file can be saved without breaking what it is, and a save of several
// files that leaves them all old or all new whatever fails or wherever the
// process dies. doc/file-formats.md writes the commit protocol down.

#include <sys/stat.h>

#include <string>
#include <vector>

#include "console/status.h"

namespace football {

class FileOps;

// One run at a time in a directory: an exclusive flock on the directory
// itself, so nothing is left behind and the lock dies with the process.
class DirectoryLock {
 public:
  DirectoryLock() = default;
  DirectoryLock(const DirectoryLock&) = delete;
  DirectoryLock& operator=(const DirectoryLock&) = delete;
  ~DirectoryLock();

  // Fails at once with "Files in use by another run" when another process
  // holds the lock.
  Status acquire(FileOps& files, const std::string& directory);

  // The descriptor of the locked directory, when `directory` names it as
  // acquire was given it; -1 otherwise. A save syncs the directory through
  // it rather than opening the directory again for each sync.
  int descriptor_of(const std::string& directory) const {
    return fd_ >= 0 && directory == directory_ ? fd_ : -1;
  }

 private:
  FileOps* files_ = nullptr;
  int fd_ = -1;
  std::string directory_;
};

// The file a path names once symbolic links are followed: a save replaces
// the link's target, so the link stays a link. A path that names nothing
// yet is its own target.
Status resolve_links(FileOps& files, const std::string& path, std::string& target);
// The same, and the status of the file the path leads to in `info`: what
// lstat said of the target, which is not a link, or st_mode 0 when nothing
// is there. What follows needs no second look.
Status resolve_links(FileOps& files, const std::string& path, std::string& target,
                     struct stat& info);

// Whether the file at `path` (absent is fine) can be saved in place of itself:
// a regular file with no other hard link, writable, and with an owner and
// group this process can give the new file. A failure says which, naming
// the file.
Status check_savable(FileOps& files, const std::string& path);

struct FileChange {
  std::string path;
  std::string bytes;
};

// Replaces every file with its new bytes, all or none: a journal an earlier
// save left is settled first, then every new file is written beside its
// target and synced, then the journal records the commit (each file's size
// and checksum, under a number of this save's own), then the files are
// renamed into place and the journal removed. A failure before the commit
// leaves every file old and no temporary file; a failure or a kill after it
// is completed by recover_save. Every sync is checked, and a failing one,
// or a journal that cannot be removed, fails the save.
// A directory that `lock` holds is synced through the lock's descriptor.
Status save_files(FileOps& files, const std::string& journal,
                  const std::vector<FileChange>& changes, const DirectoryLock* lock = nullptr);

// Before a run reads anything: completes a save whose journal is whole, as
// far as the journal proves each file, or removes what a save cut short
// before its commit left behind (a torn journal, the temporary files of
// `paths`). A whole journal may name only the files `paths` lead to and
// their temporary files; one that names anything else is refused and
// nothing is touched. A file the journal cannot prove (its temporary file
// missing or changed, its target not holding the saved bytes) stops the
// recovery, naming it, with the journal kept.
Status recover_save(FileOps& files, const std::string& journal,
                    const std::vector<std::string>& paths);

// The temporary file a save writes for `target` before renaming it.
std::string temporary_path(const std::string& target);

}  // namespace football

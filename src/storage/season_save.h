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

enum class LockMode { exclusive, shared };

// One run at a time over the season's files: a flock on the directory the
// run started in and on the directory of every file it saves (links
// followed, as a save follows them to place its temporary files), so a file
// shared by a link between two seasons is one run's at a time. Nothing is
// left behind and the locks die with the process. A reader takes them
// shared: readers go together, and no run saves meanwhile.
class DirectoryLock {
 public:
  DirectoryLock() = default;
  DirectoryLock(const DirectoryLock&) = delete;
  DirectoryLock& operator=(const DirectoryLock&) = delete;
  ~DirectoryLock();

  // Locks `directory` and the directory each of `paths` leads to, each
  // directory once and in the order of its device and inode, so two runs
  // that need the same directories cannot each hold what the other waits
  // for. A directory not there yet holds nothing to lock. Fails at once
  // with "Files in use by another run" when another process holds one of
  // the locks, and then holds none.
  Status acquire(FileOps& files, const std::string& directory,
                 const std::vector<std::string>& paths = {}, LockMode mode = LockMode::exclusive);

  // The descriptor of a locked directory, when `directory` names it as
  // acquire was given it or found it; -1 otherwise. A save syncs the
  // directory through it rather than opening the directory again for each
  // sync.
  int descriptor_of(const std::string& directory) const;

  // Whether the lock is held exclusively on `directory`, named as for
  // descriptor_of: only then may a temporary file in it be taken for a
  // leftover, since no live run can own it.
  bool holds(const std::string& directory) const;

 private:
  struct Held {
    dev_t device;
    ino_t inode;
    int fd;
    std::vector<std::string> names;
  };
  void release();

  FileOps* files_ = nullptr;
  LockMode mode_ = LockMode::exclusive;
  std::vector<Held> held_;
};

// The failure of a run that finds the season's files locked by another.
bool in_use_by_another_run(const Status& status);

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

// A file's new bytes, or, with `remove`, that the file goes (its bytes are
// then unused): a save can put back a set of files of which some were absent.
struct FileChange {
  std::string path;
  std::string bytes;
  bool remove = false;
};

// Replaces every file with its new bytes, all or none: a journal an earlier
// save left is settled first, then every new file is written beside its
// target and synced, then the journal records the commit (each file's size
// and checksum, under a number of this save's own), then the files are
// renamed into place, the files to remove removed, and the journal removed.
// A failure before the commit
// leaves every file old and no temporary file; a failure or a kill after it
// is completed by recover_save. Every sync is checked, and a failing one,
// or a journal that cannot be removed, fails the save.
// A directory that `lock` holds is synced through the lock's descriptor.
// A temporary file already there is another save's: it is replaced only in
// a directory `lock` holds (or when no lock is given, for a caller that
// holds the season by other means); elsewhere the save fails, as in use by
// another run, and leaves it alone.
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
// With `lock`, a temporary file is removed only in a directory the lock
// holds: one elsewhere may be a live run's.
Status recover_save(FileOps& files, const std::string& journal,
                    const std::vector<std::string>& paths, const DirectoryLock* lock = nullptr);

// The temporary file a save writes for `target` before renaming it.
std::string temporary_path(const std::string& target);

}  // namespace football

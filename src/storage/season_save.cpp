#include "storage/season_save.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <map>
#include <optional>
#include <string_view>

#include "text/ascii_case.h"
#include "storage/atomic_file.h"
#include "storage/file_calls.h"
#include "storage/file_ops.h"

namespace football {

namespace {

// Following more links than this is a loop.
constexpr int kMostLinks = 40;

constexpr std::string_view kJournalHeader = "football save\n";

// FNV-1a: enough to tell a whole journal from a torn one.
std::uint32_t checksum(std::string_view bytes) {
  std::uint32_t hash = 2166136261u;
  for (const char c : bytes) {
    hash ^= static_cast<unsigned char>(c);
    hash *= 16777619u;
  }
  return hash;
}

struct Rename {
  std::string temp;
  std::string target;
};

// The journal: its header, a line "<temporary>\t<target>" for each rename,
// and the end line "end <count> <checksum of all before it, 8 hex digits>".
std::string journal_text(const std::vector<Rename>& renames) {
  std::string text(kJournalHeader);
  for (const Rename& r : renames) text += r.temp + '\t' + r.target + '\n';
  char end[32];
  std::snprintf(end, sizeof end, "end %zu %08x\n", renames.size(),
                static_cast<unsigned>(checksum(text)));
  return text + end;
}

// The renames of a whole journal; false for a torn or foreign one.
bool parse_journal(std::string_view text, std::vector<Rename>& renames) {
  renames.clear();
  if (text.substr(0, kJournalHeader.size()) != kJournalHeader || text.empty() ||
      text.back() != '\n') {
    return false;
  }
  const size_t end_line = text.rfind("\nend ", text.size() - 1);
  if (end_line == std::string_view::npos) return false;
  const std::string_view body = text.substr(0, end_line + 1);
  const std::string end(text.substr(end_line + 1));
  size_t count = 0;
  unsigned sum = 0;
  char tail = 0;
  if (std::sscanf(end.c_str(), "end %zu %8x%c", &count, &sum, &tail) != 3 || tail != '\n' ||
      sum != checksum(body)) {
    return false;
  }
  size_t at = kJournalHeader.size();
  while (at < body.size()) {
    const size_t line_end = body.find('\n', at);
    const std::string_view line = body.substr(at, line_end - at);
    const size_t tab = line.find('\t');
    if (tab == std::string_view::npos) return false;
    renames.push_back({std::string(line.substr(0, tab)), std::string(line.substr(tab + 1))});
    at = line_end + 1;
  }
  return renames.size() == count;
}

// Syncs the directory `path` is in: through the descriptor `lock` holds
// when it is that directory, else through one opened for the sync. On a
// disk, a directory opened and closed again for each of a save's syncs costs
// more than the syncs' own work.
void sync_directory_of(FileOps& files, const std::string& path, const DirectoryLock* lock) {
  if (lock != nullptr) {
    if (const int fd = lock->descriptor_of(directory_of(path)); fd >= 0) {
      fsync_retrying(files, fd);
      return;
    }
  }
  sync_directory(files, path);
}

void remove_if_there(FileOps& files, const std::string& path, const DirectoryLock* lock = nullptr) {
  if (files.unlink(path.c_str()) == 0) sync_directory_of(files, path, lock);
}

// Each directory of `paths` synced once: a season's files, their temporary
// files and the journal share one directory, and one sync makes every entry
// made in it durable.
void sync_directories(FileOps& files, const std::vector<const std::string*>& paths,
                      const DirectoryLock* lock) {
  std::vector<std::string> synced;
  for (const std::string* path : paths) {
    std::string directory = directory_of(*path);
    if (std::find(synced.begin(), synced.end(), directory) != synced.end()) continue;
    sync_directory_of(files, *path, lock);
    synced.push_back(std::move(directory));
  }
}

// The renames of a committed save, each done unless it was done already:
// a temporary file that is not there any more was renamed before (it sits
// in its target's directory, so a missing directory is no other case).
Status complete_renames(FileOps& files, const std::vector<Rename>& renames,
                        const DirectoryLock* lock = nullptr) {
  for (const Rename& r : renames) {
    if (files.rename(r.temp.c_str(), r.target.c_str()) != 0 && errno != ENOENT) {
      return failure(errno, FileStep::write);
    }
  }
  std::vector<const std::string*> targets;
  for (const Rename& r : renames) targets.push_back(&r.target);
  sync_directories(files, targets, lock);
  return {};
}

// Writes the new bytes of a file beside its target, with the target's
// permissions, owner and group (a new file's for a new target), and asks the
// system to start writing them out; `old_file` is the target's status,
// st_mode 0 when there is none. The file is synced with the others of its
// save (sync_written).
Status write_temporary(FileOps& files, const std::string& temp, const struct stat& old_file,
                       std::string_view bytes, int& fd) {
  const bool exists = old_file.st_mode != 0;
  const mode_t mode = exists ? old_file.st_mode & kPermissionBits : new_file_mode();
  constexpr int kCreate = O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC;
  fd = open_retrying(files, temp.c_str(), kCreate, mode);
  if (fd < 0 && errno == EEXIST) {
    files.unlink(temp.c_str());  // a leftover of a save that died before its commit
    fd = open_retrying(files, temp.c_str(), kCreate, mode);
  }
  if (fd < 0) return failure(errno, FileStep::create);
  const bool other_owner =
      exists && (old_file.st_uid != ::geteuid() || old_file.st_gid != ::getegid());
  // The mode and owner are set before the data is written, so the sync
  // covers them. Created with the mode, the file has it unless the umask
  // took bits away (or a new owner takes the set-id bits): a change of the
  // mode costs a disk's file system a change of the inode in its journal,
  // a look at it costs nothing of the kind.
  struct stat made {};
  const bool mode_as_made =
      !other_owner && files.fstat(fd, &made) == 0 && (made.st_mode & kPermissionBits) == mode;
  const bool written = (!other_owner || files.fchown(fd, old_file.st_uid, old_file.st_gid) == 0) &&
                       (mode_as_made || files.fchmod(fd, mode) == 0) &&
                       write_contents(files, fd, bytes);
  if (!written) {
    const int error_number = errno;
    files.close(fd);
    fd = -1;
    files.unlink(temp.c_str());
    return failure(error_number, FileStep::write);
  }
  // Only a hint, whose failure changes nothing: the sync still waits for
  // every byte. Started for each file before the first one is synced, the
  // writes of the whole save go to the disk together, and a disk's file
  // system commits them with the first sync instead of once for each file.
  (void)files.start_writeback(fd);
  return {};
}

// Syncs and closes a file whose bytes were written (`written` false when the
// writing failed, and errno tells why): the first step that fails is the
// failure.
Status sync_and_close(FileOps& files, int fd, bool written) {
  const bool synced = written && fsync_retrying(files, fd) == 0;
  const int error_number = errno;
  if (close_failed(files, fd) || !synced) {
    return failure(synced ? errno : error_number, FileStep::write);
  }
  return {};
}

// Syncs and closes each written file, in order. The first that fails stops
// the syncs; every descriptor is closed all the same, and set to -1.
Status sync_written(FileOps& files, std::vector<int>& descriptors) {
  Status synced;
  for (int& fd : descriptors) {
    if (synced.ok()) {
      synced = sync_and_close(files, fd, true);
    } else {
      files.close(fd);
    }
    fd = -1;
  }
  return synced;
}

using Listings = std::map<std::string, std::optional<std::vector<DirectoryEntry>>>;

// The entries of the directory `path` is in, listed at its first path and
// kept for the others; null when it cannot be listed.
const std::vector<DirectoryEntry>* listing_of(FileOps& files, Listings& listings,
                                              const std::string& path) {
  auto [at, first] = listings.try_emplace(directory_of(path));
  if (first) {
    std::vector<DirectoryEntry> entries;
    if (files.list_directory(at->first.c_str(), entries) == 0) at->second = std::move(entries);
  }
  return at->second ? &*at->second : nullptr;
}

const DirectoryEntry* entry_named(const std::vector<DirectoryEntry>& entries,
                                  std::string_view name) {
  const auto found = std::find_if(entries.begin(), entries.end(),
                                  [&](const DirectoryEntry& e) { return e.name == name; });
  return found == entries.end() ? nullptr : &*found;
}

// Whether the listing of a directory shows that `name` is not there: no entry
// has it, in any case, which a file system that ignores case takes for it.
bool listed_as_absent(const std::vector<DirectoryEntry>& entries, std::string_view name) {
  return !name.empty() &&
         std::none_of(entries.begin(), entries.end(),
                      [&](const DirectoryEntry& e) { return same_ignoring_case(e.name, name); });
}

// Whether the listing of a path's directory shows that the path is no link,
// so that its temporary file can only be beside it: the path is a regular
// file, or not there at all. Not there is sure only when no entry has its
// name in another case, which a file system that ignores case takes for it.
bool listed_as_no_link(const std::vector<DirectoryEntry>& entries, std::string_view name) {
  if (name.empty()) return false;
  if (const DirectoryEntry* entry = entry_named(entries, name)) {
    return entry->type == EntryType::regular;
  }
  return listed_as_absent(entries, name);
}

// Removes the temporary file a save cut short may have left for `path`.
// When the listing of its directory settles it, no lookup is made: a run
// starts here every week, and there is nearly always nothing to remove.
// Otherwise the path is followed through its links as a save follows it.
Status remove_temporary_file(FileOps& files, const std::string& path,
                             const std::vector<DirectoryEntry>* listed) {
  if (listed && listed_as_no_link(*listed, base_name(path))) {
    const std::string temp = temporary_path(path);
    if (entry_named(*listed, base_name(temp))) remove_if_there(files, temp);
    return {};
  }
  std::string target;
  if (Status resolved = resolve_links(files, path, target); !resolved.ok()) return resolved;
  remove_if_there(files, temporary_path(target));
  return {};
}

bool in_supplementary_groups(gid_t group) {
  const int count = ::getgroups(0, nullptr);
  if (count <= 0) return false;
  std::vector<gid_t> groups(static_cast<size_t>(count));
  const int got = ::getgroups(count, groups.data());
  for (int i = 0; i < got; ++i) {
    if (groups[static_cast<size_t>(i)] == group) return true;
  }
  return false;
}

}  // namespace

DirectoryLock::~DirectoryLock() {
  if (fd_ >= 0) files_->close(fd_);
}

Status DirectoryLock::acquire(FileOps& files, const std::string& directory) {
  const int fd = open_retrying(files, directory.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC, 0);
  if (fd < 0) return failure(errno, FileStep::read);
  if (files.flock(fd, LOCK_EX | LOCK_NB) != 0) {
    const int error_number = errno;
    files.close(fd);
    if (error_number == EWOULDBLOCK) return Status::failure("Files in use by another run");
    return failure(error_number, FileStep::read);
  }
  files_ = &files;
  fd_ = fd;
  directory_ = directory;
  return {};
}

Status resolve_links(FileOps& files, const std::string& path, std::string& target) {
  struct stat info {};
  return resolve_links(files, path, target, info);
}

Status resolve_links(FileOps& files, const std::string& path, std::string& target,
                     struct stat& info) {
  target = path;
  for (int hop = 0; hop < kMostLinks; ++hop) {
    info = {};
    if (files.lstat(target.c_str(), &info) != 0) {
      info.st_mode = 0;
      if (errno == ENOENT) return {};
      return failure(errno, FileStep::read);
    }
    if (!S_ISLNK(info.st_mode)) return {};
    char buffer[4096];
    const ssize_t length = files.readlink(target.c_str(), buffer, sizeof buffer);
    if (length < 0) return failure(errno, FileStep::read);
    if (static_cast<size_t>(length) == sizeof buffer) return failure(ENAMETOOLONG, FileStep::read);
    const std::string link(buffer, static_cast<size_t>(length));
    target = link.front() == '/' || target.find('/') == std::string::npos
                 ? link
                 : directory_of(target) + "/" + link;
  }
  return failure(ELOOP, FileStep::read);
}

Status check_savable(FileOps& files, const std::string& path) {
  std::string target;
  struct stat info {};
  if (Status resolved = resolve_links(files, path, target, info); !resolved.ok()) return resolved;
  if (info.st_mode == 0) return {};  // a file saved for the first time
  const std::string name = base_name(path);
  if (!S_ISREG(info.st_mode)) return Status::failure(name + " is not a regular file");
  if (info.st_size > kMostDataFileBytes) return too_large(path);
  // A save puts a new file in the old one's place; other names of the old
  // file would keep the old contents.
  if (info.st_nlink > 1) return Status::failure(name + " has other hard links");
  // Only root may give a new file to another owner, or to a group it is not
  // in; anyone else would take the file over without a word.
  const bool root = ::geteuid() == 0;
  if (!root) {
    if (info.st_uid != ::geteuid()) return Status::failure(name + " belongs to another user");
    if (info.st_gid != ::getegid() && !in_supplementary_groups(info.st_gid)) {
      return Status::failure(name + " belongs to a group of another user");
    }
  }
  // A file its owner made read-only stays so: root, who could write it
  // anyway, is held to it as long as no one may write it.
  if ((info.st_mode & (root ? 0222 : S_IWUSR)) == 0) return Status::failure(name + " is read-only");
  return {};
}

std::string temporary_path(const std::string& target) { return target + ".tmp.save"; }

Status save_files(FileOps& files, const std::string& journal,
                  const std::vector<FileChange>& changes, const DirectoryLock* lock) {
  std::vector<Rename> renames;
  std::vector<int> descriptors;  // of the temporary files, until they are synced
  const auto abandon = [&](Status why) {
    for (const int fd : descriptors) {
      if (fd >= 0) files.close(fd);
    }
    for (const Rename& r : renames) files.unlink(r.temp.c_str());
    return why;
  };
  // Every file is written before the first is synced: one batch.
  for (const FileChange& change : changes) {
    std::string target;
    struct stat old_file {};
    if (Status resolved = resolve_links(files, change.path, target, old_file); !resolved.ok()) {
      return abandon(resolved);
    }
    std::string temp = temporary_path(target);
    int fd = -1;
    if (Status written = write_temporary(files, temp, old_file, change.bytes, fd); !written.ok()) {
      return abandon(written);
    }
    renames.push_back({std::move(temp), std::move(target)});
    descriptors.push_back(fd);
  }
  if (Status synced = sync_written(files, descriptors); !synced.ok()) return abandon(synced);

  // The commit: once the journal is whole on disk, the save happens, now or
  // at the next start.
  const std::string record = journal_text(renames);
  // Created as any new file is: open applies the umask itself.
  const int fd =
      open_retrying(files, journal.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
  if (fd < 0) return abandon(failure(errno, FileStep::create));
  if (Status closed = sync_and_close(files, fd, write_contents(files, fd, record)); !closed.ok()) {
    files.unlink(journal.c_str());
    return abandon(closed);
  }
  std::vector<const std::string*> entries{&journal};
  for (const Rename& r : renames) entries.push_back(&r.temp);
  sync_directories(files, entries, lock);

  // A rename that fails is tried once more: the journal is committed, so the
  // save must happen; one that fails again is left to the next start.
  Status renamed = complete_renames(files, renames, lock);
  if (!renamed.ok()) renamed = complete_renames(files, renames, lock);
  if (!renamed.ok()) return renamed;
  // The journal's removal is synced too. A journal that came back after a
  // crash would be taken as committed by the next start, which would then
  // rename whatever temporary files the following save had left half
  // written under the same names.
  remove_if_there(files, journal, lock);
  return {};
}

Status recover_save(FileOps& files, const std::string& journal,
                    const std::vector<std::string>& paths) {
  // The listing that looks for temporary files also tells, nearly always,
  // that there is no journal: it is opened only when the listing shows it,
  // or a name it may be in another case, or cannot be made.
  Listings listings;
  const std::vector<DirectoryEntry>* journal_listing = listing_of(files, listings, journal);
  std::string text;
  bool absent =
      journal_listing != nullptr && listed_as_absent(*journal_listing, base_name(journal));
  if (!absent) {
    if (Status read = read_whole_file(files, journal, text, absent); !read.ok()) return read;
  }
  std::vector<Rename> renames;
  if (!absent && parse_journal(text, renames)) {
    // The names are those the saving run used, in the journal's directory.
    const std::string directory = directory_of(journal);
    for (Rename& r : renames) {
      for (std::string* name : {&r.temp, &r.target}) {
        if (directory != "." && name->front() != '/') *name = directory + "/" + *name;
      }
    }
    if (Status renamed = complete_renames(files, renames); !renamed.ok()) return renamed;
    remove_if_there(files, journal);
    return {};
  }
  // No commit: the temporary files of a save cut short go, and a torn
  // journal with them. Each directory is listed once for all its paths; one
  // that cannot be listed leaves its paths to be looked up one by one.
  for (const std::string& path : paths) {
    const std::vector<DirectoryEntry>* listed = listing_of(files, listings, path);
    if (Status removed = remove_temporary_file(files, path, listed); !removed.ok()) return removed;
  }
  if (!absent) remove_if_there(files, journal);
  return {};
}

}  // namespace football

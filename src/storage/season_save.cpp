#include "storage/season_save.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cstdint>
#include <cstdio>
#include <map>
#include <optional>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "storage/atomic_file.h"
#include "storage/file_calls.h"
#include "storage/file_ops.h"
#include "text/ascii_case.h"

namespace football {

namespace {

// The failure of a run that finds another run's lock or temporary file.
constexpr std::string_view kInUse = "Files in use by another run";

// Following more links than this is a loop.
constexpr int kMostLinks = 40;

// The journal of this program's saves, and the one of earlier versions,
// which recorded no file's bytes. The end line's checksum covers the
// header, so a torn journal of one form never reads as the other.
constexpr std::string_view kJournalHeader = "football save 2\n";
constexpr std::string_view kOldJournalHeader = "football save\n";

// FNV-1a: enough to tell a whole journal from a torn one, and a file's bytes
// from other bytes of the same size.
std::uint32_t checksum(std::string_view bytes) {
  std::uint32_t hash = 2166136261u;
  for (const char c : bytes) {
    hash ^= static_cast<unsigned char>(c);
    hash *= 16777619u;
  }
  return hash;
}

// What a save wrote for one file: its size and the checksum of its bytes.
struct Record {
  std::uint64_t size = 0;
  std::uint32_t sum = 0;
  bool operator==(const Record&) const = default;
};

Record record_of(std::string_view bytes) { return {bytes.size(), checksum(bytes)}; }

// One file of a save: its temporary file renamed over its target, or, for
// a removal, the target removed (and no temporary file).
struct Rename {
  std::string temp;
  std::string target;
  std::optional<Record> saved;  // none in a journal of the old form, or for a removal
  bool remove = false;
};

// A journal's line for a removal: this word, a tab and the target. A
// temporary file's name ends in ".tmp.save", so it is never the word.
constexpr std::string_view kRemoveWord = "remove";

// A number of the save's own, so that two saves of the same bytes still
// write different journals.
std::uint64_t new_save_id() {
  std::random_device random;
  return (std::uint64_t{random()} << 32) ^ random();
}

std::string hex(std::uint64_t value, int digits) {
  char text[20];
  std::snprintf(text, sizeof text, "%0*llx", digits, static_cast<unsigned long long>(value));
  return text;
}

// The journal: its header, the line "save <id>", a line
// "<temporary>\t<target>\t<size>\t<checksum>" for each rename, and the end
// line "end <count> <checksum of all before it>"; checksums in 8 hex digits.
// A removal's line is "remove\t<target>".
std::string journal_text(std::uint64_t id, const std::vector<Rename>& renames) {
  std::string text(kJournalHeader);
  text += "save " + hex(id, 16) + '\n';
  for (const Rename& r : renames) {
    if (r.remove) {
      text += std::string(kRemoveWord) + '\t' + r.target + '\n';
      continue;
    }
    text += r.temp + '\t' + r.target + '\t' + std::to_string(r.saved->size) + '\t' +
            hex(r.saved->sum, 8) + '\n';
  }
  return text + "end " + std::to_string(renames.size()) + ' ' + hex(checksum(text), 8) + '\n';
}

bool parse_hex(std::string_view text, std::uint64_t& value) {
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value, 16);
  return error == std::errc{} && end == text.data() + text.size() && !text.empty();
}

bool parse_count(std::string_view text, size_t& value) {
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  return error == std::errc{} && end == text.data() + text.size() && !text.empty();
}

// "<size>\t<checksum>" of a new journal's line.
bool parse_record(std::string_view text, Record& saved) {
  const size_t tab = text.find('\t');
  if (tab == std::string_view::npos) return false;
  const std::string_view size = text.substr(0, tab);
  const auto [end, error] = std::from_chars(size.data(), size.data() + size.size(), saved.size);
  std::uint64_t sum = 0;
  if (error != std::errc{} || end != size.data() + size.size() || size.empty() ||
      text.size() - tab - 1 != 8 || !parse_hex(text.substr(tab + 1), sum)) {
    return false;
  }
  saved.sum = static_cast<std::uint32_t>(sum);
  return true;
}

// The renames of a whole journal, of either form; false for a torn or
// foreign one.
bool parse_journal(std::string_view text, std::vector<Rename>& renames) {
  renames.clear();
  const bool recorded = text.starts_with(kJournalHeader);
  if ((!recorded && !text.starts_with(kOldJournalHeader)) || text.back() != '\n') return false;
  const size_t end_line = text.rfind("\nend ", text.size() - 1);
  if (end_line == std::string_view::npos) return false;
  const std::string_view body = text.substr(0, end_line + 1);
  // "end <count> <checksum>\n": text ends in the line end, and the line
  // starts with "end ".
  const std::string_view end = text.substr(end_line + 5, text.size() - end_line - 6);
  const size_t blank = end.find(' ');
  size_t count = 0;
  std::uint64_t sum = 0;
  if (blank == std::string_view::npos || !parse_count(end.substr(0, blank), count) ||
      end.size() - blank - 1 != 8 || !parse_hex(end.substr(blank + 1), sum) ||
      sum != checksum(body)) {
    return false;
  }
  size_t at = recorded ? kJournalHeader.size() : kOldJournalHeader.size();
  if (recorded) {
    const size_t id_end = body.find('\n', at);
    std::uint64_t id = 0;
    const std::string_view id_line = body.substr(at, id_end - at);
    if (id_end == std::string_view::npos || !id_line.starts_with("save ") ||
        id_line.size() != 5 + 16 || !parse_hex(id_line.substr(5), id)) {
      return false;
    }
    at = id_end + 1;
  }
  while (at < body.size()) {
    const size_t line_end = body.find('\n', at);
    std::string_view line = body.substr(at, line_end - at);
    at = line_end + 1;
    Rename rename;
    if (recorded && line.starts_with(std::string(kRemoveWord) + '\t')) {
      rename.remove = true;
      rename.target = line.substr(kRemoveWord.size() + 1);
      renames.push_back(std::move(rename));
      continue;
    }
    if (recorded) {
      // The size and the checksum are the last two fields; a target's name
      // may hold a tab.
      const size_t sum_tab = line.rfind('\t');
      const size_t size_tab = sum_tab == 0 || sum_tab == std::string_view::npos
                                  ? std::string_view::npos
                                  : line.rfind('\t', sum_tab - 1);
      Record saved;
      if (size_tab == std::string_view::npos || !parse_record(line.substr(size_tab + 1), saved)) {
        return false;
      }
      rename.saved = saved;
      line = line.substr(0, size_tab);
    }
    const size_t tab = line.find('\t');
    if (tab == std::string_view::npos) return false;
    rename.temp = line.substr(0, tab);
    rename.target = line.substr(tab + 1);
    renames.push_back(std::move(rename));
  }
  return renames.size() == count;
}

// Makes the entries of the directory `path` is in durable: through the
// descriptor `lock` holds when it is that directory, else through one
// opened for the sync. On a disk, a directory opened and closed again for
// each of a save's syncs costs more than the syncs' own work. Each of the
// protocol's points rests on its sync, so a failure is the failure of the
// step.
Status sync_directory_of(FileOps& files, const std::string& path, const DirectoryLock* lock) {
  if (lock != nullptr) {
    if (const int fd = lock->descriptor_of(directory_of(path)); fd >= 0) {
      if (fsync_retrying(files, fd) != 0) return failure(errno, FileStep::write);
      return {};
    }
  }
  const int fd = open_retrying(files, directory_of(path).c_str(), O_RDONLY | O_DIRECTORY, 0);
  if (fd < 0) return failure(errno, FileStep::write);
  const bool synced = fsync_retrying(files, fd) == 0;
  const int error_number = errno;
  files.close(fd);
  if (!synced) return failure(error_number, FileStep::write);
  return {};
}

// Removes the file, if it is there, and syncs its directory.
Status remove_file(FileOps& files, const std::string& path, const DirectoryLock* lock = nullptr) {
  if (files.unlink(path.c_str()) == 0) return sync_directory_of(files, path, lock);
  if (errno == ENOENT) return {};
  return failure(errno, FileStep::write);
}

// Each directory of `paths` synced once: a season's files, their temporary
// files and the journal share one directory, and one sync makes every entry
// made in it durable.
Status sync_directories(FileOps& files, const std::vector<const std::string*>& paths,
                        const DirectoryLock* lock) {
  std::vector<std::string> synced;
  for (const std::string* path : paths) {
    std::string directory = directory_of(*path);
    if (std::find(synced.begin(), synced.end(), directory) != synced.end()) continue;
    if (Status done = sync_directory_of(files, *path, lock); !done.ok()) return done;
    synced.push_back(std::move(directory));
  }
  return {};
}

Status sync_targets(FileOps& files, const std::vector<Rename>& renames, const DirectoryLock* lock) {
  std::vector<const std::string*> targets;
  for (const Rename& r : renames) targets.push_back(&r.target);
  return sync_directories(files, targets, lock);
}

// The renames of the save being made, and its removals, each done unless
// the try before did it already.
Status rename_all(FileOps& files, const std::vector<Rename>& renames) {
  for (const Rename& r : renames) {
    const int done =
        r.remove ? files.unlink(r.target.c_str()) : files.rename(r.temp.c_str(), r.target.c_str());
    if (done != 0 && errno != ENOENT) {
      return failure(errno, FileStep::write);
    }
  }
  return {};
}

// Whether the file at `path` holds the bytes `saved` records: a regular
// file of that size whose bytes have that checksum. Absent is no.
Status holds(FileOps& files, const std::string& path, const Record& saved, bool& matches) {
  matches = false;
  struct stat info {};
  if (files.lstat(path.c_str(), &info) != 0) {
    if (errno == ENOENT) return {};
    return failure(errno, FileStep::read);
  }
  if (!S_ISREG(info.st_mode) || static_cast<std::uint64_t>(info.st_size) != saved.size) return {};
  std::string bytes;
  bool absent = false;
  if (Status read = read_whole_file(files, path, bytes, absent, static_cast<long>(saved.size));
      !read.ok()) {
    return read;
  }
  matches = !absent && record_of(bytes) == saved;
  return {};
}

// The names of a journal are those the saving run used, relative to the
// directory it ran in, which is the journal's.
std::string in_journal_directory(const std::string& directory, const std::string& name) {
  if (directory == "." || name.starts_with('/')) return name;
  return directory == "/" ? directory + name : directory + "/" + name;
}

// Whether the renames a journal names are the season's own: each target one
// of the files `paths` lead to, and each temporary file its target's. The
// refusal names what is not.
Status check_journal_names(FileOps& files, const std::string& journal,
                           const std::vector<Rename>& renames,
                           const std::vector<Rename>& as_written,
                           const std::vector<std::string>& paths) {
  std::vector<std::string> targets;
  for (const std::string& path : paths) {
    std::string target;
    if (Status resolved = resolve_links(files, path, target); !resolved.ok()) return resolved;
    targets.push_back(std::move(target));
  }
  const std::string refusal =
      ": nothing was changed; remove the journal once the files are checked";
  for (size_t i = 0; i < renames.size(); ++i) {
    const Rename& r = renames[i];
    if (std::find(targets.begin(), targets.end(), r.target) == targets.end()) {
      return Status::failure(base_name(journal) + " names " + as_written[i].target +
                             ", which is not a file of the season" + refusal);
    }
    if (!r.remove && r.temp != temporary_path(r.target)) {
      return Status::failure(base_name(journal) + " names " + as_written[i].temp +
                             ", which is not the temporary file of " + as_written[i].target +
                             refusal);
    }
  }
  return {};
}

// Completes a committed save as far as its journal proves: a temporary file
// that holds the bytes recorded for it is renamed, a target that holds them
// already is done (and a temporary file beside it with other bytes, left by
// a save that never committed, goes). Any other file stops the recovery,
// named, with the journal kept. A journal of the old form records no bytes:
// its temporary files that are there are renamed, and one that is not is
// taken as renamed before. A removal is done again: once the journal is
// committed, the file goes.
Status complete_journal(FileOps& files, const std::string& journal,
                        const std::vector<Rename>& renames, const std::vector<Rename>& as_written) {
  std::vector<Rename> to_rename;
  std::vector<const std::string*> strays;
  std::string unproven;
  for (size_t i = 0; i < renames.size(); ++i) {
    const Rename& r = renames[i];
    if (!r.saved || r.remove) {
      to_rename.push_back(r);
      continue;
    }
    bool temp_holds = false;
    bool target_holds = false;
    if (Status looked = holds(files, r.temp, *r.saved, temp_holds); !looked.ok()) return looked;
    if (temp_holds) {
      to_rename.push_back(r);
      continue;
    }
    if (Status looked = holds(files, r.target, *r.saved, target_holds); !looked.ok()) {
      return looked;
    }
    struct stat info {};
    const bool temp_there = files.lstat(r.temp.c_str(), &info) == 0;
    if (target_holds) {
      if (temp_there) strays.push_back(&r.temp);
      continue;
    }
    if (!unproven.empty()) unproven += "; ";
    const Rename& named = as_written[i];
    unproven += temp_there ? named.temp + " and " + named.target + " do not hold the saved bytes"
                           : named.temp + " is missing and " + named.target +
                                 " does not hold the saved bytes";
  }
  if (Status renamed = rename_all(files, to_rename); !renamed.ok()) return renamed;
  if (Status synced = sync_targets(files, to_rename, nullptr); !synced.ok()) return synced;
  for (const std::string* stray : strays) {
    if (Status removed = remove_file(files, *stray); !removed.ok()) return removed;
  }
  if (!unproven.empty()) {
    return Status::failure(base_name(journal) + " cannot be completed: " + unproven +
                           "; the journal is kept until the files are checked");
  }
  return remove_file(files, journal);
}

// A journal found before a save writes anything is a save's that is over: a
// torn one never committed, and a whole one is removed once every file it
// names holds the bytes it records. Its temporary files' names are the ones
// this save is about to write, so it goes before they are made; one that
// cannot be removed, or whose save is not complete, fails the save.
Status settle_stale_journal(FileOps& files, const std::string& journal, const DirectoryLock* lock) {
  struct stat info {};
  if (files.lstat(journal.c_str(), &info) != 0) {
    if (errno == ENOENT) return {};
    return failure(errno, FileStep::read);
  }
  std::string text;
  bool absent = false;
  if (Status read = read_whole_file(files, journal, text, absent); !read.ok()) return read;
  std::vector<Rename> renames;
  if (!absent && parse_journal(text, renames)) {
    for (const Rename& r : renames) {
      bool done = false;
      if (r.remove) {
        done = files.lstat(r.target.c_str(), &info) != 0 && errno == ENOENT;
      } else if (r.saved) {
        if (Status looked = holds(files, r.target, *r.saved, done); !looked.ok()) return looked;
      }
      if (!done) {
        return Status::failure(base_name(journal) +
                               " holds a save that is not complete: nothing was saved; start "
                               "again to complete it");
      }
    }
  }
  return remove_file(files, journal, lock);
}

// Writes the new bytes of a file beside its target, with the target's
// permissions, owner and group (a new file's for a new target), and asks the
// system to start writing them out; `old_file` is the target's status,
// st_mode 0 when there is none. The file is synced with the others of its
// save (sync_written).
Status write_temporary(FileOps& files, const std::string& temp, const struct stat& old_file,
                       std::string_view bytes, const DirectoryLock* lock, int& fd) {
  const bool exists = old_file.st_mode != 0;
  const mode_t mode = exists ? old_file.st_mode & kPermissionBits : new_file_mode();
  constexpr int kCreate = O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC;
  fd = open_retrying(files, temp.c_str(), kCreate, mode);
  if (fd < 0 && errno == EEXIST) {
    // A leftover of a save that died before its commit, when no other run
    // can be saving there; otherwise another run's, which stays.
    if (lock != nullptr && !lock->holds(directory_of(temp))) {
      return Status::failure(std::string(kInUse));
    }
    files.unlink(temp.c_str());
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
// With `lock`, only in a directory it holds.
Status remove_temporary_file(FileOps& files, const std::string& path,
                             const std::vector<DirectoryEntry>* listed, const DirectoryLock* lock) {
  const auto ours = [&](const std::string& temp) {
    return lock == nullptr || lock->holds(directory_of(temp));
  };
  if (listed && listed_as_no_link(*listed, base_name(path))) {
    const std::string temp = temporary_path(path);
    if (entry_named(*listed, base_name(temp)) && ours(temp)) return remove_file(files, temp, lock);
    return {};
  }
  std::string target;
  if (Status resolved = resolve_links(files, path, target); !resolved.ok()) return resolved;
  const std::string temp = temporary_path(target);
  return ours(temp) ? remove_file(files, temp, lock) : Status{};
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

bool in_use_by_another_run(const Status& status) { return status.message() == kInUse; }

DirectoryLock::~DirectoryLock() { release(); }

void DirectoryLock::release() {
  for (const Held& held : held_) files_->close(held.fd);
  held_.clear();
}

Status DirectoryLock::acquire(FileOps& files, const std::string& directory,
                              const std::vector<std::string>& paths, LockMode mode) {
  release();
  files_ = &files;
  mode_ = mode;
  std::vector<std::string> directories{directory};
  for (const std::string& path : paths) {
    std::string target;
    if (Status resolved = resolve_links(files, path, target); !resolved.ok()) return resolved;
    directories.push_back(directory_of(target));
  }
  // Each directory opened once, under every name it was reached by.
  std::vector<Held> opened;
  const auto give_up = [&](Status why) {
    for (const Held& held : opened) files.close(held.fd);
    return why;
  };
  for (size_t i = 0; i < directories.size(); ++i) {
    const std::string& name = directories[i];
    const auto known = std::find_if(opened.begin(), opened.end(), [&](const Held& held) {
      return std::find(held.names.begin(), held.names.end(), name) != held.names.end();
    });
    if (known != opened.end()) continue;
    const int fd = open_retrying(files, name.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC, 0);
    // A target's directory that is not there holds no file a run could
    // own; the run's own directory must be there.
    if (fd < 0 && i > 0 && errno == ENOENT) continue;
    if (fd < 0) return give_up(failure(errno, FileStep::read));
    struct stat info {};
    if (files.fstat(fd, &info) != 0) {
      const int error_number = errno;
      files.close(fd);
      return give_up(failure(error_number, FileStep::read));
    }
    const auto same = std::find_if(opened.begin(), opened.end(), [&](const Held& held) {
      return held.device == info.st_dev && held.inode == info.st_ino;
    });
    if (same != opened.end()) {
      files.close(fd);
      same->names.push_back(name);
      continue;
    }
    opened.push_back({info.st_dev, info.st_ino, fd, {name}});
  }
  std::sort(opened.begin(), opened.end(), [](const Held& a, const Held& b) {
    return a.device != b.device ? a.device < b.device : a.inode < b.inode;
  });
  const int operation = (mode == LockMode::shared ? LOCK_SH : LOCK_EX) | LOCK_NB;
  for (const Held& held : opened) {
    if (files.flock(held.fd, operation) != 0) {
      const int error_number = errno;
      if (error_number == EWOULDBLOCK) return give_up(Status::failure(std::string(kInUse)));
      return give_up(failure(error_number, FileStep::read));
    }
  }
  held_ = std::move(opened);
  return {};
}

int DirectoryLock::descriptor_of(const std::string& directory) const {
  for (const Held& held : held_) {
    if (std::find(held.names.begin(), held.names.end(), directory) != held.names.end()) {
      return held.fd;
    }
  }
  return -1;
}

bool DirectoryLock::holds(const std::string& directory) const {
  return mode_ == LockMode::exclusive && descriptor_of(directory) >= 0;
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
  if (Status settled = settle_stale_journal(files, journal, lock); !settled.ok()) return settled;
  std::vector<Rename> renames;
  std::vector<int> descriptors;  // of the temporary files, until they are synced
  const auto abandon = [&](Status why) {
    for (const int fd : descriptors) {
      if (fd >= 0) files.close(fd);
    }
    for (const Rename& r : renames) {
      if (!r.remove) files.unlink(r.temp.c_str());
    }
    return why;
  };
  // Every file is written before the first is synced: one batch.
  for (const FileChange& change : changes) {
    std::string target;
    struct stat old_file {};
    if (Status resolved = resolve_links(files, change.path, target, old_file); !resolved.ok()) {
      return abandon(resolved);
    }
    if (change.remove) {
      renames.push_back({"", std::move(target), std::nullopt, true});
      continue;
    }
    std::string temp = temporary_path(target);
    int fd = -1;
    if (Status written = write_temporary(files, temp, old_file, change.bytes, lock, fd);
        !written.ok()) {
      return abandon(written);
    }
    renames.push_back({std::move(temp), std::move(target), record_of(change.bytes)});
    descriptors.push_back(fd);
  }
  if (Status synced = sync_written(files, descriptors); !synced.ok()) return abandon(synced);

  // The commit: once the journal is whole on disk, the save happens, now or
  // at the next start.
  const std::string record = journal_text(new_save_id(), renames);
  // Created as any new file is: open applies the umask itself.
  const int fd =
      open_retrying(files, journal.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
  if (fd < 0) return abandon(failure(errno, FileStep::create));
  if (Status closed = sync_and_close(files, fd, write_contents(files, fd, record)); !closed.ok()) {
    files.unlink(journal.c_str());
    return abandon(closed);
  }
  std::vector<const std::string*> entries{&journal};
  for (const Rename& r : renames) {
    if (!r.remove) entries.push_back(&r.temp);
  }
  if (Status synced = sync_directories(files, entries, lock); !synced.ok()) {
    // Without the sync the commit may not survive a crash: the save is
    // undone. A journal that cannot be removed stays the commit, and its
    // temporary files with it, for the next start to complete.
    if (files.unlink(journal.c_str()) != 0 && errno != ENOENT) return synced;
    return abandon(synced);
  }

  // A rename that fails is tried once more: the journal is committed, so the
  // save must happen; one that fails again is left to the next start. A sync
  // is not tried again: one that failed may have lost what it was to write,
  // and a second one could succeed without it.
  Status renamed = rename_all(files, renames);
  if (!renamed.ok()) renamed = rename_all(files, renames);
  if (!renamed.ok()) return renamed;
  if (Status synced = sync_targets(files, renames, lock); !synced.ok()) return synced;
  // The journal's removal is synced too, and either failing fails the save:
  // the next start settles the journal. A journal that stayed, or came back
  // after a crash, would otherwise meet the temporary files of the following
  // save under the same names.
  return remove_file(files, journal, lock);
}

Status recover_save(FileOps& files, const std::string& journal,
                    const std::vector<std::string>& paths, const DirectoryLock* lock) {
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
  std::vector<Rename> as_written;
  if (!absent && parse_journal(text, as_written)) {
    std::vector<Rename> renames = as_written;
    const std::string directory = directory_of(journal);
    for (Rename& r : renames) {
      if (!r.remove) r.temp = in_journal_directory(directory, r.temp);
      r.target = in_journal_directory(directory, r.target);
    }
    if (Status checked = check_journal_names(files, journal, renames, as_written, paths);
        !checked.ok()) {
      return checked;
    }
    return complete_journal(files, journal, renames, as_written);
  }
  // No commit: the temporary files of a save cut short go, and a torn
  // journal with them. Each directory is listed once for all its paths; one
  // that cannot be listed leaves its paths to be looked up one by one.
  for (const std::string& path : paths) {
    const std::vector<DirectoryEntry>* listed = listing_of(files, listings, path);
    if (Status removed = remove_temporary_file(files, path, listed, lock); !removed.ok()) {
      return removed;
    }
  }
  if (!absent) return remove_file(files, journal, lock);
  return {};
}

}  // namespace football

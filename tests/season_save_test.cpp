// The order in which a save makes its steps durable: every new file synced
// before the journal, the journal and the new names synced before any
// rename (the commit), the renames synced before the journal goes, each
// directory synced once at each of those two points, however many files it
// holds, and the journal's removal synced; a sync or removal that fails
// fails its step. The journal's text, and what a start does with it: a
// committed one is carried out only for the season's own files and only as
// far as its records of their bytes prove, and a save settles one left
// before it. And what a start removes when no save was committed: the
// temporary files of the targets, wherever their links lead, found by one
// listing of each directory.

#include "storage/season_save.h"

#include <errno.h>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "league/parameters.h"
#include "storage/file_ops.h"
#include "storage/memory_file_system.h"
#include "temp_dir.h"
#include "text/ascii_case.h"

namespace football {
namespace {

// Notes the calls that decide what a crash leaves: syncs (of a file, or of a
// directory by its name), renames and removals; and the start of a file's
// writeback, which tells what is synced in one batch.
class SyncLog : public MemoryFileSystem {
 public:
  std::vector<std::string> events;

  int open(const char* path, int flags, mode_t mode) override {
    const int fd = MemoryFileSystem::open(path, flags, mode);
    if (fd >= 0) names_[fd] = path;
    if ((flags & O_DIRECTORY) != 0) ++directory_opens;
    return fd;
  }
  int directory_opens = 0;
  int fsync(int fd) override {
    const int result = MemoryFileSystem::fsync(fd);
    events.push_back("sync " + names_[fd]);
    return result;
  }
  int start_writeback(int fd) override {
    events.push_back("writeback " + names_[fd]);
    return MemoryFileSystem::start_writeback(fd);
  }
  int rename(const char* from, const char* to) override {
    events.push_back(std::string("rename ") + to);
    return MemoryFileSystem::rename(from, to);
  }
  int unlink(const char* path) override {
    const int result = MemoryFileSystem::unlink(path);
    if (result == 0) events.push_back(std::string("unlink ") + path);
    return result;
  }

 private:
  std::map<int, std::string> names_;
};

// Every file's writeback is started before the first is synced, so that a
// disk's file system can commit the whole batch with one sync.
TEST(SeasonSave, EachDirectoryIsSyncedOnceAtTheCommitAndOnceAfterTheRenames) {
  struct Case {
    const char* name;
    std::vector<std::string> paths;
    std::vector<std::string> events;
  };
  const std::vector<Case> cases = {
      {"a week's three files beside the journal",
       {"FOOT1985.DAT", "CMLT1985.DAT", "SCOR1985.CSV"},
       {"writeback FOOT1985.DAT.tmp.save", "writeback CMLT1985.DAT.tmp.save",
        "writeback SCOR1985.CSV.tmp.save", "sync FOOT1985.DAT.tmp.save",
        "sync CMLT1985.DAT.tmp.save", "sync SCOR1985.CSV.tmp.save", "sync FOOT1985.JNL", "sync .",
        "rename FOOT1985.DAT", "rename CMLT1985.DAT", "rename SCOR1985.CSV", "sync .",
        "unlink FOOT1985.JNL", "sync ."}},
      {"files in two directories",
       {"sub/FOOT1985.DAT", "CMLT1985.DAT", "sub/SCOR1985.CSV"},
       {"writeback sub/FOOT1985.DAT.tmp.save", "writeback CMLT1985.DAT.tmp.save",
        "writeback sub/SCOR1985.CSV.tmp.save", "sync sub/FOOT1985.DAT.tmp.save",
        "sync CMLT1985.DAT.tmp.save", "sync sub/SCOR1985.CSV.tmp.save", "sync FOOT1985.JNL",
        "sync .", "sync sub", "rename sub/FOOT1985.DAT", "rename CMLT1985.DAT",
        "rename sub/SCOR1985.CSV", "sync sub", "sync .", "unlink FOOT1985.JNL", "sync ."}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SyncLog files;
    files.make_directory("sub");
    std::vector<FileChange> changes;
    for (const std::string& path : c.paths) {
      files.put(path, "old");
      changes.push_back({path, "new " + path});
    }
    ASSERT_TRUE(save_files(files, "FOOT1985.JNL", changes).ok());
    EXPECT_EQ(files.events, c.events);
    for (const std::string& path : c.paths) EXPECT_EQ(files.contents(path), "new " + path);
  }
}

// A save of a run that holds the directory's lock syncs the directory
// through the lock's descriptor, at the same points, and opens it for
// nothing else; a directory the lock does not hold is opened for its syncs.
TEST(SeasonSave, TheLockedDirectoryIsSyncedThroughTheLocksDescriptor) {
  for (const bool sub : {false, true}) {
    SCOPED_TRACE(sub ? "the files in a subdirectory" : "the files beside the journal");
    SyncLog files;
    files.make_directory("sub");
    const std::string dir = sub ? "sub/" : "";
    std::vector<FileChange> changes;
    for (const char* name : {"FOOT1985.DAT", "CMLT1985.DAT"}) {
      files.put(dir + name, "old");
      changes.push_back({dir + name, "new"});
    }
    DirectoryLock lock;
    ASSERT_TRUE(lock.acquire(files, ".").ok());
    ASSERT_EQ(files.directory_opens, 1);
    ASSERT_TRUE(save_files(files, "FOOT1985.JNL", changes, &lock).ok());
    const std::vector<std::string> beside = {"writeback FOOT1985.DAT.tmp.save",
                                             "writeback CMLT1985.DAT.tmp.save",
                                             "sync FOOT1985.DAT.tmp.save",
                                             "sync CMLT1985.DAT.tmp.save",
                                             "sync FOOT1985.JNL",
                                             "sync .",
                                             "rename FOOT1985.DAT",
                                             "rename CMLT1985.DAT",
                                             "sync .",
                                             "unlink FOOT1985.JNL",
                                             "sync ."};
    const std::vector<std::string> in_sub = {"writeback sub/FOOT1985.DAT.tmp.save",
                                             "writeback sub/CMLT1985.DAT.tmp.save",
                                             "sync sub/FOOT1985.DAT.tmp.save",
                                             "sync sub/CMLT1985.DAT.tmp.save",
                                             "sync FOOT1985.JNL",
                                             "sync .",
                                             "sync sub",
                                             "rename sub/FOOT1985.DAT",
                                             "rename sub/CMLT1985.DAT",
                                             "sync sub",
                                             "unlink FOOT1985.JNL",
                                             "sync ."};
    EXPECT_EQ(files.events, sub ? in_sub : beside);
    // "sub" is opened for each of its two syncs, "." never again.
    EXPECT_EQ(files.directory_opens, sub ? 3 : 1);
    EXPECT_EQ(files.contents(dir + "FOOT1985.DAT"), "new");
  }
}

// A new file gets its target's mode, or for a new target what an ordinary
// create by this process gives (0666 less its umask): made so when it is
// created, and changed only when the umask took bits away.
TEST(SeasonSave, ANewFileHasItsTargetsModeChangedOnlyWhereTheUmaskTookBits) {
  struct Case {
    mode_t target;  // 0: no file yet
    mode_t umask;   // the file system's, as the process's umask would be
    mode_t mode;
    int mode_changes;
  };
  const mode_t process_umask = ::umask(0);
  ::umask(process_umask);
  for (const Case& c :
       {Case{0644, 022, 0644, 0}, Case{0640, 022, 0640, 0}, Case{0664, 022, 0664, 1},
        Case{0644, 077, 0644, 1}, Case{0, process_umask, 0666 & ~process_umask, 0}}) {
    SCOPED_TRACE(std::to_string(c.target) + " " + std::to_string(c.umask));
    MemoryFileSystem files;
    files.set_umask(c.umask);
    if (c.target != 0) files.put("FOOT1985.DAT", "old", c.target);
    ASSERT_TRUE(save_files(files, "FOOT1985.JNL", {{"FOOT1985.DAT", "new"}}).ok());
    EXPECT_EQ(files.permissions("FOOT1985.DAT"), c.mode);
    EXPECT_EQ(files.calls(FileCall::fchmod), c.mode_changes);
  }
}

// A temporary file left by a save that died before its commit, whatever it
// holds and whatever its mode, is replaced by the new save's.
TEST(SeasonSave, TemporaryFilesLeftBeforeTheCommitAreReplaced) {
  const std::vector<std::vector<std::string>> cases = {
      {},
      {"CMLT1985.DAT.tmp.save"},
      {"FOOT1985.DAT.tmp.save", "CMLT1985.DAT.tmp.save"},
  };
  for (const std::vector<std::string>& left : cases) {
    SCOPED_TRACE(::testing::PrintToString(left));
    MemoryFileSystem files;
    files.put("FOOT1985.DAT", "old ratings", 0640);
    files.put("CMLT1985.DAT", "old statistics");
    for (const std::string& path : left) files.put(path, "half written", 0400);
    ASSERT_TRUE(save_files(files, "FOOT1985.JNL",
                           {{"FOOT1985.DAT", "new ratings"}, {"CMLT1985.DAT", "new statistics"}})
                    .ok());
    EXPECT_EQ(files.contents("FOOT1985.DAT"), "new ratings");
    EXPECT_EQ(files.contents("CMLT1985.DAT"), "new statistics");
    EXPECT_EQ(files.permissions("FOOT1985.DAT"), 0640u);
    EXPECT_EQ(files.permissions("CMLT1985.DAT"), 0644u);
    for (const char* path : {"FOOT1985.DAT.tmp.save", "CMLT1985.DAT.tmp.save", "FOOT1985.JNL"}) {
      EXPECT_FALSE(files.contents(path).has_value()) << path;
    }
  }
}

// Renames that fail after the commit leave the journal; the renames done
// before are passed over, by the save's second try and by the next start,
// which completes the rest.
TEST(SeasonSave, RenamesCutShortAfterTheCommitAreCompletedAtTheNextStart) {
  // The statistics' rename fails at both tries of the save.
  class FailingRename : public MemoryFileSystem {
   public:
    int rename(const char* from, const char* to) override {
      if (std::string_view(to) == "CMLT1985.DAT" && failures_left > 0) {
        --failures_left;
        errno = EIO;
        return -1;
      }
      return MemoryFileSystem::rename(from, to);
    }
    int failures_left = 2;
  };
  FailingRename files;
  files.put("FOOT1985.DAT", "old ratings");
  files.put("CMLT1985.DAT", "old statistics");
  EXPECT_FALSE(save_files(files, "FOOT1985.JNL",
                          {{"FOOT1985.DAT", "new ratings"}, {"CMLT1985.DAT", "new statistics"}})
                   .ok());
  EXPECT_EQ(files.contents("FOOT1985.DAT"), "new ratings");
  EXPECT_EQ(files.contents("CMLT1985.DAT"), "old statistics");
  ASSERT_TRUE(files.contents("FOOT1985.JNL").has_value());

  ASSERT_TRUE(recover_save(files, "FOOT1985.JNL", {"FOOT1985.DAT", "CMLT1985.DAT"}).ok());
  EXPECT_EQ(files.contents("FOOT1985.DAT"), "new ratings");
  EXPECT_EQ(files.contents("CMLT1985.DAT"), "new statistics");
  EXPECT_FALSE(files.contents("CMLT1985.DAT.tmp.save").has_value());
  EXPECT_FALSE(files.contents("FOOT1985.JNL").has_value());
}

// FNV-1a, as the journal's checksums are documented.
std::uint32_t fnv1a(std::string_view bytes) {
  std::uint32_t hash = 2166136261u;
  for (const char c : bytes) hash = (hash ^ static_cast<unsigned char>(c)) * 16777619u;
  return hash;
}

std::string hex8(std::uint32_t value) {
  char text[16];
  std::snprintf(text, sizeof text, "%08x", static_cast<unsigned>(value));
  return text;
}

// A whole journal of this program's form, with its lines as given.
std::string journal_with(const std::vector<std::string>& lines,
                         const std::string& id = "0123456789abcdef") {
  std::string body = "football save 2\nsave " + id + "\n";
  for (const std::string& line : lines) body += line + "\n";
  return body + "end " + std::to_string(lines.size()) + " " + hex8(fnv1a(body)) + "\n";
}

// Its line for a file saved with `bytes`.
std::string journal_line(const std::string& temp, const std::string& target,
                         std::string_view bytes) {
  return temp + "\t" + target + "\t" + std::to_string(bytes.size()) + "\t" + hex8(fnv1a(bytes));
}

// Renames fail while `fail_renames` holds: a save then stops after its
// commit, as a kill between the commit and the renames leaves it.
class NoRenames : public MemoryFileSystem {
 public:
  int rename(const char* from, const char* to) override {
    if (fail_renames) {
      errno = EIO;
      return -1;
    }
    return MemoryFileSystem::rename(from, to);
  }
  bool fail_renames = true;
};

// A removal is part of the save: written in the journal as "remove" and the
// target, done after the commit with the renames, and done by the next
// start when the save stopped after its commit. A save that fails before
// its commit removes nothing.
TEST(SeasonSave, AFileRemovedByASaveGoesOnlyWithItsCommit) {
  const std::vector<FileChange> changes{{"FOOT1985.DAT", "new ratings"},
                                        {"FOOT1986.DAT", "", true}};
  {
    MemoryFileSystem files;
    files.put("FOOT1985.DAT", "old ratings");
    files.put("FOOT1986.DAT", "next season");
    ASSERT_TRUE(save_files(files, "FOOT1985.JNL", changes).ok());
    EXPECT_EQ(files.contents("FOOT1985.DAT"), "new ratings");
    EXPECT_FALSE(files.contents("FOOT1986.DAT").has_value());
    EXPECT_FALSE(files.contents("FOOT1985.JNL").has_value());
    // Removing a file that is not there is done already.
    ASSERT_TRUE(save_files(files, "FOOT1985.JNL", changes).ok());
  }
  NoRenames files;
  files.put("FOOT1985.DAT", "old ratings");
  files.put("FOOT1986.DAT", "next season");
  files.fail_call(FileCall::fsync, 1, EIO);
  ASSERT_FALSE(save_files(files, "FOOT1985.JNL", changes).ok());
  EXPECT_EQ(files.contents("FOOT1986.DAT"), "next season");
  EXPECT_FALSE(files.contents("FOOT1985.JNL").has_value());

  ASSERT_FALSE(save_files(files, "FOOT1985.JNL", changes).ok());
  const std::optional<std::string> journal = files.contents("FOOT1985.JNL");
  ASSERT_TRUE(journal.has_value());
  EXPECT_NE(journal->find("\nremove\tFOOT1986.DAT\nend 2 "), std::string::npos) << *journal;
  EXPECT_EQ(files.contents("FOOT1986.DAT"), "next season");

  files.fail_renames = false;
  ASSERT_TRUE(recover_save(files, "FOOT1985.JNL", season_files().save_targets()).ok());
  EXPECT_EQ(files.contents("FOOT1985.DAT"), "new ratings");
  EXPECT_FALSE(files.contents("FOOT1986.DAT").has_value());
  EXPECT_FALSE(files.contents("FOOT1985.JNL").has_value());
}

// The journal a save leaves when no rename can be done is the documented
// text: the save's own number, one line per file with its size and the
// FNV-1a hash of its bytes, then "end", the count and the hash of the lines
// before it, every hash in eight hexadecimal digits, zeros in front
// included. Two saves of the same bytes have journals of their own.
TEST(SeasonSave, TheJournalIsTheDocumentedText) {
  // Bytes whose hash has a leading zero, then bytes whose has not.
  std::vector<std::string> contents;
  for (int n = 0; contents.size() < 2; ++n) {
    const std::string bytes = "new " + std::to_string(n);
    if ((fnv1a(bytes) < 0x10000000u) == contents.empty()) contents.push_back(bytes);
  }
  std::vector<std::string> ids;
  bool end_with_leading_zero = false;
  bool end_without = false;
  for (int save = 0; save < 400 && !(end_with_leading_zero && end_without); ++save) {
    NoRenames files;
    ASSERT_FALSE(save_files(files, "FOOT1985.JNL",
                            {{"FOOT1985.DAT", contents[0]}, {"CMLT1985.DAT", contents[1]}})
                     .ok());
    const std::string journal = files.contents("FOOT1985.JNL").value_or("");
    const std::string head = "football save 2\nsave ";
    ASSERT_TRUE(journal.starts_with(head)) << journal;
    const std::string id = journal.substr(head.size(), 16);
    ASSERT_EQ(id.find_first_not_of("0123456789abcdef"), std::string::npos) << journal;
    const std::string expected =
        journal_with({journal_line("FOOT1985.DAT.tmp.save", "FOOT1985.DAT", contents[0]),
                      journal_line("CMLT1985.DAT.tmp.save", "CMLT1985.DAT", contents[1])},
                     id);
    ASSERT_EQ(journal, expected);
    ids.push_back(id);
    (journal.substr(journal.rfind(' ') + 1, 1) == "0" ? end_with_leading_zero : end_without) = true;
  }
  EXPECT_TRUE(end_with_leading_zero && end_without);
  std::sort(ids.begin(), ids.end());
  EXPECT_EQ(std::adjacent_find(ids.begin(), ids.end()), ids.end());
}

// Every file a test looks at, with its bytes.
std::map<std::string, std::optional<std::string>> snapshot(const MemoryFileSystem& files,
                                                           const std::vector<std::string>& paths) {
  std::map<std::string, std::optional<std::string>> all;
  for (const std::string& path : paths) all[path] = files.contents(path);
  return all;
}

// A committed journal may name only the season's files, as their links
// lead, and each one's own temporary file: one that names anything else
// (a file elsewhere, an absolute path, one season file for another) is
// refused with the name, and nothing is touched, the journal kept.
TEST(SeasonSave, RecoveryRefusesAJournalThatNamesFilesNotOfTheSeason) {
  struct Case {
    const char* name;
    std::string journal;
    std::string message;
  };
  const std::string refused =
      ": nothing was changed; remove the journal once the files are checked";
  const std::string old_form_body = "football save\n../v/a.txt.tmp.save\t../v/a.txt\n";
  const std::vector<Case> cases = {
      {"a file in another directory",
       journal_with({journal_line("../v/a.txt.tmp.save", "../v/a.txt", "evil")}),
       "FOOT1985.JNL names ../v/a.txt, which is not a file of the season" + refused},
      {"an absolute path", journal_with({journal_line("/v/a.txt.tmp.save", "/v/a.txt", "evil")}),
       "FOOT1985.JNL names /v/a.txt, which is not a file of the season" + refused},
      {"one season file renamed over another",
       journal_with({journal_line("CMLT1985.DAT", "FOOT1985.DAT", "statistics")}),
       "FOOT1985.JNL names CMLT1985.DAT, which is not the temporary file of FOOT1985.DAT" +
           refused},
      {"a season file after a good one",
       journal_with({journal_line("CMLT1985.DAT.tmp.save", "CMLT1985.DAT", "new"),
                     journal_line("../v/a.txt", "FOOT1985.DAT", "evil")}),
       "FOOT1985.JNL names ../v/a.txt, which is not the temporary file of FOOT1985.DAT" + refused},
      {"a journal of the old form", old_form_body + "end 1 " + hex8(fnv1a(old_form_body)) + "\n",
       "FOOT1985.JNL names ../v/a.txt, which is not a file of the season" + refused},
  };
  const std::vector<std::string> paths = {"FOOT1985.DAT", "CMLT1985.DAT",
                                          "FOOT1985.JNL", "CMLT1985.DAT.tmp.save",
                                          "../v/a.txt",   "../v/a.txt.tmp.save"};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    MemoryFileSystem files;
    for (const char* directory : {"..", "../v"}) files.make_directory(directory);
    files.put("FOOT1985.DAT", "ratings");
    files.put("CMLT1985.DAT", "statistics");
    files.put("CMLT1985.DAT.tmp.save", "new");
    files.put("../v/a.txt", "someone's");
    files.put("../v/a.txt.tmp.save", "evil");
    files.put("FOOT1985.JNL", c.journal);
    const auto before = snapshot(files, paths);
    EXPECT_EQ(recover_save(files, "FOOT1985.JNL", season_files().save_targets()).message(),
              c.message);
    EXPECT_EQ(snapshot(files, paths), before);
  }
}

// A kill between the renames, and then a file changed by hand: the next
// start completes only what the journal proves. A temporary file that holds
// the recorded bytes is renamed, a target that holds them is done; for any
// other file the start stops, naming it, and the journal stays. A journal of
// the old form records no bytes and is completed as it always was.
TEST(SeasonSave, RecoveryCompletesOnlyWhatTheJournalProves) {
  struct Case {
    const char* name;
    std::map<std::string, std::optional<std::string>> changed;  // after the commit
    std::string message;                                        // "" when the save is completed
    std::map<std::string, std::optional<std::string>> left;
  };
  const std::optional<std::string> none;
  const std::string kept = "; the journal is kept until the files are checked";
  const std::vector<Case> cases = {
      {"every temporary file there",
       {},
       "",
       {{"FOOT1985.DAT", "new ratings"}, {"CMLT1985.DAT", "new statistics"}}},
      {"one renamed before the kill",
       {{"FOOT1985.DAT", "new ratings"}, {"FOOT1985.DAT.tmp.save", none}},
       "",
       {{"FOOT1985.DAT", "new ratings"}, {"CMLT1985.DAT", "new statistics"}}},
      {"one renamed, and a temporary file of other bytes beside it",
       {{"FOOT1985.DAT", "new ratings"}, {"FOOT1985.DAT.tmp.save", "half"}},
       "",
       {{"FOOT1985.DAT", "new ratings"}, {"CMLT1985.DAT", "new statistics"}}},
      {"one renamed, the other's temporary file removed",
       {{"FOOT1985.DAT", "new ratings"},
        {"FOOT1985.DAT.tmp.save", none},
        {"CMLT1985.DAT.tmp.save", none}},
       "FOOT1985.JNL cannot be completed: CMLT1985.DAT.tmp.save is missing and CMLT1985.DAT "
       "does not hold the saved bytes" +
           kept,
       {{"FOOT1985.DAT", "new ratings"}, {"CMLT1985.DAT", "old statistics"}}},
      {"none renamed, one temporary file removed: the other is renamed",
       {{"FOOT1985.DAT.tmp.save", none}},
       "FOOT1985.JNL cannot be completed: FOOT1985.DAT.tmp.save is missing and FOOT1985.DAT "
       "does not hold the saved bytes" +
           kept,
       {{"FOOT1985.DAT", "old ratings"}, {"CMLT1985.DAT", "new statistics"}}},
      {"both temporary files changed",
       {{"FOOT1985.DAT.tmp.save", "new ratingz"}, {"CMLT1985.DAT.tmp.save", "short"}},
       "FOOT1985.JNL cannot be completed: FOOT1985.DAT.tmp.save and FOOT1985.DAT do not hold "
       "the saved bytes; CMLT1985.DAT.tmp.save and CMLT1985.DAT do not hold the saved bytes" +
           kept,
       {{"FOOT1985.DAT", "old ratings"}, {"CMLT1985.DAT", "old statistics"}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    NoRenames files;
    files.put("FOOT1985.DAT", "old ratings");
    files.put("CMLT1985.DAT", "old statistics");
    ASSERT_FALSE(save_files(files, "FOOT1985.JNL",
                            {{"FOOT1985.DAT", "new ratings"}, {"CMLT1985.DAT", "new statistics"}})
                     .ok());
    files.fail_renames = false;
    for (const auto& [path, bytes] : c.changed) {
      if (bytes) {
        files.put(path, *bytes);
      } else {
        files.remove(path);
      }
    }
    const std::string journal = *files.contents("FOOT1985.JNL");
    EXPECT_EQ(recover_save(files, "FOOT1985.JNL", season_files().save_targets()).message(),
              c.message);
    EXPECT_EQ(snapshot(files, {"FOOT1985.DAT", "CMLT1985.DAT"}), c.left);
    if (c.message.empty()) {
      EXPECT_EQ(files.names(), (std::vector<std::string>{"CMLT1985.DAT", "FOOT1985.DAT"}));
    } else {
      EXPECT_EQ(files.contents("FOOT1985.JNL"), journal);
    }
  }

  // The old form: a temporary file that is not there was renamed before.
  MemoryFileSystem files;
  files.put("FOOT1985.DAT", "new ratings");
  files.put("CMLT1985.DAT", "old statistics");
  files.put("CMLT1985.DAT.tmp.save", "new statistics");
  const std::string body =
      "football save\nFOOT1985.DAT.tmp.save\tFOOT1985.DAT\nCMLT1985.DAT.tmp.save\tCMLT1985.DAT\n";
  files.put("FOOT1985.JNL", body + "end 2 " + hex8(fnv1a(body)) + "\n");
  ASSERT_TRUE(recover_save(files, "FOOT1985.JNL", season_files().save_targets()).ok());
  EXPECT_EQ(files.contents("CMLT1985.DAT"), "new statistics");
  EXPECT_EQ(files.names(), (std::vector<std::string>{"CMLT1985.DAT", "FOOT1985.DAT"}));
}

// A journal is its own save's: one whose removal fails fails the save, and
// one found when a save begins (week 1 saves twice) is settled before the
// save writes a temporary file under a name it covers: removed when every
// file it names holds its bytes or it is torn, else the save is refused.
// A journal that cannot be removed then fails the save too.
TEST(SeasonSave, AJournalLeftByAnEarlierSaveIsSettledBeforeTheNextSave) {
  // The first save of week 1, its journal's removal failing.
  MemoryFileSystem files;
  files.fail_call(FileCall::unlink, 1, EIO);
  EXPECT_EQ(save_files(files, "FOOT1985.JNL", {{"FOOT1985.DAT", "record 1"}}).message(),
            "Device I/O Error");
  const std::optional<std::string> first_journal = files.contents("FOOT1985.JNL");
  ASSERT_TRUE(first_journal.has_value());
  EXPECT_EQ(files.contents("FOOT1985.DAT"), "record 1");

  struct Case {
    const char* name;
    std::optional<std::string> journal;
    int failing_unlink = 0;  // of the save's unlinks, 0 for none
    std::string message;     // of the second save, "" when it is made
  };
  const std::vector<Case> cases = {
      {"the earlier save's journal, its files as it saved them", first_journal, 0, ""},
      {"a torn journal", first_journal->substr(0, 30), 0, ""},
      {"a journal whose file holds other bytes",
       journal_with({journal_line("FOOT1985.DAT.tmp.save", "FOOT1985.DAT", "record 0")}), 0,
       "FOOT1985.JNL holds a save that is not complete: nothing was saved; start again to "
       "complete it"},
      {"the earlier save's journal, which cannot be removed", first_journal, 1, "Device I/O Error"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    MemoryFileSystem second;
    second.put("FOOT1985.DAT", "record 1");
    second.put("CMLT1985.DAT", "statistics");
    second.put("FOOT1985.JNL", *c.journal);
    if (c.failing_unlink != 0) second.fail_call(FileCall::unlink, c.failing_unlink, EIO);
    const Status saved = save_files(second, "FOOT1985.JNL",
                                    {{"FOOT1985.DAT", "record 2"}, {"CMLT1985.DAT", "week 1"}});
    EXPECT_EQ(saved.message(), c.message);
    if (c.message.empty()) {
      EXPECT_EQ(second.names(), (std::vector<std::string>{"CMLT1985.DAT", "FOOT1985.DAT"}));
      EXPECT_EQ(second.contents("FOOT1985.DAT"), "record 2");
    } else {
      // Nothing of the second save was written.
      EXPECT_EQ(second.names(),
                (std::vector<std::string>{"CMLT1985.DAT", "FOOT1985.DAT", "FOOT1985.JNL"}));
      EXPECT_EQ(second.contents("FOOT1985.DAT"), "record 1");
      EXPECT_EQ(second.contents("FOOT1985.JNL"), c.journal);
    }
  }
}

// Every sync of the protocol counts: a directory that cannot be synced at
// the commit undoes the save, and after the renames or the journal's removal
// it fails the save, which the next start completes. At a start, a sync that
// fails stops the recovery with the journal kept.
TEST(SeasonSave, AFailingDirectorySyncFailsItsStep) {
  struct Case {
    const char* name;
    int failing_sync;  // of the save's fsyncs: the file, the journal, then the directory's
    bool committed;    // the next start completes the save
    bool journal_left;
  };
  const std::vector<Case> cases = {
      {"the commit's directory sync", 3, false, false},
      {"the directory sync after the renames", 4, true, true},
      {"the directory sync after the journal's removal", 5, true, false},
  };
  for (const bool locked : {false, true}) {
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(c.name) + (locked ? ", through the lock" : ""));
      MemoryFileSystem files;
      files.put("FOOT1985.DAT", "old");
      DirectoryLock lock;
      ASSERT_TRUE(lock.acquire(files, ".").ok());
      files.fail_call(FileCall::fsync, c.failing_sync, EIO);
      EXPECT_EQ(
          save_files(files, "FOOT1985.JNL", {{"FOOT1985.DAT", "new"}}, locked ? &lock : nullptr)
              .message(),
          "Device I/O Error");
      EXPECT_EQ(files.contents("FOOT1985.JNL").has_value(), c.journal_left);
      EXPECT_FALSE(files.contents("FOOT1985.DAT.tmp.save").has_value());
      ASSERT_TRUE(recover_save(files, "FOOT1985.JNL", {"FOOT1985.DAT"}).ok());
      EXPECT_EQ(files.contents("FOOT1985.DAT"), c.committed ? "new" : "old");
      EXPECT_EQ(files.names(), std::vector<std::string>{"FOOT1985.DAT"});
    }
  }

  // A start that completes a committed save: its syncs after the renames and
  // after the journal's removal.
  for (const int failing_sync : {1, 2}) {
    SCOPED_TRACE("the start's sync " + std::to_string(failing_sync));
    NoRenames files;
    files.put("FOOT1985.DAT", "old");
    ASSERT_FALSE(save_files(files, "FOOT1985.JNL", {{"FOOT1985.DAT", "new"}}).ok());
    files.fail_renames = false;
    files.reset();
    files.fail_call(FileCall::fsync, failing_sync, EIO);
    EXPECT_EQ(recover_save(files, "FOOT1985.JNL", {"FOOT1985.DAT"}).message(), "Device I/O Error");
    EXPECT_EQ(files.contents("FOOT1985.DAT"), "new");
    EXPECT_EQ(files.contents("FOOT1985.JNL").has_value(), failing_sync == 1);
  }
}

// The lock covers what is saved: the run's directory and the directory of
// every file it saves, so a second run that reaches a file by another
// directory is refused before it touches anything. A temporary file in a
// directory the lock does not hold may be a live run's: neither a start nor
// a save removes it. Without links in memory, the second season names the
// shared file's directory as its link would lead there.
TEST(SeasonSave, TemporaryFilesOutsideTheLockedDirectoriesAreLeftAlone) {
  struct Case {
    const char* name;
    std::vector<std::string> locked_paths;  // given to the lock besides "."
    bool saving;                            // a save, else a start's recovery
    std::string message;
    bool temporary_file_kept;
  };
  const std::vector<std::string> paths = {"FOOT1985.DAT", "store/CMLT1985.DAT"};
  const std::vector<Case> cases = {
      {"a start holding only its directory", {}, false, "", true},
      {"a start holding every target's directory", paths, false, "", false},
      {"a save holding only its directory", {}, true, "Files in use by another run", true},
      {"a save holding every target's directory", paths, true, "", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    MemoryFileSystem files;
    files.make_directory("store");
    files.put("FOOT1985.DAT", "old ratings");
    files.put("store/CMLT1985.DAT", "old statistics");
    files.put("store/CMLT1985.DAT.tmp.save", "another run's");
    DirectoryLock lock;
    ASSERT_TRUE(lock.acquire(files, ".", c.locked_paths).ok());
    const Status done =
        c.saving
            ? save_files(files, "FOOT1985.JNL",
                         {{"FOOT1985.DAT", "new ratings"}, {"store/CMLT1985.DAT", "new"}}, &lock)
            : recover_save(files, "FOOT1985.JNL", paths, &lock);
    EXPECT_EQ(done.message(), c.message);
    EXPECT_EQ(files.contents("store/CMLT1985.DAT.tmp.save").has_value(), c.temporary_file_kept);
    if (c.saving) {
      const bool saved = c.message.empty();
      EXPECT_EQ(files.contents("FOOT1985.DAT"), saved ? "new ratings" : "old ratings");
      EXPECT_EQ(files.contents("store/CMLT1985.DAT"), saved ? "new" : "old statistics");
      EXPECT_FALSE(files.contents("FOOT1985.DAT.tmp.save").has_value());
    }
    EXPECT_FALSE(files.contents("FOOT1985.JNL").has_value());
  }
}

// Two locks over directories in common, in memory as on a disk: a second
// one is refused and holds nothing after, whatever it shares, and a reader's
// shared lock goes with another reader's only.
TEST(SeasonSave, ALockOverAnyDirectoryAnotherHoldsIsRefusedWhole) {
  struct Case {
    const char* name;
    std::vector<std::string> first_paths;
    LockMode first_mode;
    std::string second_directory;
    LockMode second_mode;
    bool refused;
  };
  const std::vector<Case> cases = {
      {"the same directory", {}, LockMode::exclusive, ".", LockMode::exclusive, true},
      {"the directory of the first's file",
       {"a/FOOT1985.DAT"},
       LockMode::exclusive,
       "a",
       LockMode::exclusive,
       true},
      {"a reader of it", {"a/FOOT1985.DAT"}, LockMode::exclusive, "a", LockMode::shared, true},
      {"a run beside a reader",
       {"a/FOOT1985.DAT"},
       LockMode::shared,
       "a",
       LockMode::exclusive,
       true},
      {"two readers", {"a/FOOT1985.DAT"}, LockMode::shared, "a", LockMode::shared, false},
      {"directories of their own", {}, LockMode::exclusive, "a", LockMode::exclusive, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    MemoryFileSystem files;
    files.make_directory("a");
    files.make_directory("b");
    DirectoryLock first;
    ASSERT_TRUE(first.acquire(files, ".", c.first_paths, c.first_mode).ok());
    {
      DirectoryLock second;
      // The second's own directory "b" comes first in its order or not, as
      // the inodes fall: either way it is not kept when the lock is refused.
      const Status taken =
          second.acquire(files, "b", {c.second_directory + "/FOOT1985.DAT"}, c.second_mode);
      EXPECT_EQ(taken.message(), c.refused ? "Files in use by another run" : "");
      EXPECT_EQ(in_use_by_another_run(taken), c.refused);
      // The first holds "." and the directory of each of its paths.
      EXPECT_EQ(files.open_descriptors(), 1 + c.first_paths.size() + (c.refused ? 0 : 2));
    }
    // Released whole, refused or not: "b" is free again.
    DirectoryLock third;
    EXPECT_TRUE(third.acquire(files, "b").ok());
  }
}

// The real file system, every call passed on: a test's double overrides
// the calls it changes.
class RealFileOps : public FileOps {
 public:
  int open(const char* p, int f, mode_t m) override { return real_.open(p, f, m); }
  int make_temp(std::string& t) override { return real_.make_temp(t); }
  ssize_t read(int fd, void* b, size_t n) override { return real_.read(fd, b, n); }
  ssize_t write(int fd, const void* b, size_t n) override { return real_.write(fd, b, n); }
  int start_writeback(int fd) override { return real_.start_writeback(fd); }
  int fchmod(int fd, mode_t m) override { return real_.fchmod(fd, m); }
  int stat(const char* p, struct stat* i) override { return real_.stat(p, i); }
  int fstat(int fd, struct stat* i) override { return real_.fstat(fd, i); }
  int lstat(const char* p, struct stat* i) override { return real_.lstat(p, i); }
  ssize_t readlink(const char* p, char* b, size_t n) override { return real_.readlink(p, b, n); }
  int fchown(int fd, uid_t u, gid_t g) override { return real_.fchown(fd, u, g); }
  int flock(int fd, int o) override { return real_.flock(fd, o); }
  int rename(const char* a, const char* b) override { return real_.rename(a, b); }
  int close(int fd) override { return real_.close(fd); }
  int unlink(const char* p) override { return real_.unlink(p); }
  int fsync(int fd) override { return real_.fsync(fd); }
  int list_directory(const char* p, std::vector<DirectoryEntry>& e) override {
    return real_.list_directory(p, e);
  }

 protected:
  FileOps& real_ = system_file_ops();
};

// The real file system, with its listings as a disk may give them.
class ListedAs final : public RealFileOps {
 public:
  enum Listing { as_they_are, with_types_unknown, failing };
  explicit ListedAs(Listing listing) : listing_(listing) {}

  int list_directory(const char* path, std::vector<DirectoryEntry>& entries) override {
    if (listing_ == failing) {
      entries.clear();
      errno = EIO;
      return -1;
    }
    const int result = real_.list_directory(path, entries);
    if (listing_ == with_types_unknown) {
      for (DirectoryEntry& entry : entries) entry.type = EntryType::unknown;
    }
    return result;
  }

 private:
  Listing listing_;
};

// Every entry under the current directory, links not followed.
std::vector<std::string> every_entry() {
  std::vector<std::string> entries;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(".")) {
    entries.push_back(std::filesystem::relative(entry.path(), ".").generic_string());
  }
  std::sort(entries.begin(), entries.end());
  return entries;
}

// With no committed save, a start removes the temporary file of each target
// (beside the file its links lead to, in whatever directory) and a torn
// journal, and nothing else: not a file named as the temporary file of a
// name that is no target, nor one beside a link. Whether the listing shows
// types, leaves them unknown or fails, the same files go.
TEST(SeasonSave, RecoveryWithoutACommitRemovesTheTargetsTemporaryFilesAndNothingElse) {
  struct Layout {
    const char* name;
    std::vector<std::string> directories;
    std::vector<std::pair<std::string, std::string>> links;  // the link, what it holds
    std::vector<std::string> files;
    std::vector<std::string> removed;  // of the files
  };
  const std::vector<Layout> layouts = {
      {"a week's files, present and absent, each with a temporary file, and a torn journal",
       {},
       {},
       {"FOOT1985.DAT", "CMLT1985.DAT", "SCOR1985.CSV", "FOOT1985.BAK", "FOOT1985.DAT.tmp.save",
        "CMLT1985.DAT.tmp.save", "SCOR1985.CSV.tmp.save", "FOOT1985.BAK.tmp.save",
        "FOOT1986.DAT.tmp.save", "CMLT1985.BAK.tmp.save", "FOOT1986.BAK.tmp.save",
        "SCOR1985.BAK.tmp.save", "FOOT1985.JNL"},
       {"FOOT1985.DAT.tmp.save", "CMLT1985.DAT.tmp.save", "SCOR1985.CSV.tmp.save",
        "FOOT1985.BAK.tmp.save", "FOOT1986.DAT.tmp.save", "CMLT1985.BAK.tmp.save",
        "FOOT1986.BAK.tmp.save", "SCOR1985.BAK.tmp.save", "FOOT1985.JNL"}},
      {"names like a temporary file's that are no target's",
       {"sub"},
       {},
       {"FOOT1985.DAT", "OTHER.DAT.tmp.save", "FOOT1985.DAT.tmp.save.old", "FOOT1985.DAT.tmp.x",
        "foot1985.dat.tmp.save", "FOOT1985.tmp.save", "sub/FOOT1985.DAT.tmp.save"},
       {}},
      {"links, through another link or to nothing yet, into another directory",
       {"store"},
       {{"FOOT1985.DAT", "store/FOOT1985.DAT"},
        {"CMLT1985.DAT", "LINK.DAT"},
        {"LINK.DAT", "store/CMLT1985.DAT"},
        {"FOOT1986.DAT", "store/FOOT1986.DAT"}},
       {"store/FOOT1985.DAT", "store/CMLT1985.DAT", "store/FOOT1985.DAT.tmp.save",
        "store/CMLT1985.DAT.tmp.save", "store/FOOT1986.DAT.tmp.save", "FOOT1985.DAT.tmp.save",
        "CMLT1985.DAT.tmp.save", "LINK.DAT.tmp.save"},
       {"store/FOOT1985.DAT.tmp.save", "store/CMLT1985.DAT.tmp.save",
        "store/FOOT1986.DAT.tmp.save"}},
      {"a target that is a directory, and one beside a name in another case",
       {"FOOT1985.BAK"},
       {},
       {"foot1986.dat", "FOOT1985.BAK.tmp.save", "FOOT1986.DAT.tmp.save"},
       {"FOOT1985.BAK.tmp.save", "FOOT1986.DAT.tmp.save"}},
  };
  const std::vector<std::string> targets = season_files().save_targets();
  for (const Layout& layout : layouts) {
    for (const auto& [listing, how] : {std::pair{ListedAs::as_they_are, "as it is"},
                                       std::pair{ListedAs::with_types_unknown, "without types"},
                                       std::pair{ListedAs::failing, "failing"}}) {
      SCOPED_TRACE(std::string(layout.name) + ", the listing " + how);
      TempDir dir;
      for (const std::string& directory : layout.directories) {
        std::filesystem::create_directory(directory);
      }
      for (const auto& [link, held] : layout.links) std::filesystem::create_symlink(held, link);
      for (const std::string& file : layout.files) write_bytes(file, "football save\nhalf");
      std::vector<std::string> expected = every_entry();
      for (const std::string& gone : layout.removed) std::erase(expected, gone);
      ASSERT_EQ(every_entry().size(), expected.size() + layout.removed.size());

      ListedAs files(listing);
      ASSERT_TRUE(recover_save(files, "FOOT1985.JNL", targets).ok());
      EXPECT_EQ(every_entry(), expected);
    }
  }
}

// The real file system, where a second run starts at the first sync of a
// save, once every temporary file of it is written.
class SecondStartAtFirstSync : public RealFileOps {
 public:
  std::function<void()> second_start;

  int fsync(int fd) override {
    if (second_start) std::exchange(second_start, nullptr)();
    return real_.fsync(fd);
  }
};

// Two season directories that share a data file by a symbolic link, and a
// second run that starts while the first saves: it is refused when it
// reaches any of the first's directories, by a link or as its own, as a run
// or as a reader, and the first's temporary files survive to be renamed
// into a whole new season. A season of its own starts beside the save and
// clears only its own leftover. (Two descriptors' flocks conflict in one
// process as in two, so both runs are this test.)
TEST(SeasonSave, ASecondRunIsRefusedTheFilesAnotherRunIsSaving) {
  struct Case {
    const char* name;
    std::string directory;  // the second run's
    bool linked;            // its ratings file a link to the first's
    LockMode mode;
    bool refused;
  };
  const std::vector<Case> cases = {
      {"a season whose ratings file links to the first's", "b", true, LockMode::exclusive, true},
      {"a reader of that season", "b", true, LockMode::shared, true},
      {"the first's own directory", "a", false, LockMode::exclusive, true},
      {"a season of its own", "b", false, LockMode::exclusive, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TempDir dir;
    std::filesystem::create_directory("a");
    std::filesystem::create_directory("b");
    write_bytes("a/FOOT1985.DAT", "old ratings");
    write_bytes("a/CMLT1985.DAT", "old statistics");
    write_bytes("b/CMLT1985.DAT", "b's statistics");
    write_bytes("b/CMLT1985.DAT.tmp.save", "b's leftover");
    if (c.linked) {
      std::filesystem::create_symlink("../a/FOOT1985.DAT", "b/FOOT1985.DAT");
    } else {
      write_bytes("b/FOOT1985.DAT", "b's ratings");
    }
    const std::vector<std::string> first_paths = {"a/FOOT1985.DAT", "a/CMLT1985.DAT"};
    const std::string second_dir = c.directory;
    const std::vector<std::string> second_paths = {second_dir + "/FOOT1985.DAT",
                                                   second_dir + "/CMLT1985.DAT"};
    SecondStartAtFirstSync files;
    Status second;
    bool temporary_files_there = false;
    files.second_start = [&] {
      DirectoryLock lock;
      second = lock.acquire(files, second_dir, second_paths, c.mode);
      if (second.ok() && c.mode == LockMode::exclusive) {
        second = recover_save(files, second_dir + "/FOOT1985.JNL", second_paths, &lock);
      }
      temporary_files_there = std::filesystem::exists("a/FOOT1985.DAT.tmp.save") &&
                              std::filesystem::exists("a/CMLT1985.DAT.tmp.save");
    };
    DirectoryLock first;
    ASSERT_TRUE(first.acquire(files, "a", first_paths).ok());
    ASSERT_TRUE(save_files(files, "a/FOOT1985.JNL",
                           {{"a/FOOT1985.DAT", "new ratings"}, {"a/CMLT1985.DAT", "new"}}, &first)
                    .ok());
    EXPECT_EQ(second.message(), c.refused ? "Files in use by another run" : "");
    EXPECT_TRUE(temporary_files_there);
    EXPECT_EQ(read_bytes("a/FOOT1985.DAT"), "new ratings");
    EXPECT_EQ(read_bytes("a/CMLT1985.DAT"), "new");
    EXPECT_EQ(std::filesystem::exists("b/CMLT1985.DAT.tmp.save"), c.refused);
    EXPECT_EQ(read_bytes("b/CMLT1985.DAT"), "b's statistics");
    EXPECT_EQ(std::filesystem::is_symlink("b/FOOT1985.DAT"), c.linked);
    for (const char* gone : {"a/FOOT1985.DAT.tmp.save", "a/CMLT1985.DAT.tmp.save", "a/FOOT1985.JNL",
                             "b/FOOT1985.JNL"}) {
      EXPECT_FALSE(std::filesystem::exists(gone)) << gone;
    }
  }
}

// One listing of the season's directory stands for a lookup and a removal
// per target, and for the look for the journal. A name the listing cannot
// settle is looked up: one that is there only in another case may, on a file
// system that ignores case, be that very file, and a link. A listing that
// fails brings every lookup back, with the failures they had.
TEST(SeasonSave, RecoveryWithoutACommitListsTheDirectoryInsteadOfLookingUpEachTarget) {
  struct Case {
    const char* name;
    std::vector<std::pair<FileCall, int>> faults;  // each the k-th call, failing with EIO
    std::vector<std::string> more_files;
    const char* message;  // of the failure, or "" for none
    int listings;
    int journal_opens;
    int lookups;
    int unlinks;
    bool temporary_file_left = false;
  };
  const std::vector<Case> cases = {
      {"listed", {}, {}, "", 1, 0, 0, 1},
      {"listed, so a lookup that would fail is not made",
       {{FileCall::lstat, 1}},
       {},
       "",
       1,
       0,
       0,
       1},
      {"listed, with a target's name in another case", {}, {"scor1985.bak"}, "", 1, 0, 1, 2},
      {"listed, with the journal's name in another case", {}, {"foot1985.jnl"}, "", 1, 1, 0, 1},
      {"the listing fails", {{FileCall::list_directory, 1}}, {}, "", 1, 1, 8, 8},
      {"the listing fails, then the journal's open",
       {{FileCall::list_directory, 1}, {FileCall::open, 1}},
       {},
       "Device I/O Error",
       1,
       1,
       0,
       0,
       true},
      {"the listing fails, then the third lookup",
       {{FileCall::list_directory, 1}, {FileCall::lstat, 3}},
       {},
       "Device I/O Error",
       1,
       1,
       3,
       2},
  };
  const std::vector<std::string> targets = season_files().save_targets();
  ASSERT_EQ(targets.size(), 8u);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    class CountingJournalOpens : public MemoryFileSystem {
     public:
      int open(const char* path, int flags, mode_t mode) override {
        if (same_ignoring_case(path, "FOOT1985.JNL")) ++journal_opens;
        return MemoryFileSystem::open(path, flags, mode);
      }
      int journal_opens = 0;
    };
    CountingJournalOpens files;
    std::vector<std::string> kept = {"FOOT1985.DAT", "CMLT1985.DAT", "FOOT1986.DAT", "SCOR1985.CSV",
                                     "OTHER.DAT.tmp.save"};
    kept.insert(kept.end(), c.more_files.begin(), c.more_files.end());
    for (const std::string& name : kept) files.put(name, "bytes");
    files.put("FOOT1985.DAT.tmp.save", "half");
    if (c.temporary_file_left) kept.push_back("FOOT1985.DAT.tmp.save");
    std::sort(kept.begin(), kept.end());
    for (const auto& [call, k] : c.faults) files.fail_call(call, k, EIO);
    EXPECT_EQ(recover_save(files, "FOOT1985.JNL", targets).message(), c.message);
    EXPECT_EQ(files.calls(FileCall::list_directory), c.listings);
    EXPECT_EQ(files.journal_opens, c.journal_opens);
    EXPECT_EQ(files.calls(FileCall::lstat), c.lookups);
    EXPECT_EQ(files.calls(FileCall::unlink), c.unlinks);
    EXPECT_EQ(files.names(), kept);
  }
}

}  // namespace
}  // namespace football

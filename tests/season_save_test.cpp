// The order in which a save makes its steps durable: every new file synced
// before the journal, the journal and the new names synced before any
// rename (the commit), the renames synced before the journal goes, each
// directory synced once at each of those two points, however many files it
// holds, and the journal's removal synced.

#include "storage/season_save.h"

#include <errno.h>
#include <fcntl.h>
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "storage/memory_file_system.h"

namespace football {
namespace {

// Notes the calls that decide what a crash leaves: syncs (of a file, or of a
// directory by its name), renames and removals.
class SyncLog : public MemoryFileSystem {
 public:
  std::vector<std::string> events;

  int open(const char* path, int flags, mode_t mode) override {
    const int fd = MemoryFileSystem::open(path, flags, mode);
    if (fd >= 0) names_[fd] = path;
    return fd;
  }
  int fsync(int fd) override {
    const int result = MemoryFileSystem::fsync(fd);
    events.push_back("sync " + names_[fd]);
    return result;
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

TEST(SeasonSave, EachDirectoryIsSyncedOnceAtTheCommitAndOnceAfterTheRenames) {
  struct Case {
    const char* name;
    std::vector<std::string> paths;
    std::vector<std::string> events;
  };
  const std::vector<Case> cases = {
      {"a week's three files beside the journal",
       {"FOOT1985.DAT", "CMLT1985.DAT", "SCOR1985.CSV"},
       {"sync FOOT1985.DAT.tmp.save", "sync CMLT1985.DAT.tmp.save", "sync SCOR1985.CSV.tmp.save",
        "sync FOOT1985.JNL", "sync .", "rename FOOT1985.DAT", "rename CMLT1985.DAT",
        "rename SCOR1985.CSV", "sync .", "unlink FOOT1985.JNL", "sync ."}},
      {"files in two directories",
       {"sub/FOOT1985.DAT", "CMLT1985.DAT", "sub/SCOR1985.CSV"},
       {"sync sub/FOOT1985.DAT.tmp.save", "sync CMLT1985.DAT.tmp.save",
        "sync sub/SCOR1985.CSV.tmp.save", "sync FOOT1985.JNL", "sync .", "sync sub",
        "rename sub/FOOT1985.DAT", "rename CMLT1985.DAT", "rename sub/SCOR1985.CSV", "sync sub",
        "sync .", "unlink FOOT1985.JNL", "sync ."}},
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

}  // namespace
}  // namespace football

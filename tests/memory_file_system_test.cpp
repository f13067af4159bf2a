/*
 * Runs one fixed script of file calls first on the system's file operations and then on the
 * in-memory ones, and compares the two traces line by line, so the real disk supplies the expected
 * results. The script carries descriptors and files from one step to the next, so its steps depend
 * on their order. The tests after it drive mainly the in-memory system, for what a disk won't do
 * on request: fail at a chosen call, or write short.
 */
#include "storage/memory_file_system.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "directory_entries.h"
#include "temp_dir.h"

namespace football {
namespace {

// Each call's result as a line: its value (or "fd" for a descriptor, whose
// number differs between the two), or the error.
class Trace {
 public:
  // Both forms hand the result back unchanged, so a call can be traced and its descriptor still
  // used in the same statement.
  long operator()(const std::string& what, long result) { return note(what, result, false); }
  int fd(const std::string& what, int result) { return static_cast<int>(note(what, result, true)); }
  void line(const std::string& text) { lines.push_back(text); }
  std::vector<std::string> lines;

 private:
  // A write of five bytes becomes "write: 5" and a good open "create: fd". errno is looked at only
  // for a negative result, so an error left by an earlier call can't slip into the trace.
  long note(const std::string& what, long result, bool descriptor) {
    std::string shown;
    if (result < 0) {
      shown = std::strerror(errno);
    } else {
      shown = descriptor ? "fd" : std::to_string(result);
    }
    lines.push_back(what + ": " + shown);
    return result;
  }
};

// `label` stands for the path, which for a temporary file differs.
std::string stat_line(FileOps& f, const std::string& path, const std::string& label = "") {
  // Built before the call, so that nothing runs between a failing stat and the reading of errno.
  const std::string what = "stat " + (label.empty() ? path : label) + ": ";
  struct stat info {};
  if (f.stat(path.c_str(), &info) != 0) return what + std::strerror(errno);
  // A directory's size is the file system's own affair, so neither it nor the mode is shown.
  if (S_ISDIR(info.st_mode)) return what + "directory";
  char mode[8];
  // The mask drops the file type and keeps the permission bits: 0100640 shows as "0640".
  std::snprintf(mode, sizeof mode, "%04o", static_cast<unsigned>(info.st_mode & 07777));
  return what + (S_ISREG(info.st_mode) ? "file " : "other ") + mode + " size " +
         std::to_string(info.st_size);
}

// The entries sorted, as the order of a listing is the disk's own.
std::string list_line(FileOps& f, const std::string& path) {
  const std::string what = "list " + path + ":";
  std::vector<DirectoryEntry> entries;
  if (f.list_directory(path.c_str(), entries) != 0) return what + " " + std::strerror(errno);
  std::sort(entries.begin(), entries.end(),
            [](const DirectoryEntry& a, const DirectoryEntry& b) { return a.name < b.name; });
  std::string shown;
  for (const DirectoryEntry& entry : entries) {
    const char* type = entry.type == EntryType::regular         ? "file"
                       : entry.type == EntryType::symbolic_link ? "link"
                       : entry.type == EntryType::other         ? "other"
                                                                : "unknown";
    shown += " " + entry.name + " " + type;
  }
  return what + shown;
}

// `size` may be at most the 64 bytes of the buffer. At the end of the file the result is an empty
// pair of quotes, which differs from the text of an error.
std::string read_line(FileOps& f, int fd, size_t size) {
  char buffer[64];
  const ssize_t got = f.read(fd, buffer, size);
  if (got < 0) return std::string("read: ") + std::strerror(errno);
  return "read: \"" + std::string(buffer, static_cast<size_t>(got)) + "\"";
}

// The calls the storage code makes, with the flags it uses, and the
// failures it relies on telling apart.
std::vector<std::string> exercise(FileOps& f) {
  Trace t;
  t.fd("open absent", f.open("A", O_RDONLY, 0));
  // O_EXCL lets only the first of these two creates succeed; the second must report that the file
  // exists.
  int a = t.fd("create", f.open("A", O_WRONLY | O_CREAT | O_EXCL, 0666));
  t.fd("create again", f.open("A", O_WRONLY | O_CREAT | O_EXCL, 0666));
  t("write", f.write(a, "hello", 5));
  t.line(read_line(f, a, 10));  // write only
  t("close", f.close(a));
  // The script opens nothing between the two closes, so the number has not been given out again
  // and the second close meets a bad descriptor.
  t("close twice", f.close(a));
  a = t.fd("open to append", f.open("A", O_WRONLY | O_APPEND, 0));
  t("append", f.write(a, " world", 6));
  t("close", f.close(a));

  // Stays open across the rename below. The four bytes read here are "hell" of "hello world",
  // which leaves the offset at 4.
  const int old = t.fd("open to read", f.open("A", O_RDONLY, 0));
  t("write to a file open to read", f.write(old, "x", 1));
  t.line(read_line(f, old, 4));

  // The replace: a temporary file beside the target, renamed over it. The
  // descriptor open on the old file still reads the old bytes.
  std::string temp = "A.tmp.XXXXXX";
  const int fresh = t.fd("make_temp", f.make_temp(temp));
  // The six filled-in characters differ between the two systems, so only the shape is traced:
  // "A.tmp." and six more make 12.
  t.line(temp.rfind("A.tmp.", 0) == 0 && temp.size() == 12 && temp != "A.tmp.XXXXXX"
             ? "template filled in"
             : "template: " + temp);
  t.line(stat_line(f, temp, "temp"));
  // Set on the temporary file before the rename, so that A has mode 0640 from the moment it holds
  // the new bytes.
  t("fchmod", f.fchmod(fresh, 0640));
  t("write", f.write(fresh, "new", 3));
  t("fsync", f.fsync(fresh));
  t("close", f.close(fresh));
  t("rename over", f.rename(temp.c_str(), "A"));
  t.line(stat_line(f, temp, "temp"));
  t.line(stat_line(f, "A"));
  // Continues at offset 4 of the replaced file and gives "o world"; a rename that copied bytes
  // into the old file would show here.
  t.line(read_line(f, old, 64));
  t("close", f.close(old));

  // Size 0 after this open, then 2 after the write.
  const int rw = t.fd("open to truncate", f.open("A", O_RDWR | O_TRUNC, 0));
  t.line(stat_line(f, "A"));
  t("write", f.write(rw, "xy", 2));
  t("close", f.close(rw));
  t.line(stat_line(f, "A"));  // truncating kept the mode

  // The directory, opened to be synced after a rename.
  t.fd("file as directory", f.open("A", O_RDONLY | O_DIRECTORY, 0));
  const int dir = t.fd("open directory", f.open(".", O_RDONLY | O_DIRECTORY, 0));
  t("fsync directory", f.fsync(dir));
  t.line(read_line(f, dir, 1));
  t("write to directory", f.write(dir, "x", 1));
  t("close directory", f.close(dir));
  t.fd("directory to write", f.open(".", O_WRONLY, 0));
  t.line(stat_line(f, "."));

  // No such directory, or a file where a directory should be.
  t.fd("create in absent directory", f.open("none/B", O_WRONLY | O_CREAT, 0666));
  t.fd("create under a file", f.open("A/B", O_WRONLY | O_CREAT, 0666));
  t.line(stat_line(f, "none"));
  t.line(stat_line(f, "A/B"));
  t("rename absent", f.rename("none", "B"));
  t("rename into absent directory", f.rename("A", "none/B"));
  t("rename to itself", f.rename("A", "A"));
  std::string no_x = "A.tmp";
  t.fd("make_temp without X", f.make_temp(no_x));
  std::string elsewhere = "none/A.XXXXXX";
  t.fd("make_temp in absent directory", f.make_temp(elsewhere));

  t("unlink absent", f.unlink("B"));
  const int c = t.fd("create 0600", f.open("C", O_WRONLY | O_CREAT, 0600));
  t("close", f.close(c));
  t.line(stat_line(f, "C"));
  t("unlink", f.unlink("C"));
  t("unlink twice", f.unlink("C"));
  t("fsync bad descriptor", f.fsync(-1));
  t("fchmod bad descriptor", f.fchmod(-1, 0600));
  t("close bad descriptor", f.close(-1));

  // The listing that stands for a lookup of every name in a directory.
  t.line(list_line(f, "."));
  t.line(list_line(f, "none"));
  t.line(list_line(f, "A"));
  t.line(list_line(f, "A/B"));
  return t.lines;
}

TEST(MemoryFileSystem, GivesTheResultsAndErrorsOfTheRealFileSystem) {
  std::vector<std::string> real_trace;
  std::vector<std::string> real_names;
  std::string real_a;
  {
    // The system cuts the mode of a new file by the process's umask, so a fixed one keeps the real
    // trace independent of whoever runs the test. The inner block ends the mask and the directory
    // before the in-memory run, hence the copies kept outside it.
    UmaskFor mask(022);
    TempDir dir;
    real_trace = exercise(system_file_ops());
    real_names = directory_entries(dir.path());
    real_a = read_bytes("A");
  }
  MemoryFileSystem memory;
  const std::vector<std::string> memory_trace = exercise(memory);
  EXPECT_EQ(memory_trace, real_trace);
  EXPECT_EQ(memory.names(), real_names);
  EXPECT_EQ(memory.contents("A"), real_a);
  // Every descriptor the script obtained has been closed, even the one whose file was replaced.
  EXPECT_EQ(memory.open_descriptors(), 0u);
  // A sanity check of the script itself: the rename did replace the file.
  EXPECT_EQ(real_a, "xy");
}

// A name without '/' lives in ".", "a/b" in the directory "a", and a
// listing shows one directory's own entries only, as a disk does.
TEST(MemoryFileSystem, ListsTheEntriesOfOneDirectoryAsTheRealFileSystem) {
  const std::vector<std::pair<std::string, std::string>> cases = {
      {".", "list .: X file a other"},
      {"a", "list a: b file c other"},
      {"a/c", "list a/c: d file"},
      {"a/b", "list a/b: Not a directory"},
      {"z", "list z: No such file or directory"},
      {"z/y", "list z/y: No such file or directory"},
  };
  MemoryFileSystem memory;
  memory.put("X", "x");
  memory.make_directory("a");
  memory.put("a/b", "b");
  memory.make_directory("a/c");
  memory.put("a/c/d", "d");
  TempDir dir;
  write_bytes("X", "x");
  std::filesystem::create_directories("a/c");
  write_bytes("a/b", "b");
  write_bytes("a/c/d", "d");
  for (const auto& [directory, line] : cases) {
    EXPECT_EQ(list_line(memory, directory), line);
    EXPECT_EQ(list_line(system_file_ops(), directory), line);
  }
  // A listing that fails counts as a call too, as three of the six do. Putting files and making
  // directories counts as none.
  EXPECT_EQ(memory.calls(FileCall::list_directory), static_cast<int>(cases.size()));
  EXPECT_EQ(memory.total_calls(), static_cast<int>(cases.size()));
}

// Each row goes through three rounds of setup and call: the first succeeds, the second fails with
// EIO, the third succeeds again.
TEST(MemoryFileSystem, TheChosenCallFailsWithItsErrorAndChangesNothing) {
  struct Case {
    FileCall call;
    std::function<void(MemoryFileSystem&)> setup;  // makes no such call
    std::function<long(MemoryFileSystem&)> once;   // makes exactly one
  };
  int fd = -1;
  // Makes fchmod ask for 0600, 0640 and 0600 in turn, so the failing second call asks for a mode
  // other than the current one and a change would be noticed.
  int round = 0;
  // `flags` is captured by value because it is gone once open_a returns; `fd` is shared by
  // reference with the call that uses it.
  auto open_a = [&](int flags) {
    return [&fd, flags](MemoryFileSystem& f) { fd = f.open("A", flags, 0); };
  };
  auto nothing = [](MemoryFileSystem&) {};
  // Setup is repeated before each round because a success uses up what it made: R is renamed away,
  // U unlinked, the descriptor closed.
  const Case cases[] = {
      {FileCall::open, [](MemoryFileSystem& f) { f.put("N", "n"); },
       [](MemoryFileSystem& f) { return f.open("N", O_WRONLY | O_TRUNC, 0); }},
      {FileCall::make_temp, nothing,
       [](MemoryFileSystem& f) {
         std::string temp = "A.tmp.XXXXXX";
         return f.make_temp(temp);
       }},
      {FileCall::read, open_a(O_RDONLY),
       [&](MemoryFileSystem& f) {
         char c;
         return f.read(fd, &c, 1);
       }},
      {FileCall::write, open_a(O_WRONLY | O_APPEND),
       [&](MemoryFileSystem& f) { return f.write(fd, "more", 4); }},
      {FileCall::fsync, open_a(O_RDONLY), [&](MemoryFileSystem& f) { return f.fsync(fd); }},
      {FileCall::start_writeback, open_a(O_WRONLY),
       [&](MemoryFileSystem& f) { return f.start_writeback(fd); }},
      {FileCall::fchmod, open_a(O_RDONLY),
       [&](MemoryFileSystem& f) { return f.fchmod(fd, ++round % 2 ? 0600 : 0640); }},
      {FileCall::stat, nothing,
       [](MemoryFileSystem& f) {
         struct stat info {};
         return f.stat("A", &info);
       }},
      {FileCall::rename, [](MemoryFileSystem& f) { f.put("R", "r"); },
       [](MemoryFileSystem& f) { return f.rename("R", "A"); }},
      {FileCall::close, open_a(O_RDONLY), [&](MemoryFileSystem& f) { return f.close(fd); }},
      {FileCall::unlink, [](MemoryFileSystem& f) { f.put("U", "u"); },
       [](MemoryFileSystem& f) { return f.unlink("U"); }},
      {FileCall::list_directory, nothing,
       [](MemoryFileSystem& f) {
         // Were the stale entry kept, a good listing would hold two entries and a failed one would
         // hold one.
         std::vector<DirectoryEntry> entries{{"stale", EntryType::unknown}};
         const int result = f.list_directory(".", entries);
         // What a failing listing leaves is no listing at all.
         const size_t expected = result == 0 ? 1 : 0;
         EXPECT_EQ(entries.size(), expected);
         return result;
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(file_call_name(c.call));
    MemoryFileSystem f;
    f.put("A", "old");
    // Takes names, contents and modes through accessors that are not counted as calls, or the
    // count checked below would be off.
    auto files_now = [&f] {
      std::map<std::string, std::string> now;
      for (const std::string& name : f.names()) {
        now[name] = *f.contents(name) + " mode " + std::to_string(*f.permissions(name));
      }
      return now;
    };
    // Armed before the first setup, which is why a setup must not make the call under test.
    f.fail_call(c.call, 2, EIO);
    c.setup(f);
    EXPECT_GE(c.once(f), 0);

    c.setup(f);
    const auto before = files_now();
    // Compared with the count taken here, not with zero, since descriptors from the first round
    // may still be open.
    const size_t descriptors = f.open_descriptors();
    errno = 0;
    EXPECT_EQ(c.once(f), -1);
    EXPECT_EQ(errno, EIO);
    EXPECT_EQ(files_now(), before);
    if (c.call == FileCall::close) {
      // Released all the same, as Linux does.
      EXPECT_EQ(f.open_descriptors(), descriptors - 1);
      EXPECT_EQ(f.close(fd), -1);
      EXPECT_EQ(errno, EBADF);
    } else {
      EXPECT_EQ(f.open_descriptors(), descriptors);
    }
    // For close the third call is the one just above that got EBADF.
    EXPECT_EQ(f.calls(c.call), c.call == FileCall::close ? 3 : 2);

    c.setup(f);
    EXPECT_GE(c.once(f), 0);  // only the second call fails
  }
}

TEST(MemoryFileSystem, WritesComeInPiecesOfTheLimit) {
  MemoryFileSystem f;
  f.limit_write_size(3);
  const int fd = f.open("A", O_WRONLY | O_CREAT, 0644);
  // The caller goes on with what is left: 3 of 8 bytes, 3 of 5, then the last 2.
  EXPECT_EQ(f.write(fd, "abcdefgh", 8), 3);
  EXPECT_EQ(f.write(fd, "defgh", 5), 3);
  EXPECT_EQ(f.write(fd, "gh", 2), 2);
  EXPECT_EQ(f.contents("A"), "abcdefgh");
  EXPECT_EQ(f.calls(FileCall::write), 3);
}

TEST(MemoryFileSystem, TemporaryNamesAreNewEveryTimeAndTheFilesPrivate) {
  MemoryFileSystem f;
  f.put("DATA", "x");
  std::set<std::string> seen;
  for (int i = 0; i < 200; ++i) {
    std::string temp = "DATA.tmp.XXXXXX";
    const int fd = f.make_temp(temp);
    ASSERT_GE(fd, 0);
    EXPECT_EQ(f.close(fd), 0);
    EXPECT_EQ(temp.rfind("DATA.tmp.", 0), 0u);
    // Nine characters of "DATA.tmp." and six filled in.
    EXPECT_EQ(temp.size(), 15u);
    EXPECT_EQ(f.permissions(temp), 0600u);
    EXPECT_TRUE(seen.insert(temp).second) << temp;
  }
  // The 200 temporary files were closed but not removed, so they stand beside DATA and no later
  // name may repeat one.
  EXPECT_EQ(f.names().size(), 201u);
  EXPECT_EQ(f.contents("DATA"), "x");
  EXPECT_EQ(std::set<std::string>(f.temp_paths().begin(), f.temp_paths().end()), seen);
}

}  // namespace
}  // namespace football

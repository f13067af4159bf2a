/*
 * Checks the whole-file read and the atomic replace, mostly against an in-memory file system that
 * can make a chosen system call fail with a chosen errno and that counts calls and open
 * descriptors. A test plants a file, arranges a failure, runs the operation and then looks at the
 * message, the bytes under the name, leftover temporary files and descriptors still open. Call
 * numbers count from the last reset, so a test that reuses the fixture resets it before arranging
 * the next failure. The AtomicFileOnDisk tests repeat the main points with real system calls.
 */
#include "storage/atomic_file.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <string>
#include <vector>

#include "directory_entries.h"
#include "storage/memory_file_system.h"
#include "temp_dir.h"

namespace football {
namespace {

struct FileRead {
  Status status;
  std::string bytes;
  bool absent = false;
};

// The result starts empty on each call, so bytes seen after a failure cannot be left over from an
// earlier read.
FileRead read_file(FileOps& files, const std::string& path) {
  FileRead r;
  r.status = read_whole_file(files, path, r.bytes, r.absent);
  return r;
}

// The mask drops the file type bits that st_mode also holds. A failed stat is recorded as a test
// failure but does not stop the test.
mode_t permissions_of(const std::string& path) {
  struct stat info {};
  EXPECT_EQ(::stat(path.c_str(), &info), 0) << path;
  return info.st_mode & 07777;
}

// GoogleTest builds a new fixture for each test, so files and call counts do not carry over from
// one test to the next.
class AtomicFile : public ::testing::Test {
 protected:
  MemoryFileSystem files;
  // The length is given because the text holds a null byte, where a plain C string would end: 3 +
  // 1 + 8 + 1 = 13 bytes.
  const std::string old_bytes = std::string("old\0contents\x1a", 13);
};

TEST(FileErrorMessage, MapsSystemErrorsToTheProgramMessages) {
  struct Case {
    int error_number;
    FileStep step;
    const char* message;
  };
  // The step matters as much as the error number: EACCES is "Disk Write Protect" while writing but
  // "Permission Denied" while reading.
  const Case cases[] = {
      {ENOSPC, FileStep::write, "Disk full"},
      {EDQUOT, FileStep::write, "Disk full"},
      {ENOSPC, FileStep::create, "Disk full"},
      {EIO, FileStep::write, "Device I/O Error"},
      {EIO, FileStep::read, "Device I/O Error"},
      {EFBIG, FileStep::write, "File too large"},
      {EROFS, FileStep::create, "Disk Write Protect"},
      {EACCES, FileStep::write, "Disk Write Protect"},
      {EPERM, FileStep::create, "Disk Write Protect"},
      {EACCES, FileStep::read, "Permission Denied"},
      {EMFILE, FileStep::create, "Too many files"},
      {ENFILE, FileStep::read, "Too many files"},
      {ENOENT, FileStep::create, "Too many files"},
      {EEXIST, FileStep::create, "Too many files"},
      {ENXIO, FileStep::write, "Disk not Ready"},
      {ENODEV, FileStep::read, "Disk not Ready"},
      {ENOTCONN, FileStep::create, "Disk not Ready"},
      {EISDIR, FileStep::write, "Disk Media Error"},
      {EINVAL, FileStep::read, "Disk Media Error"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(file_error_message(c.error_number, c.step), c.message)
        << "errno " << c.error_number << " step " << static_cast<int>(c.step);
  }
}

TEST_F(AtomicFile, ReadsEveryByteOfAFileLargerThanOneBuffer) {
  std::string bytes;
  // As 7 is odd, the pattern runs through all 256 byte values before it repeats, null and control
  // bytes included.
  for (int i = 0; i < 20000; ++i) bytes.push_back(static_cast<char>(i * 7));
  files.put("DATA", bytes);

  const FileRead got = read_file(files, "DATA");
  EXPECT_FALSE(got.absent);
  EXPECT_TRUE(got.status.ok());
  EXPECT_EQ(got.bytes, bytes);
  EXPECT_EQ(files.open_descriptors(), 0u);
}

TEST_F(AtomicFile, AnAbsentFileIsReportedAsAbsentNotAsAnError) {
  const FileRead got = read_file(files, "NONE");
  EXPECT_TRUE(got.absent);
  // The status is ok here too, so a caller has to look at `absent` to tell a missing file from an
  // empty one.
  EXPECT_TRUE(got.status.ok());
  EXPECT_TRUE(files.names().empty());
}

TEST_F(AtomicFile, ReadFailuresCarryTheirMessage) {
  files.put("DATA", old_bytes);
  files.fail_call(FileCall::open, 1, EACCES);
  EXPECT_EQ(read_file(files, "DATA").status.message(), "Permission Denied");

  // The reset restarts the call counts but keeps the stored files, so DATA need not be planted
  // again.
  files.reset();
  files.fail_call(FileCall::read, 1, EIO);
  const FileRead got = read_file(files, "DATA");
  EXPECT_EQ(got.status.message(), "Device I/O Error");
  EXPECT_FALSE(got.absent);
  // The descriptor has to be closed on the failure path as well.
  EXPECT_EQ(files.calls(FileCall::close), 1);
  EXPECT_EQ(files.open_descriptors(), 0u);

  files.reset();
  // An interrupted read is tried again and does not show up as an error.
  files.fail_call(FileCall::read, 1, EINTR);
  EXPECT_EQ(read_file(files, "DATA").bytes, old_bytes);
}

// A file that cannot be read ends the run with the program's message, and
// names the file and the system's words for the cause.
TEST_F(AtomicFile, AFileThatCannotBeReadNamesItselfAndTheCause) {
  files.put("DATA", old_bytes);
  struct Case {
    FileCall call;
    int error_number;
    const char* message;
    const char* cause;
  };
  // The message is the program's own class of error, the cause the C library's wording for the
  // errno; ELOOP shows why both are kept, as "Disk Media Error" alone says little.
  const Case cases[] = {
      {FileCall::open, EACCES, "Permission Denied", "DATA cannot be read: Permission denied"},
      {FileCall::open, ELOOP, "Disk Media Error",
       "DATA cannot be read: Too many levels of symbolic links"},
      {FileCall::fstat, EIO, "Device I/O Error", "DATA cannot be read: Input/output error"},
      {FileCall::read, EIO, "Device I/O Error", "DATA cannot be read: Input/output error"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.cause);
    files.reset();
    files.fail_call(c.call, 1, c.error_number);
    const FileRead got = read_file(files, "DATA");
    EXPECT_EQ(got.status.message(), c.message);
    EXPECT_EQ(got.status.cause(), c.cause);
    EXPECT_EQ(got.bytes, "");
    EXPECT_EQ(files.open_descriptors(), 0u);
  }
}

// On the disk: a loop of links, and the kinds of file in a file's place,
// each named; a pipe handed over by its descriptor's name is read whole.
TEST(AtomicFileOnDisk, WhatIsInAFilesPlaceIsNamedAndAPipeByItsDescriptorIsRead) {
  const ScratchDir dir;
  const std::string loop = (dir / "LOOP").string();
  // The link's target is relative to the directory that holds the link, so LOOP points at itself
  // and following it ends in ELOOP.
  std::filesystem::create_symlink("LOOP", loop);
  const std::string fifo = (dir / "FIFO").string();
  // Nothing opens the writing end, so an ordinary blocking open for reading would wait forever;
  // the read has to refuse the FIFO without waiting for a writer.
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  struct Case {
    std::string path;
    std::string message;
    std::string cause;
  };
  const Case cases[] = {
      {loop, "Disk Media Error", loop + " cannot be read: Too many levels of symbolic links"},
      {fifo, fifo + " is not a regular file (a FIFO)", ""},
      {dir.path().string(), dir.path().string() + " is not a regular file (a directory)", ""},
      {"/dev/null", "/dev/null is not a regular file (a character device)", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    const FileRead got = read_file(system_file_ops(), c.path);
    EXPECT_EQ(got.status.message(), c.message);
    EXPECT_EQ(got.status.cause(), c.cause);
  }

  int ends[2];
  ASSERT_EQ(::pipe(ends), 0);
  const std::string sent = "week,home,home_points,away,away_points\r\n";
  // The short line fits in the pipe's buffer, so the write completes before there is a reader. The
  // writing end is closed next, as the read would otherwise never meet the end of the file.
  ASSERT_EQ(::write(ends[1], sent.data(), sent.size()), static_cast<ssize_t>(sent.size()));
  ::close(ends[1]);
  // The reading end must stay open until the read returns, since the path names that very
  // descriptor.
  const FileRead got = read_file(system_file_ops(), "/dev/fd/" + std::to_string(ends[0]));
  ::close(ends[0]);
  EXPECT_EQ(got.status.message(), "");
  EXPECT_EQ(got.bytes, sent);
}

// What is not a season's file is refused without being read whole: a
// directory, a device or a FIFO in its place, or a file far too large.
TEST_F(AtomicFile, OnlyARegularFileOfASeasonsSizeIsRead) {
  files.make_directory("DIR");
  // One byte over the limit here and exactly the limit below, so a comparison that is off by one
  // fails the test.
  files.put("HUGE", std::string(kMostDataFileBytes + 1, 'x'));
  files.put("LARGEST", std::string(kMostDataFileBytes, 'x'));
  EXPECT_EQ(read_file(files, "DIR").status.message(), "DIR is not a regular file (a directory)");
  EXPECT_EQ(read_file(files, "HUGE").status.message(),
            "HUGE is too large for a season (over 64 KiB)");
  // This stands before the read of LARGEST, which does call read; it shows that DIR and HUGE were
  // refused before a byte was fetched.
  EXPECT_EQ(files.calls(FileCall::read), 0);
  EXPECT_EQ(read_file(files, "LARGEST").bytes.size(), static_cast<size_t>(kMostDataFileBytes));
  EXPECT_EQ(files.open_descriptors(), 0u);
}

TEST_F(AtomicFile, ReplaceLeavesExactlyTheNewBytesAndNoTemporaryFile) {
  // The old contents are far longer than the seven new bytes, so a write over them in place would
  // leave a tail that the comparison finds.
  files.put("DATA", std::string(5000, 'x'));
  const std::string fresh("new\r\n\x1a\0", 7);

  EXPECT_TRUE(replace_file(files, "DATA", fresh).ok());
  EXPECT_EQ(files.contents("DATA"), fresh);
  EXPECT_EQ(files.names(), std::vector<std::string>{"DATA"});
  EXPECT_EQ(files.open_descriptors(), 0u);
}

TEST_F(AtomicFile, TheTemporaryFileIsUniqueAndBesideTheTarget) {
  files.make_directory("sub");
  const std::string target = "sub/DATA";

  ASSERT_TRUE(replace_file(files, target, "one").ok());
  ASSERT_TRUE(replace_file(files, target, "two").ok());

  ASSERT_EQ(files.temp_paths().size(), 2u);
  for (const std::string& temp : files.temp_paths()) {
    // Searching backwards from position 0 can match only at the start, which makes this a prefix
    // test.
    EXPECT_EQ(temp.rfind(target + ".tmp.", 0), 0u) << temp;
    // ".tmp." and six filled-in characters make 11, so for "sub/DATA" the name has 8 + 11 = 19
    // characters.
    EXPECT_EQ(temp.size(), target.size() + 11) << temp;
    EXPECT_NE(temp, target + ".tmp.XXXXXX");  // the template was filled in
  }
  EXPECT_NE(files.temp_paths()[0], files.temp_paths()[1]);
  EXPECT_EQ(files.contents(target), "two");
  EXPECT_EQ(files.names("sub"), std::vector<std::string>{"DATA"});
  EXPECT_EQ(files.names(), std::vector<std::string>{"sub"});
}

TEST_F(AtomicFile, ShortAndInterruptedWritesStillWriteEverything) {
  std::string bytes;
  for (int i = 0; i < 1000; ++i) bytes.push_back(static_cast<char>('a' + i % 26));
  // With at most 7 bytes taken per call, 1000 bytes need at least 143 writes, which is why the
  // count below must exceed 1000 / 7 = 142. The third write and the first fsync are also
  // interrupted once and have to be repeated.
  files.limit_write_size(7);
  files.fail_call(FileCall::write, 3, EINTR);
  files.fail_call(FileCall::fsync, 1, EINTR);

  EXPECT_TRUE(replace_file(files, "DATA", bytes).ok());
  EXPECT_EQ(files.contents("DATA"), bytes);
  EXPECT_GT(files.calls(FileCall::write), 1000 / 7);
}

TEST_F(AtomicFile, ANewFileGetsTheOrdinaryCreateMode) {
  UmaskFor mask(027);
  ASSERT_TRUE(replace_file(files, "DATA", "x").ok());
  // 0666 without the umask bits 027 leaves 0640.
  EXPECT_EQ(files.permissions("DATA"), 0640u);
}

TEST_F(AtomicFile, AReplacedFileKeepsItsPermissions) {
  UmaskFor mask(022);
  // 0604 differs from the 0644 that umask 022 would give a new file, so the check passes only if
  // the old file's mode was carried over.
  files.put("DATA", old_bytes, 0604);

  ASSERT_TRUE(replace_file(files, "DATA", "x").ok());
  EXPECT_EQ(files.permissions("DATA"), 0604u);
}

TEST_F(AtomicFile, AFailedReplaceKeepsTheOldFileAndRemovesTheTemporaryFile) {
  struct Case {
    FileCall call;
    int k;
    int error_number;
    const char* message;
  };
  // The cases follow the replace from its first stat to the rename; `k` says which call of that
  // kind fails. A failed fsync or close counts too, since a system may report a delayed write
  // error only there, and the old file must not have been replaced by then.
  const Case cases[] = {
      {FileCall::stat, 1, EACCES, "Disk Write Protect"},
      {FileCall::make_temp, 1, ENOSPC, "Disk full"},
      {FileCall::make_temp, 1, EACCES, "Disk Write Protect"},
      {FileCall::make_temp, 1, EEXIST, "Too many files"},
      {FileCall::fchmod, 1, EPERM, "Disk Write Protect"},
      {FileCall::write, 1, ENOSPC, "Disk full"},
      {FileCall::write, 2, EIO, "Device I/O Error"},
      {FileCall::write, 3, EDQUOT, "Disk full"},
      {FileCall::write, 2, EFBIG, "File too large"},
      {FileCall::fsync, 1, EIO, "Device I/O Error"},
      {FileCall::close, 1, EIO, "Device I/O Error"},
      {FileCall::rename, 1, EROFS, "Disk Write Protect"},
      {FileCall::rename, 1, EBUSY, "Disk Media Error"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(file_call_name(c.call)) + " #" + std::to_string(c.k));
    files.put("DATA", old_bytes, 0604);
    files.reset();
    // 1000 bytes in pieces of 100 take ten writes, so a failure at the second or third one leaves
    // a partly written temporary file to remove.
    files.limit_write_size(100);
    files.fail_call(c.call, c.k, c.error_number);

    EXPECT_EQ(replace_file(files, "DATA", std::string(1000, 'n')).message(), c.message);
    EXPECT_EQ(files.contents("DATA"), old_bytes);
    EXPECT_EQ(files.permissions("DATA"), 0604u);
    EXPECT_EQ(files.names(), std::vector<std::string>{"DATA"});
    EXPECT_EQ(files.open_descriptors(), 0u);
  }
}

TEST_F(AtomicFile, AFailedFirstSaveLeavesNoFileAtAll) {
  files.fail_call(FileCall::rename, 1, EIO);
  EXPECT_EQ(replace_file(files, "DATA", "new").message(), "Device I/O Error");
  // With no old file to fall back on, an empty directory shows both that the target was not
  // created and that the temporary file is gone.
  EXPECT_TRUE(files.names().empty());
}

TEST_F(AtomicFile, TheDirectoryIsSyncedButItsFailureIsNoError) {
  files.put("DATA", old_bytes);
  ASSERT_TRUE(replace_file(files, "DATA", "new").ok());
  EXPECT_EQ(files.calls(FileCall::fsync), 2);  // the file, then its directory
  // The one open is for the directory; the temporary file's descriptor comes from make_temp, and
  // both are closed.
  EXPECT_EQ(files.calls(FileCall::open), 1);
  EXPECT_EQ(files.calls(FileCall::close), 2);

  files.reset();
  // The second fsync is the directory's and comes after the rename, so the new bytes are already
  // in place when it fails.
  files.fail_call(FileCall::fsync, 2, EIO);
  EXPECT_TRUE(replace_file(files, "DATA", "newer").ok());
  EXPECT_EQ(files.contents("DATA"), "newer");
  EXPECT_EQ(files.calls(FileCall::close), 2);
}

// The same replace on a real disk, in the program's own directory and in
// another one: the rename, the kept permissions and the directory sync are
// what the system does, not what the double says.
TEST(AtomicFileOnDisk, ReplacesTheFileInItsDirectoryAndKeepsItsPermissions) {
  UmaskFor mask(027);
  TempDir dir;
  // TempDir makes its directory the current one, so the relative names "sub" and "DATA" land
  // inside it.
  std::filesystem::create_directory("sub");
  // The first target has no directory part, the second a full path, so both ways of finding the
  // directory for the temporary file are used.
  for (const std::string& target : {std::string("DATA"), (dir.path() / "sub" / "DATA").string()}) {
    SCOPED_TRACE(target);
    ASSERT_TRUE(replace_file(system_file_ops(), target, "first").ok());
    EXPECT_EQ(read_bytes(target), "first");
    EXPECT_EQ(permissions_of(target), 0640u);

    // Umask 027 would give 0640 again, so 0604 after the second replace can only come from the
    // existing file.
    ASSERT_EQ(::chmod(target.c_str(), 0604), 0);
    const std::string fresh("new\r\n\x1a\0", 7);
    ASSERT_TRUE(replace_file(system_file_ops(), target, fresh).ok());
    EXPECT_EQ(read_bytes(target), fresh);
    EXPECT_EQ(permissions_of(target), 0604u);
  }
  EXPECT_EQ(directory_entries(dir.path()), (std::vector<std::string>{"DATA", "sub"}));
  EXPECT_EQ(directory_entries(dir.path() / "sub"), std::vector<std::string>{"DATA"});
}

}  // namespace
}  // namespace football

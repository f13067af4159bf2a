/*
 * Checks reading and writing of numbered rating records in one file, run against an in-memory file
 * system that can make a chosen call fail. A record is 28 four-byte fields, 112 bytes, packed
 * without regard to the 128-byte blocks in which the file grows, so record r starts at byte 112 *
 * (r - 1) and may straddle two blocks. The fixture writes tables that can be recomputed from the
 * record number, then compares them with what is read back or with the raw bytes. Later tests
 * cover refused input and failing calls, after which the old file must be intact.
 */
#include "storage/ratings_file.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cmath>
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "league/teams.h"
#include "storage/memory_file_system.h"

namespace football {
namespace {

const std::string kFile = "FOOT1985.DAT";

// The value must have a stored form, since the optional is dereferenced unchecked; callers pass
// small finite numbers only.
std::string stored_bytes(float value) {
  const StoredSingle stored = *to_stored_single(value);
  return std::string(stored.begin(), stored.end());
}

class RatingsFile : public ::testing::Test {
 protected:
  // Ratings k + record / 4 for record `record`, so every field of every
  // record differs.
  static TeamTable ratings_of_record(int record) {
    TeamTable r{};
    // Quarters of this size are exact in binary32 and in the stored form, so tables can be
    // compared with == after a round trip.
    for (int k = 1; k <= kBuiltInTeams; ++k) r[k] = static_cast<float>(k) + record * 0.25f;
    return r;
  }
  void write(int record) { ASSERT_TRUE(write_rating(record, ratings_of_record(record)).ok()); }
  // Hands back the Status instead of asserting on it, for the tests that expect a refusal.
  Status write_rating(int record, const TeamTable& rating) {
    return write_ratings_record(files, kFile, record, kBuiltInTeams, rating);
  }
  TeamTable read(int record) {
    TeamTable rating;
    rating.fill(-1);  // so a field left out shows
    // Slot 0 belongs to no team and is 0 in the expected tables, so it must not keep the -1 when
    // whole tables are compared.
    rating[0] = 0;
    EXPECT_TRUE(read_ratings_record(files, kFile, record, kBuiltInTeams, rating).ok());
    return rating;
  }
  Status read_failure(int record) {
    TeamTable rating;
    return read_ratings_record(files, kFile, record, kBuiltInTeams, rating);
  }
  static TeamTable zeros() { return TeamTable{}; }

  // The file's bytes; a missing file fails the test.
  std::string stored() const {
    const auto bytes = files.contents(kFile);
    EXPECT_TRUE(bytes) << kFile << " is missing";
    return bytes.value_or("");
  }

  // The test framework builds a new fixture for each test, so each starts with no files and a zero
  // table.
  MemoryFileSystem files;
  TeamTable rating{};
};

TEST_F(RatingsFile, AnAbsentFileReadsAsZerosAndIsNotCreated) {
  EXPECT_EQ(read(3), zeros());
  EXPECT_TRUE(files.names().empty());
}

TEST_F(RatingsFile, ReadingTouchesNothing) {
  std::string bytes(256, '\0');
  for (size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<char>(i);
  files.put(kFile, bytes);
  read(1);
  read(2);
  // Record 9 would start at byte 896, far beyond these 256 bytes; reading it must not grow the
  // file.
  read(9);
  EXPECT_EQ(stored(), bytes);
  EXPECT_EQ(files.calls(FileCall::write), 0);
  EXPECT_EQ(files.calls(FileCall::make_temp), 0);
  EXPECT_EQ(files.calls(FileCall::rename), 0);
}

TEST_F(RatingsFile, FieldsAreInLeagueOrder) {
  write(1);
  const std::string bytes = stored();
  ASSERT_EQ(bytes.size(), 128u);
  for (int k = 1; k <= kBuiltInTeams; ++k) {
    EXPECT_EQ(bytes.substr(4 * (k - 1), 4), stored_bytes(k + 0.25f)) << k;
  }
  // The 28 fields end at byte 112; the other 16 bytes fill up the block.
  EXPECT_EQ(bytes.substr(112), std::string(16, '\0'));
  EXPECT_EQ(read(1), ratings_of_record(1));
}

// Record 2 covers bytes 112 to 223, so the file needs two blocks: the place of record 1 before it
// and the 32 bytes after it become zeros.
TEST_F(RatingsFile, ARecordBeyondAnAbsentFileGrowsItInWholeBlocksOfZeros) {
  write(2);
  const std::string bytes = stored();
  ASSERT_EQ(bytes.size(), 256u);
  EXPECT_EQ(bytes.substr(0, 112), std::string(112, '\0'));
  EXPECT_EQ(bytes.substr(224), std::string(32, '\0'));
  EXPECT_EQ(read(1), zeros());
  EXPECT_EQ(read(2), ratings_of_record(2));
}

TEST_F(RatingsFile, ASeasonOfRecordsFillsFourteenBlocksAndKeepsEveryRecord) {
  for (int record = 1; record <= 15; ++record) {
    write(record);
    // The end of the record, rounded up to a whole block: record 1 ends at 112 and gives 128,
    // while record 8 ends at 896, exactly seven blocks, and adds nothing.
    EXPECT_EQ(stored().size(), (112u * record + 127) / 128 * 128) << record;
  }
  const std::string before = stored();
  // Record 15 ends at 1680 but its block reaches to 1792, so record 16 fits exactly into the zeros
  // already there and the size stays the same.
  write(16);
  const std::string after = stored();
  ASSERT_EQ(after.size(), 1792u);
  EXPECT_EQ(after.substr(0, 15 * 112), before.substr(0, 15 * 112));
  for (int record = 1; record <= 16; ++record) {
    EXPECT_EQ(read(record), ratings_of_record(record)) << record;
  }
}

TEST_F(RatingsFile, RewritingARecordKeepsEveryOtherByte) {
  // 300 is no multiple of 128 and the filler is not zero, so both needless padding and an
  // overwritten neighbour would show.
  const std::string old_bytes(300, '\xab');
  files.put(kFile, old_bytes);
  write(1);
  std::string bytes = stored();
  ASSERT_EQ(bytes.size(), 300u);  // the record lies within the file: no growth
  EXPECT_EQ(bytes.substr(112), old_bytes.substr(112));

  write(3);  // bytes 224 to 335: the file grows to the end of the third block
  bytes = stored();
  ASSERT_EQ(bytes.size(), 384u);
  EXPECT_EQ(bytes.substr(112, 112), old_bytes.substr(112, 112));
  EXPECT_EQ(bytes.substr(336), std::string(48, '\0'));
  EXPECT_EQ(read(1), ratings_of_record(1));
  EXPECT_EQ(read(3), ratings_of_record(3));
}

TEST_F(RatingsFile, RecordsBeyondTheEndReadAsZeros) {
  for (int record = 1; record <= 3; ++record) write(record);
  // Three records end at byte 336 and the file at 384, while record 5 would start at 448.
  EXPECT_EQ(read(5), zeros());

  // Record 2 of a one-block file: its first 16 bytes (teams 1 to 4) are in
  // the file, the rest lies beyond the end.
  std::string bytes(128, '\0');
  for (int k = 1; k <= 4; ++k) bytes.replace(112 + 4 * (k - 1), 4, stored_bytes(k * 1.5f));
  files.put(kFile, bytes);
  TeamTable expected{};
  for (int k = 1; k <= 4; ++k) expected[k] = k * 1.5f;
  EXPECT_EQ(read(2), expected);
}

TEST_F(RatingsFile, AFieldWithExponentZeroReadsAsZero) {
  std::string bytes(128, '\0');
  // The length has to be given because the field ends in a zero byte, at which a C string would
  // stop.
  bytes.replace(4 * 6, 4, "\xff\xff\xff\x00", 4);  // team 7
  bytes.replace(4 * 7, 4, stored_bytes(-3.25f));   // team 8
  files.put(kFile, bytes);
  TeamTable expected{};
  expected[8] = -3.25f;
  EXPECT_EQ(read(1), expected);
}

TEST_F(RatingsFile, TwelvePointSevenFiveRoundTripsExactly) {
  rating.fill(12.75f);
  ASSERT_TRUE(write_rating(1, rating).ok());
  // Bytes 8 to 11 are the field of team 3. The literal begins with zero bytes, so its length is
  // given here too.
  EXPECT_EQ(stored().substr(8, 4), std::string("\x00\x00\x4c\x84", 4));
  for (int k = 1; k <= kBuiltInTeams; ++k) EXPECT_EQ(read(1)[k], 12.75f);
}

// Both directions refuse the number before a file is made. For the smallest int even record - 1
// would overflow, so the range check has to come before the offset is computed.
TEST_F(RatingsFile, RecordNumbersBelowOneOrFarBeyondASeasonAreRefused) {
  for (const int record : {0, -1, 32768, std::numeric_limits<int>::min()}) {
    EXPECT_EQ(read_failure(record).message(), "Bad record number") << record;
    EXPECT_EQ(write_rating(record, rating).message(), "Bad record number") << record;
  }
  EXPECT_FALSE(files.contents(kFile));
}

// One bad field refuses the whole record. Record 2 would also have grown the file from 128 to 256
// bytes, so the comparison shows that neither the good fields nor the padding were written.
TEST_F(RatingsFile, ARatingWithoutStoredFormIsAnOverflowAndChangesNothing) {
  write(1);
  const std::string before = stored();
  const float inf = std::numeric_limits<float>::infinity();
  for (float bad : {std::ldexp(1.0f, 127), -inf, std::numeric_limits<float>::quiet_NaN()}) {
    rating = ratings_of_record(2);
    rating[3] = bad;
    EXPECT_EQ(write_rating(2, rating).message(), "Overflow") << bad;
    EXPECT_EQ(stored(), before);
  }
}

// The new contents go to a temporary file that is synced and then renamed over the old one, and a
// failure at each of these steps must leave the old bytes. The message follows the error number,
// not the call: a failed write gives "Disk full" for ENOSPC but "Device I/O Error" for EIO.
TEST_F(RatingsFile, AFailedWriteKeepsTheOldFileByteForByte) {
  struct Case {
    FileCall call;
    int error_number;
    const char* message;
  };
  const Case cases[] = {
      {FileCall::make_temp, EMFILE, "Too many files"}, {FileCall::write, ENOSPC, "Disk full"},
      {FileCall::write, EIO, "Device I/O Error"},      {FileCall::fsync, EIO, "Device I/O Error"},
      {FileCall::rename, EROFS, "Disk Write Protect"},
  };
  for (int record = 1; record <= 3; ++record) write(record);
  const std::string before = stored();
  for (const Case& c : cases) {
    SCOPED_TRACE(file_call_name(c.call));
    files.reset();
    files.fail_call(c.call, 1, c.error_number);
    EXPECT_EQ(write_rating(2, ratings_of_record(9)).message(), c.message);
    EXPECT_EQ(stored(), before);
    // The temporary file must be gone as well, and its descriptor closed, whichever step failed.
    EXPECT_EQ(files.names(), std::vector<std::string>{kFile});
    EXPECT_EQ(files.open_descriptors(), 0u);
  }
}

TEST_F(RatingsFile, FailuresOfTheReadAreReturned) {
  // The file does not exist yet, but the open fails for another reason than absence, so the result
  // must be an error and not the zeros of an absent file.
  files.fail_call(FileCall::open, 1, EMFILE);
  EXPECT_EQ(read_failure(1).message(), "Too many files");
  EXPECT_FALSE(files.contents(kFile));

  // From here on the file must exist, or the read would end at the open and never reach fstat or
  // read.
  files.put(kFile, std::string(128, '\0'));
  files.reset();
  files.fail_call(FileCall::fstat, 1, EIO);
  EXPECT_EQ(read_failure(1).message(), "Device I/O Error");
  files.reset();
  files.fail_call(FileCall::read, 1, EIO);
  EXPECT_EQ(read_failure(1).message(), "Device I/O Error");
}

// A rewrite puts a new file in place of the old one by renaming, so the permissions have to be
// carried over to it.
TEST_F(RatingsFile, AWriteKeepsThePermissionsOfTheFile) {
  write(1);
  files.chmod(kFile, 0600);
  write(2);
  EXPECT_EQ(files.permissions(kFile), 0600u);
}

}  // namespace
}  // namespace football

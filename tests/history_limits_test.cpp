// The history tool at the edges of what a data file can hold: files that
// are not regular or larger than the bound are refused before they fill the
// memory, and the table keeps its columns for any number of saved weeks.

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cerrno>
#include <cstddef>
#include <cstdlib>
#include <functional>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "history/labels.h"
#include "history/ratings_table.h"
#include "history/season_history.h"
#include "model/season.h"
#include "storage/ratings_file.h"
#include "storage/memory_file_system.h"

namespace football {
namespace {

// Whole quarters below 1000, so that two decimals show them exactly, and
// different for every week and team.
float rating_for(int week, int team) {
  return static_cast<float>(week % 997) - 300 + static_cast<float>(team) / 4;
}

RatingsHistory history_of(int weeks) {
  RatingsHistory h;
  h.weeks.resize(static_cast<std::size_t>(weeks));
  for (int w = 1; w <= weeks; ++w) {
    for (int k = 1; k <= kTeams; ++k) h.weeks[w - 1][k] = rating_for(w, k);
  }
  return h;
}

// A ratings file of `records` records of rating_for, in whole blocks.
std::string ratings_file_of(int records) {
  std::string bytes;
  for (int w = 1; w <= records; ++w) {
    for (int k = 1; k <= kTeams; ++k) {
      const std::optional<StoredSingle> stored = to_stored_single(rating_for(w, k));
      bytes.append(stored->begin(), stored->end());
    }
  }
  bytes.resize((bytes.size() + kBlockBytes - 1) / kBlockBytes * kBlockBytes, '\0');
  return bytes;
}

// The most records a file within the bound holds: 9,362.
constexpr int kMostRecords = static_cast<int>(kMaxDataFileBytes / kRecordBytes);

// ---------------------------------------------------------------------------
// The table for any number of weeks.

class HistoryTableWeeks : public ::testing::TestWithParam<int> {};

// Every table's heading row names its weeks, each right-aligned over its
// column; each team row has one rating under each heading, ending where the
// heading ends; the weeks come 1..N once each; no line is longer than 79.
TEST_P(HistoryTableWeeks, EveryWeekHasItsColumnWithinSeventyNineCharacters) {
  const int weeks = GetParam();
  const std::string table = ratings_table(history_of(weeks), "Ratings");
  std::istringstream lines(table);
  std::string line;
  std::getline(lines, line);
  EXPECT_EQ(line, "Ratings");
  int next_week = 1;
  while (std::getline(lines, line)) {
    ASSERT_LE(line.size(), 79u) << "week " << next_week << ": " << line;
    if (!line.starts_with("Team ")) continue;
    // The heading: the end of each "Week N" and its N.
    std::vector<std::size_t> ends;
    std::vector<int> heads;
    for (std::size_t at = line.find("Week "); at != std::string::npos;
         at = line.find("Week ", at + 1)) {
      const std::size_t end = line.find(' ', at + 5);
      ends.push_back(end == std::string::npos ? line.size() : end);
      heads.push_back(std::atoi(line.c_str() + at + 5));
    }
    ASSERT_FALSE(heads.empty()) << line;
    for (int head : heads) ASSERT_EQ(head, next_week++) << line;
    for (int k = 1; k <= kTeams; ++k) {
      ASSERT_TRUE(std::getline(lines, line)) << "team " << k;
      ASSERT_LE(line.size(), 79u) << line;
      ASSERT_TRUE(line.starts_with(team_label(k))) << line;
      std::size_t column = 0;
      for (std::size_t at = line.find_first_not_of(' ', 15); at != std::string::npos;
           at = line.find_first_not_of(' ', at)) {
        const std::size_t end = std::min(line.find(' ', at), line.size());
        ASSERT_LT(column, ends.size()) << line;
        EXPECT_EQ(end, ends[column]) << "column " << column << ": " << line;
        const int week = heads[column];
        EXPECT_EQ(std::strtof(line.substr(at, end - at).c_str(), nullptr), rating_for(week, k))
            << "week " << week << " team " << k << ": " << line;
        ++column;
        at = end;
      }
      EXPECT_EQ(column, ends.size()) << line;
    }
  }
  EXPECT_EQ(next_week, weeks + 1);
}

// Both sides of each width of week number, and the most a file within the
// bound can hold.
INSTANTIATE_TEST_SUITE_P(Counts, HistoryTableWeeks,
                         ::testing::Values(1, 8, 9, 16, 999, 1000, 1001, kMostRecords, 12345));

// ---------------------------------------------------------------------------
// What the loaders refuse to read.

// Tells every file's size as 0, as /proc and some devices do, so that only
// the bound on the reading itself stands between a long file and the memory.
class SizeHidingFiles : public MemoryFileSystem {
 public:
  int stat(const char* path, struct stat* info) override {
    const int result = MemoryFileSystem::stat(path, info);
    if (result == 0) info->st_size = 0;
    return result;
  }
};

struct LoadCase {
  const char* what;
  std::function<void(MemoryFileSystem& files)> prepare;
  bool hide_sizes;
  std::string error;  // a part of the message, or "" when the file loads
  int weeks;          // when it loads
};

void PrintTo(const LoadCase& c, std::ostream* os) { *os << c.what; }

class HistoryLoadLimits : public ::testing::TestWithParam<LoadCase> {};

TEST_P(HistoryLoadLimits, OnlyARegularFileWithinTheBoundIsRead) {
  const LoadCase& c = GetParam();
  MemoryFileSystem plain;
  SizeHidingFiles hiding;
  MemoryFileSystem& files = c.hide_sizes ? hiding : plain;
  files.make_directory("s");
  c.prepare(files);
  RatingsHistory history;
  history.weeks.resize(3);  // what was there before is replaced only on success
  const Status loaded = load_ratings_history(files, "s/FOOT1985.DAT", history);
  if (c.error.empty()) {
    ASSERT_TRUE(loaded.ok()) << loaded.message();
    ASSERT_EQ(history.weeks.size(), static_cast<std::size_t>(c.weeks));
    EXPECT_EQ(history.weeks.back()[kTeams], rating_for(c.weeks, kTeams));
  } else {
    ASSERT_FALSE(loaded.ok());
    EXPECT_EQ(loaded.message().find("s/FOOT1985.DAT: "), 0u) << loaded.message();
    EXPECT_NE(loaded.message().find(c.error), std::string::npos) << loaded.message();
    EXPECT_EQ(loaded.message().find('\n'), std::string::npos) << loaded.message();
    EXPECT_EQ(history.weeks.size(), 3u);
  }
  EXPECT_EQ(files.open_descriptors(), 0u);
}

INSTANTIATE_TEST_SUITE_P(
    Files, HistoryLoadLimits,
    ::testing::Values(
        LoadCase{
            "the most records within the bound",
            [](MemoryFileSystem& f) { f.put("s/FOOT1985.DAT", ratings_file_of(kMostRecords)); },
            false, "", kMostRecords},
        LoadCase{"a block past the bound",
                 [](MemoryFileSystem& f) {
                   f.put("s/FOOT1985.DAT",
                         ratings_file_of(kMostRecords) + std::string(kBlockBytes, '\0'));
                 },
                 false, "1048704 bytes, more than the 1 MiB limit of a data file", 0},
        LoadCase{
            "the bound exactly, its size not told",
            [](MemoryFileSystem& f) { f.put("s/FOOT1985.DAT", ratings_file_of(kMostRecords)); },
            true, "", kMostRecords},
        LoadCase{"a byte past the bound, its size not told",
                 [](MemoryFileSystem& f) {
                   f.put("s/FOOT1985.DAT", ratings_file_of(kMostRecords) + "x");
                 },
                 true, "more than the 1 MiB limit of a data file", 0},
        LoadCase{"far past the bound, its size not told",
                 [](MemoryFileSystem& f) {
                   f.put("s/FOOT1985.DAT", std::string(8 * kMaxDataFileBytes, '\x81'));
                 },
                 true, "more than the 1 MiB limit of a data file", 0},
        LoadCase{"a directory", [](MemoryFileSystem& f) { f.make_directory("s/FOOT1985.DAT"); },
                 false, "not a regular file (a directory)", 0},
        LoadCase{"a stat refused",
                 [](MemoryFileSystem& f) {
                   f.put("s/FOOT1985.DAT", ratings_file_of(2));
                   f.fail_call(FileCall::stat, 1, EIO);
                 },
                 false, "cannot be read (Device I/O Error)", 0},
        LoadCase{"no file", [](MemoryFileSystem&) {}, false, "no such file", 0}));

TEST(HistoryLoadLimitsStatistics, TheStatisticsFileHasTheSameBound) {
  const struct {
    bool hide_sizes;
    std::size_t bytes;
    const char* error;
  } cases[] = {
      {false, kMaxDataFileBytes + kBlockBytes, "1048704 bytes, more than the 1 MiB limit"},
      {true, kMaxDataFileBytes + 1, "CMLT1985.DAT: more than the 1 MiB limit"},
      // Within the bound the file is read, and then found to be no statistics.
      {true, kMaxDataFileBytes, "not a statistics file"},
  };
  for (const auto& c : cases) {
    MemoryFileSystem plain;
    SizeHidingFiles hiding;
    MemoryFileSystem& files = c.hide_sizes ? hiding : plain;
    files.put("CMLT1985.DAT", std::string(c.bytes, '7'));
    SeasonStatistics statistics;
    const Status loaded = load_statistics(files, "CMLT1985.DAT", statistics);
    ASSERT_FALSE(loaded.ok()) << c.bytes;
    EXPECT_NE(loaded.message().find(c.error), std::string::npos)
        << c.bytes << ": " << loaded.message();
    EXPECT_EQ(files.open_descriptors(), 0u);
  }
}

}  // namespace
}  // namespace football

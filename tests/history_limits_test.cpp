// The history tool at the edges of what a data file can hold: files that
// are not regular or larger than the bound are refused before they fill the
// memory, the table keeps its columns for any number of saved weeks, and the
// next season's file gives a finished season its final ratings or a note.

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cerrno>
#include <cstddef>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "history/ratings_table.h"
#include "history/season_history.h"
#include "league/league.h"
#include "league/season.h"
#include "league/teams.h"
#include "storage/memory_file_system.h"
#include "storage/ratings_file.h"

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
    for (int k = 1; k <= kBuiltInTeams; ++k) h.weeks[w - 1][k] = rating_for(w, k);
  }
  return h;
}

// A ratings file of `records` records of rating_for, in whole blocks.
std::string ratings_file_of(int records) {
  std::string bytes;
  for (int w = 1; w <= records; ++w) {
    for (int k = 1; k <= kBuiltInTeams; ++k) {
      const std::optional<StoredSingle> stored = to_stored_single(rating_for(w, k));
      bytes.append(stored->begin(), stored->end());
    }
  }
  bytes.resize((bytes.size() + kBlockBytes - 1) / kBlockBytes * kBlockBytes, '\0');
  return bytes;
}

// The most records a file within the bound holds: 9,362.
constexpr int kMostRecords = static_cast<int>(kMaxDataFileBytes / record_bytes(kBuiltInTeams));

// ---------------------------------------------------------------------------
// The table for any number of weeks.

class HistoryTableWeeks : public ::testing::TestWithParam<int> {};

// Every table's heading row names its weeks, each right-aligned over its
// column; each team row has one rating under each heading, ending where the
// heading ends; the weeks come 1..N once each; no line is longer than 79.
TEST_P(HistoryTableWeeks, EveryWeekHasItsColumnWithinSeventyNineCharacters) {
  const int weeks = GetParam();
  const std::string table = ratings_table(history_of(weeks), built_in_league(), "Ratings");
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
    for (int k = 1; k <= kBuiltInTeams; ++k) {
      ASSERT_TRUE(std::getline(lines, line)) << "team " << k;
      ASSERT_LE(line.size(), 79u) << line;
      ASSERT_TRUE(line.starts_with(plain_team_name(k))) << line;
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

// A finished season: its final ratings are a column "Final" after week 16,
// which falls in a third table of its own, laid out as the weeks are.
TEST(HistoryTableFinal, TheFinalRatingsAreAColumnAfterWeekSixteen) {
  RatingsHistory h = history_of(16);
  h.final_ratings.emplace();
  for (int k = 1; k <= kBuiltInTeams; ++k) (*h.final_ratings)[k] = rating_for(17, k) + 0.5f;
  const std::string table = ratings_table(h, built_in_league(), "Ratings\nFinal: after week 16");
  std::istringstream lines(table);
  std::string line;
  std::vector<std::string> headings;
  std::vector<std::string> last_rows;  // the team rows of the last table
  while (std::getline(lines, line)) {
    ASSERT_LE(line.size(), 79u) << line;
    if (line.starts_with("Team ")) {
      headings.push_back(line);
      last_rows.clear();
    } else if (!headings.empty() && !line.empty()) {
      last_rows.push_back(line);
    }
  }
  ASSERT_EQ(headings.size(), 3u) << table;
  EXPECT_TRUE(headings[0].ends_with("Week 7  Week 8")) << headings[0];
  EXPECT_TRUE(headings[1].ends_with("Week 15 Week 16")) << headings[1];
  EXPECT_EQ(headings[2], "Team              Final");
  EXPECT_TRUE(table.starts_with("Ratings\nFinal: after week 16\n\n")) << table;
  ASSERT_EQ(last_rows.size(), static_cast<std::size_t>(kBuiltInTeams));
  for (int k = 1; k <= kBuiltInTeams; ++k) {
    char expected[64];
    std::snprintf(expected, sizeof expected, "%-15s %7.2f", std::string(plain_team_name(k)).c_str(),
                  static_cast<double>(rating_for(17, k) + 0.5f));
    EXPECT_EQ(last_rows[static_cast<std::size_t>(k - 1)], expected);
  }
  // Without final ratings the weeks end the table.
  h.final_ratings.reset();
  EXPECT_EQ(ratings_table(h, built_in_league(), "Ratings").find("Final"), std::string::npos);
}

// ---------------------------------------------------------------------------
// The final ratings of a finished season, from the next season's file.

struct FinalCase {
  const char* what;
  int weeks;  // saved in this season
  std::function<void(MemoryFileSystem& files)> prepare;
  bool final_ratings;  // record 1 of the next file shown
  std::string note;    // a part of the note, or "" for none
};

void PrintTo(const FinalCase& c, std::ostream* os) { *os << c.what; }

class HistoryFinalRatings : public ::testing::TestWithParam<FinalCase> {};

// Ratings of the next season's record n, unlike any of this season's.
float next_rating(int record, int team) { return 100 + 10 * static_cast<float>(record) + team; }

std::string next_season_file(int records) {
  std::string bytes;
  for (int n = 1; n <= records; ++n) {
    TeamTable rating{};
    for (int k = 1; k <= kBuiltInTeams; ++k) rating[k] = next_rating(n, k);
    EXPECT_TRUE(encode_ratings_record(bytes, n, kBuiltInTeams, rating).ok());
  }
  return bytes;
}

TEST_P(HistoryFinalRatings, OnlyAFinishedSeasonHasThemAndABadNextFileIsANote) {
  const FinalCase& c = GetParam();
  MemoryFileSystem files;
  files.make_directory("s");
  c.prepare(files);
  RatingsHistory history = history_of(c.weeks);
  history.final_ratings.emplace();  // what was there before does not stay
  const std::string note = load_final_ratings(files, "s/FOOT1986.DAT", built_in_league(), history);
  ASSERT_EQ(history.weeks.size(), static_cast<std::size_t>(c.weeks));
  EXPECT_EQ(history.weeks.back()[kBuiltInTeams], rating_for(c.weeks, kBuiltInTeams));
  ASSERT_EQ(history.final_ratings.has_value(), c.final_ratings);
  if (c.final_ratings) {
    for (int k = 1; k <= kBuiltInTeams; ++k)
      EXPECT_EQ((*history.final_ratings)[k], next_rating(1, k));
  }
  if (c.note.empty()) {
    EXPECT_EQ(note, "");
  } else {
    EXPECT_EQ(note.find("s/FOOT1986.DAT: "), 0u) << note;
    EXPECT_NE(note.find(c.note), std::string::npos) << note;
    EXPECT_TRUE(note.ends_with("; the final ratings are not shown")) << note;
    EXPECT_EQ(note.find('\n'), std::string::npos) << note;
  }
  EXPECT_EQ(files.open_descriptors(), 0u);
}

INSTANTIATE_TEST_SUITE_P(
    Files, HistoryFinalRatings,
    ::testing::Values(
        FinalCase{"16 weeks and the next season's record 1", 16,
                  [](MemoryFileSystem& f) { f.put("s/FOOT1986.DAT", next_season_file(1)); }, true,
                  ""},
        FinalCase{"16 weeks and the next season under way", 16,
                  [](MemoryFileSystem& f) { f.put("s/FOOT1986.DAT", next_season_file(3)); }, true,
                  ""},
        FinalCase{"15 weeks: the next file is not even looked at", 15,
                  [](MemoryFileSystem& f) {
                    f.put("s/FOOT1986.DAT", next_season_file(1));
                    f.fail_call(FileCall::stat, 1, EIO);
                  },
                  false, ""},
        FinalCase{"17 weeks, more than a season has", 17,
                  [](MemoryFileSystem& f) { f.put("s/FOOT1986.DAT", next_season_file(1)); }, false,
                  ""},
        FinalCase{"16 weeks and no next file", 16, [](MemoryFileSystem&) {}, false, ""},
        FinalCase{"16 weeks and an empty next file", 16,
                  [](MemoryFileSystem& f) { f.put("s/FOOT1986.DAT", ""); }, false, ""},
        FinalCase{"16 weeks and a next file of zeros", 16,
                  [](MemoryFileSystem& f) { f.put("s/FOOT1986.DAT", std::string(128, '\0')); },
                  false, ""},
        FinalCase{"a next file cut short", 16,
                  [](MemoryFileSystem& f) {
                    f.put("s/FOOT1986.DAT", next_season_file(1).substr(0, 100));
                  },
                  false, "100 bytes, not a whole number of 128-byte blocks"},
        FinalCase{"a next file that is a directory", 16,
                  [](MemoryFileSystem& f) { f.make_directory("s/FOOT1986.DAT"); }, false,
                  "not a regular file (a directory)"},
        FinalCase{"a next file past the bound", 16,
                  [](MemoryFileSystem& f) {
                    f.put("s/FOOT1986.DAT", std::string(kMaxDataFileBytes + kBlockBytes, '\x81'));
                  },
                  false, "more than the 1 MiB limit of a data file"},
        FinalCase{"a next file that cannot be read", 16,
                  [](MemoryFileSystem& f) {
                    f.put("s/FOOT1986.DAT", next_season_file(1));
                    f.fail_call(FileCall::read, 1, EIO);
                  },
                  false, "cannot be read"}));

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
  const Status loaded = load_ratings_history(files, "s/FOOT1985.DAT", built_in_league(), history);
  if (c.error.empty()) {
    ASSERT_TRUE(loaded.ok()) << loaded.message();
    ASSERT_EQ(history.weeks.size(), static_cast<std::size_t>(c.weeks));
    EXPECT_EQ(history.weeks.back()[kBuiltInTeams], rating_for(c.weeks, kBuiltInTeams));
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
    const Status loaded = load_statistics(files, "CMLT1985.DAT", built_in_league(), statistics);
    ASSERT_FALSE(loaded.ok()) << c.bytes;
    EXPECT_NE(loaded.message().find(c.error), std::string::npos)
        << c.bytes << ": " << loaded.message();
    EXPECT_EQ(files.open_descriptors(), 0u);
  }
}

}  // namespace
}  // namespace football

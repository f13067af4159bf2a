// The history tool at the edges of what a data file can hold: the table
// keeps its columns for any number of saved weeks.

#include <gtest/gtest.h>

#include <cstddef>
#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

#include "history/labels.h"
#include "history/ratings_table.h"
#include "model/season.h"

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

// Both sides of each width of week number.
INSTANTIATE_TEST_SUITE_P(Counts, HistoryTableWeeks,
                         ::testing::Values(1, 8, 9, 16, 99, 100, 999, 1000, 1001, 12345));

}  // namespace
}  // namespace football

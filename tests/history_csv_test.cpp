// CSV of the history tool: quoting, line ends, and numbers that read back
// exactly.

#include <gtest/gtest.h>

#include <cstdlib>
#include <limits>
#include <string>
#include <vector>

#include "csv_parse.h"
#include "history/csv.h"
#include "history/exact_text.h"
#include "league/league.h"
#include "league/teams.h"

namespace football {
namespace {

// Checks the CSV text of the history tool from single fields up to whole tables. Fields and rows
// are compared as raw text, and number text is read back with strtof. The table tests fill a
// history or a set of statistics with values computed from week, team and column, write it with
// the built-in league, and parse the result. A value in the wrong row or column therefore shows up
// as a mismatch.
TEST(HistoryCsv, FieldsAreQuotedOnlyWhenTheyMustBe) {
  const struct {
    std::string text;
    std::string field;
  } cases[] = {
      {"New York Giants", "New York Giants"},
      {"St. Louis", "St. Louis"},
      {"", ""},
      {"a,b", "\"a,b\""},
      {"say \"hi\"", "\"say \"\"hi\"\"\""},
      {"\"", "\"\"\"\""},
      {"two\r\nlines", "\"two\r\nlines\""},
      {"cr\ronly", "\"cr\ronly\""},
      {"lf\nonly", "\"lf\nonly\""},
  };
  for (const auto& c : cases) EXPECT_EQ(csv_field(c.text), c.field) << c.text;
}

TEST(HistoryCsv, ARowEndsInCrLfAndParsesBackToItsFields) {
  const std::vector<std::string> fields = {"1", "a,b", "", "say \"hi\"", "two\r\nlines", "x"};
  const std::string row = csv_row(fields);
  // Looks at the raw ending, because the parsed fields alone would not show which line end was
  // written.
  EXPECT_TRUE(row.ends_with("lines\",x\r\n")) << row;
  // Two copies joined must give two records: the CR LF inside the quoted field must not split a
  // row, while the one at its end must.
  const auto parsed = parse_csv(row + row);
  ASSERT_TRUE(parsed.has_value()) << row;
  ASSERT_EQ(parsed->size(), 2u);
  EXPECT_EQ((*parsed)[0], fields);
  EXPECT_EQ((*parsed)[1], fields);
}

TEST(HistoryCsv, NumbersAreTheShortestTextThatReadsBackExactly) {
  const struct {
    float value;
    const char* text;
  } cases[] = {
      {10, "10"},       {-3, "-3"},        {10.05f, "10.05"},
      {0.1f, "0.1"},    {-0.0f, "0"},      {0, "0"},
      {1e20f, "1e+20"}, {12.75f, "12.75"}, {std::numeric_limits<float>::max(), "3.4028235e+38"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(exact_text(c.value), c.text);
    // Float equality treats -0 and 0 as equal, so the "0" written for -0.0f passes here too.
    EXPECT_EQ(std::strtof(exact_text(c.value).c_str(), nullptr), c.value) << c.text;
  }
  // A rating of many digits keeps all of them.
  const float awkward = 10.0f + 1.0f / 3.0f;
  EXPECT_EQ(std::strtof(exact_text(awkward).c_str(), nullptr), awkward);
}

TEST(HistoryCsv, RatingsComeWeekByWeekInLeagueOrder) {
  RatingsHistory history;
  history.weeks.resize(2);
  for (int k = 1; k <= kBuiltInTeams; ++k) {
    // Weeks are indexed from 0 but teams from 1, so weeks[0][k] is the rating of team k in week 1.
    history.weeks[0][k] = static_cast<float>(k);
    history.weeks[1][k] = -static_cast<float>(k) / 2;
  }
  const auto rows = parse_csv(ratings_csv(history, built_in_league()));
  ASSERT_TRUE(rows.has_value());
  ASSERT_EQ(rows->size(), 1u + 2 * kBuiltInTeams);
  EXPECT_EQ((*rows)[1], (std::vector<std::string>{"1", "1", "Indianapolis", "1"}));
  EXPECT_EQ((*rows)[15], (std::vector<std::string>{"1", "15", "New York Giants", "15"}));
  // Row 0 is the header, so week w of team k is row (w - 1) * 28 + k. Week 2 of team 27 is row 55,
  // and its rating is -27 / 2 = -13.5.
  EXPECT_EQ((*rows)[28 + 27], (std::vector<std::string>{"2", "27", "Rams", "-13.5"}));
  EXPECT_EQ(parse_csv(ratings_csv(RatingsHistory{}, built_in_league()))->size(),
            1u);  // the header alone
}

// A finished season's final ratings follow week 16 as rows of week "final".
TEST(HistoryCsv, FinalRatingsAreRowsOfWeekFinalAfterTheWeeks) {
  RatingsHistory history;
  history.weeks.resize(16);
  for (std::size_t w = 0; w < history.weeks.size(); ++w) {
    // Week w + 1 holds the value w for every team, which is why week 16 reads "15" below.
    for (int k = 1; k <= kBuiltInTeams; ++k) history.weeks[w][k] = static_cast<float>(w);
  }
  // The optional must hold a table before the loop below writes through it.
  history.final_ratings.emplace();
  for (int k = 1; k <= kBuiltInTeams; ++k)
    (*history.final_ratings)[k] = 20.25f + static_cast<float>(k);
  const auto rows = parse_csv(ratings_csv(history, built_in_league()));
  ASSERT_TRUE(rows.has_value());
  // Sixteen weeks and the final block make 17 rows per team, plus the header.
  ASSERT_EQ(rows->size(), 1u + 17 * kBuiltInTeams);
  EXPECT_EQ((*rows)[16 * kBuiltInTeams],
            (std::vector<std::string>{"16", "28", "San Francisco", "15"}));
  for (int k = 1; k <= kBuiltInTeams; ++k) {
    const auto& row = (*rows)[16 * kBuiltInTeams + static_cast<std::size_t>(k)];
    EXPECT_EQ(row,
              (std::vector<std::string>{"final", std::to_string(k), std::string(plain_team_name(k)),
                                        exact_text(20.25f + static_cast<float>(k))}));
  }
  // The loop takes its expected text from exact_text itself; this literal, 20.25 + 1 for team 1,
  // pins the text independently.
  EXPECT_EQ((*rows)[16 * kBuiltInTeams + 1][3], "21.25");
}

TEST(HistoryCsv, StatisticsKeepTheColumnsOfEachTable) {
  SeasonStatistics s;
  for (int k = 1; k <= kBuiltInTeams; ++k) {
    for (int c = 1; c <= kColumns; ++c) {
      // Only the points depend on the team: team 12, column 1 gives 1201. The record values are
      // positive and the spread values negative, so swapped tables would show.
      s.points_table[k][c] = static_cast<float>(100 * k + c);
      s.record_table[k][c] = static_cast<float>(c);
      s.spread_table[k][c] = static_cast<float>(-c);
    }
  }
  const auto rows = parse_csv(statistics_csv(s, built_in_league()));
  ASSERT_TRUE(rows.has_value());
  ASSERT_EQ(rows->size(), 1u + kBuiltInTeams);
  EXPECT_EQ(statistics_column_names().size(), 18u);
  // Team number and name take fields 0 and 1, then come six columns per table: points in 2 to 7,
  // record in 8 to 13, spread in 14 to 19. Field 5 is thus the fourth points column.
  EXPECT_EQ((*rows)[0][5], "away_points_scored");
  EXPECT_EQ((*rows)[0][11], "away_won");
  EXPECT_EQ((*rows)[0][16], "home_ats_tied");
  EXPECT_EQ((*rows)[12],
            (std::vector<std::string>{"12",   "Kansas City", "1201", "1202", "1203", "1204", "1205",
                                      "1206", "1",           "2",    "3",    "4",    "5",    "6",
                                      "-1",   "-2",          "-3",   "-4",   "-5",   "-6"}));
}

}  // namespace
}  // namespace football

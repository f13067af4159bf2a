// A whole season through the built program in line-stream mode: one process
// per week, as a user runs it, checking after each week what the data files
// and the printed copies hold.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "e2e_support.h"
#include "league/league.h"

namespace football {
namespace {

std::vector<std::string> printed_lines(const std::string& copy) {
  std::vector<std::string> lines = split(copy, '\n');
  for (auto& l : lines)
    if (!l.empty() && l.back() == '\r') l.pop_back();
  return lines;
}

// The `count` lines after the first line equal to `heading` (skipping `gap`
// lines in between); fewer when the heading is missing.
std::vector<std::string> lines_after(const std::vector<std::string>& lines,
                                     const std::string& heading, size_t count, size_t gap = 0) {
  const auto at = std::find(lines.begin(), lines.end(), heading);
  if (at == lines.end() || lines.end() - at <= static_cast<long>(gap + count)) return {};
  return {at + 1 + static_cast<long>(gap), at + 1 + static_cast<long>(gap + count)};
}

// "###" of a margin: the whole number nearest, halves away from zero.
std::string whole_field(float margin) { return printf_text("%3.0f", std::round(margin)); }

// The ratings listing of a printed copy, by team; checks its ranks and order.
TeamTable printed_ratings(const std::vector<std::string>& copy) {
  TeamTable ratings{};
  const auto rows = lines_after(copy, "       Team        Rating", 28);
  EXPECT_EQ(rows.size(), 28u);
  std::array<bool, kBuiltInTeams + 1> seen{};
  float previous = 1e9f;
  for (size_t i = 0; i < rows.size(); ++i) {
    const std::string& row = rows[i];
    EXPECT_EQ(row.size(), 24u) << row;
    EXPECT_EQ(row.substr(0, 3), printf_text("%2.0f ", static_cast<double>(i + 1))) << row;
    const int team = team_named(built_in_league(), row.substr(3, 15));
    EXPECT_NE(team, 0) << row;
    EXPECT_FALSE(seen[team]) << row;
    seen[team] = true;
    ratings[team] = std::stof(row.substr(18));
    EXPECT_LE(ratings[team], previous) << "ranked out of order: " << row;
    previous = ratings[team];
  }
  return ratings;
}

void expect_ratings_match_listing(const std::string& file, int record, const TeamTable& listed) {
  for (int k = 1; k <= kBuiltInTeams; ++k)
    EXPECT_NEAR(stored_rating(file, record, k), listed[k], 0.0051) << team_names[k];
}

float rating_sum(const std::string& file, int record) {
  float sum = 0;
  for (int k = 1; k <= kBuiltInTeams; ++k) sum += stored_rating(file, record, k);
  return sum;
}

// The file must hold exactly the tallies of the typed scores, and agree
// with itself: every game has a winner and a loser (or two tied teams),
// every team has played once a week, home games counted alike in the
// won-lost and the against-the-spread records.
void expect_statistics(const std::string& bytes, const Tables& expected, int weeks) {
  std::string why;
  const std::optional<Tables> file = parse_statistics(bytes, why);
  ASSERT_TRUE(file) << why;
  float won = 0, lost = 0, home_ties = 0, away_ties = 0, scored = 0, allowed = 0;
  float ats_won = 0, ats_lost = 0, ats_home_pushes = 0, ats_away_pushes = 0;
  for (int k = 1; k <= kBuiltInTeams; ++k) {
    float games = 0, spread_games = 0, home = 0, spread_home = 0;
    for (int c = 1; c <= kColumns; ++c) {
      EXPECT_EQ(file->points[k][c], expected.points[k][c]) << team_names[k] << " column " << c;
      EXPECT_EQ(file->record[k][c], expected.record[k][c]) << team_names[k] << " column " << c;
      games += file->record[k][c];
      spread_games += file->spread[k][c];
      if (c <= 3) home += file->record[k][c], spread_home += file->spread[k][c];
    }
    EXPECT_EQ(games, weeks) << team_names[k];
    EXPECT_EQ(spread_games, weeks) << team_names[k];
    EXPECT_EQ(spread_home, home) << team_names[k];
    won += file->record[k][1] + file->record[k][4];
    lost += file->record[k][2] + file->record[k][5];
    home_ties += file->record[k][3];
    away_ties += file->record[k][6];
    scored += file->points[k][1] + file->points[k][4];
    allowed += file->points[k][2] + file->points[k][5];
    ats_won += file->spread[k][1] + file->spread[k][4];
    ats_lost += file->spread[k][2] + file->spread[k][5];
    ats_home_pushes += file->spread[k][3];
    ats_away_pushes += file->spread[k][6];
  }
  EXPECT_EQ(won, lost);
  EXPECT_EQ(home_ties, away_ties);
  EXPECT_EQ(scored, allowed);
  EXPECT_EQ(ats_won, ats_lost);
  EXPECT_EQ(ats_home_pushes, ats_away_pushes);
}

class E2eSeason : public ::testing::Test {
 protected:
  fs::path printer() const { return paper / "printer.out"; }
  EnvChanges env() const { return {"FOOTBALL_PRINTER=" + printer().string()}; }
  std::string file(const std::string& name) const { return read_bytes(dir / name); }

  ScratchDir dir;    // where the program runs and keeps its files
  ScratchDir paper;  // where the printer output goes
};

TEST_F(E2eSeason, SixteenWeeksWithTwoPrintedCopiesEach) {
  const std::vector<std::string> ratings_typed = season_first_ratings();
  // The second name is quoted because of its comma.
  const std::vector<std::string> names_typed = {"Alice", "\"Smith, J.\""};
  const std::vector<std::string> names_printed = {"Alice", "Smith, J."};
  Tables expected;
  std::vector<std::string> predicted;  // last week's prediction lines

  for (int w = 1; w <= kBuiltInWeeks; ++w) {
    SCOPED_TRACE("week " + std::to_string(w));
    WeekOptions o = week_options(w, w == 1);
    o.first_ratings = ratings_typed;
    o.copy_names = names_typed;
    o.scores = season_scores(w);
    const std::vector<GameScore> games = games_with_scores(w, o.scores);
    for (const auto& g : games) tally(expected, g);

    const std::string ratings_before = file("FOOT1985.DAT");
    const std::string statistics_before = file("CMLT1985.DAT");
    const size_t printed_before = fs::exists(printer()) ? fs::file_size(printer()) : 0;

    const ProcessResult run = run_football(dir.path(), week_script(o), env());
    ASSERT_EQ(run.status, 0) << run.out << run.err;
    EXPECT_FALSE(contains(run.out, "?Redo from start"));
    EXPECT_FALSE(fs::exists(dir / "PRINTOUT.TXT"));

    // Two copies, each ended by a form feed, the same but for the name.
    const std::vector<std::string> copies =
        split(read_bytes(printer()).substr(printed_before), '\x0c');
    ASSERT_EQ(copies.size(), 3u);
    EXPECT_EQ(copies[2], "");
    std::array<std::string, 2> unnamed;
    for (size_t c = 0; c < 2; ++c) {
      const std::string banner = "**** 1985  Season ****\r\n\r\n";
      const std::string name_text = "Football statistics for " + names_printed[c] + " --- ";
      ASSERT_EQ(copies[c].substr(0, banner.size() + name_text.size() + 16),
                banner + name_text + "Results for week");
      unnamed[c] = copies[c];
      unnamed[c].erase(banner.size(), name_text.size());
    }
    EXPECT_EQ(unnamed[0], unnamed[1]);
    const std::vector<std::string> copy = printed_lines(copies[0]);

    // The results: each game's actual margin from the visitor's side, and
    // the predicted margin that last week's predictions printed.
    const auto results = lines_after(copy, std::string(35, ' ') + "Pred    Act", 14);
    ASSERT_EQ(results.size(), 14u);
    for (size_t g = 0; g < games.size(); ++g) {
      const GameScore& game = games[g];
      const int away = game.first_at_home ? game.opponent : game.first;
      const int home = game.first_at_home ? game.first : game.opponent;
      const float margin = game.first_at_home ? game.opponent_points - game.first_points
                                              : game.first_points - game.opponent_points;
      const std::string line = results[g];
      ASSERT_EQ(line.size(), 46u) << line;
      EXPECT_EQ(line.substr(0, 34),
                std::string(team_names[away]) + " at " + std::string(team_names[home]));
      EXPECT_EQ(line.substr(40), "   " + whole_field(margin)) << line;
      if (w > 1) {
        EXPECT_EQ(line.substr(0, 40), predicted.at(g).substr(0, 40));
      }
    }

    const TeamTable listed = printed_ratings(copy);
    const auto predictions = lines_after(copy, std::string(33, ' ') + "Spread      Rounded", 14, 1);
    if (w < kBuiltInWeeks) {
      ASSERT_EQ(predictions.size(), 14u);
      for (const auto& line : predictions) {
        ASSERT_EQ(line.size(), 48u) << line;
        EXPECT_NEAR(std::stof(line.substr(34, 6)), std::stof(line.substr(45)), 0.5051) << line;
      }
      predicted = predictions;
    }

    const std::string ratings_after = file("FOOT1985.DAT");
    if (w < kBuiltInWeeks) {
      EXPECT_TRUE(contains(run.out, "Ratings for week # " + std::to_string(w + 1) +
                                        " of 1985 are now being saved...."));
      // Record w+1 now holds the listed ratings; every other byte is as it
      // was, the file grown in whole blocks of zeros.
      const size_t record_start = 112 * static_cast<size_t>(w);
      const size_t blocks = (112 * static_cast<size_t>(w + 1) + 127) / 128;
      std::string before = ratings_before;
      if (w == 1) {  // record 1 is the typed ratings
        for (int k = 1; k <= kBuiltInTeams; ++k)
          EXPECT_EQ(stored_rating(ratings_after, 1, k), std::stof(ratings_typed[k - 1]));
        before = ratings_after.substr(0, 112);
      }
      ASSERT_EQ(ratings_after.size(), std::max(before.size(), 128 * blocks));
      before.resize(ratings_after.size(), '\0');
      for (size_t i = 0; i < ratings_after.size(); ++i) {
        if (i < record_start || i >= record_start + 112) {
          ASSERT_EQ(ratings_after[i], before[i]) << "byte " << i;
        }
      }
      expect_ratings_match_listing(ratings_after, w + 1, listed);
      // What one team gains the other loses.
      EXPECT_NEAR(rating_sum(ratings_after, w + 1), rating_sum(ratings_after, w), 1e-3);
      expect_statistics(file("CMLT1985.DAT"), expected, w);
    } else {
      EXPECT_TRUE(contains(run.out, "Ratings for week # 1 of 1986 Are now being saved..."));
      EXPECT_EQ(ratings_after, ratings_before);
      EXPECT_EQ(file("CMLT1985.DAT"), statistics_before);
      const std::string next_season = file("FOOT1986.DAT");
      ASSERT_EQ(next_season.size(), 128u);
      EXPECT_EQ(next_season.substr(112), std::string(16, '\0'));
      expect_ratings_match_listing(next_season, 1, listed);
      EXPECT_TRUE(predictions.empty());
      EXPECT_FALSE(contains(copies[0], "Prediction for week"));
      EXPECT_FALSE(contains(run.out, "Prediction for week"));
    }
  }
}

// Running a week again is asked first; on a yes its games count twice.
TEST_F(E2eSeason, SameWeekTwiceAddsItsGamesTwice) {
  WeekOptions first = week_options(1, true);
  first.first_ratings = season_first_ratings();
  first.scores = season_scores(1);
  WeekOptions second = week_options(2);
  second.scores = season_scores(2);

  ASSERT_EQ(run_football(dir.path(), week_script(first), env()).status, 0);
  const std::string statistics_one = file("CMLT1985.DAT");
  ASSERT_EQ(run_football(dir.path(), week_script(second), env()).status, 0);
  const std::string ratings_two = file("FOOT1985.DAT");
  const std::string statistics_two = file("CMLT1985.DAT");
  const ReplyScript steps = week_steps(second);
  std::vector<std::string> yes_again = steps.replies();
  yes_again.insert(yes_again.begin() + static_cast<std::ptrdiff_t>(steps.end_of("week number")),
                   "y");
  const ProcessResult again = run_football(dir.path(), yes_again, env());
  ASSERT_EQ(again.status, 0) << again.out << again.err;
  EXPECT_NE(again.out.find("Week 2 was run before.\nRunning it again counts its games twice.\n"
                           "Run it anyway? y\n"),
            std::string::npos)
      << again.out;

  EXPECT_EQ(file("FOOT1985.DAT"), ratings_two);  // read record 2, wrote record 3 the same
  EXPECT_FALSE(fs::exists(printer()));           // screen runs print nothing
  Tables expected;
  for (int w : {1, 2, 2})
    for (const auto& g : games_with_scores(w, season_scores(w))) tally(expected, g);
  const std::string statistics_three = file("CMLT1985.DAT");
  expect_statistics(statistics_three, expected, 3);

  // Week 2 counted twice against the spread too, with the same predictions.
  std::string why;
  const auto one = parse_statistics(statistics_one, why);
  const auto two = parse_statistics(statistics_two, why);
  const auto three = parse_statistics(statistics_three, why);
  ASSERT_TRUE(one && two && three) << why;
  for (int k = 1; k <= kBuiltInTeams; ++k)
    for (int c = 1; c <= kColumns; ++c)
      EXPECT_EQ(three->spread[k][c] - two->spread[k][c], two->spread[k][c] - one->spread[k][c])
          << team_names[k] << " column " << c;
}

}  // namespace
}  // namespace football

// The processing of one game: statistics, prediction, evaluation against the
// prediction and the rating update, on the worked examples of the model.
#include <gtest/gtest.h>

#include "game_model/game.h"
#include "game_model/home_away_statistics.h"
#include "game_model/spread_evaluation.h"
#include "game_model/week.h"
#include "league/parameters.h"
#include "league/season.h"

namespace football {
namespace {

struct GameCase {
  const char* name;
  int team, opponent, team_at_home;
  float team_rating, opponent_rating;
  float team_points, opponent_points;
  // expected
  float predicted;
  int correct;
  float team_rating_after, opponent_rating_after;
  int team_spread_column, opponent_spread_column;
};

SeasonState model() { return SeasonState{}; }

// Runs one game the way score entry does.
Game play(SeasonState& s, const GameCase& c) {
  const Parameters& p = kBuiltInParameters;
  s.rating[c.team] = c.team_rating;
  s.rating[c.opponent] = c.opponent_rating;
  s.adjusted_rating[c.team] = c.team_at_home ? c.team_rating + p.home_advantage : c.team_rating;
  s.adjusted_rating[c.opponent] =
      c.team_at_home ? c.opponent_rating : c.opponent_rating + p.home_advantage;
  Game g{c.team, c.opponent, c.team_at_home != 0, c.team_points, c.opponent_points};
  EXPECT_TRUE(play_game(s, g, p));
  return g;
}

// The reference: each step rounded to float in the written order.
float moved(float rating, float a, float b) {
  const float difference = a - b;
  const float product = difference * .05f;
  return rating + product;
}

TEST(WeeklyGame, WorkedExamples) {
  const GameCase cases[] = {
      // Indianapolis at Pittsburgh, 10 to 45: margin capped at -20.
      {"away loss beyond the cap", 1, 6, 0, 8, 12, 10, 45, -5.5f, 1, moved(8, -20, -5.5f),
       moved(12, -5.5f, -20), 5, 1},
      // New England at home to Green Bay, both 10, 17 all.
      {"tie against a prediction", 2, 21, 1, 10, 10, 17, 17, 1.5f, 0, moved(10, 0, 1.5f),
       moved(10, 1.5f, 0), 2, 4},
      // Home 11.5 against 10 wins by 3: a push leaves the ratings alone.
      {"push", 3, 7, 1, 11.5f, 10, 13, 10, 3, 1, 11.5f, 10, 3, 6},
      // Away 12 at 10, loses by 1.
      {"away favourite loses", 4, 8, 0, 12, 10, 9, 10, .5f, 0, moved(12, -1, .5f),
       moved(10, .5f, -1), 5, 1},
      // A home team rated 1.5 below its visitor: predicted exactly 0.
      {"zero prediction with a winner", 5, 9, 1, 8.5f, 10, 24, 14, 0, 0, moved(8.5f, 10, 0),
       moved(10, 0, 10), 1, 5},
      {"margin of exactly 20 stays", 10, 11, 1, 10, 10, 30, 10, 1.5f, 1, moved(10, 20, 1.5f),
       moved(10, 1.5f, 20), 1, 5},
      {"margin of 21 is cut to 20", 12, 13, 1, 10, 10, 31, 10, 1.5f, 1, moved(10, 20, 1.5f),
       moved(10, 1.5f, 20), 1, 5},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    SeasonState s = model();
    const Game g = play(s, c);
    EXPECT_EQ(g.predicted, c.predicted);
    EXPECT_EQ(s.predicted_margin[c.team], c.predicted);
    EXPECT_EQ(s.predicted_margin[c.opponent], -c.predicted);
    EXPECT_EQ(s.correct_count, c.correct);
    EXPECT_EQ(s.rating[c.team], c.team_rating_after);
    EXPECT_EQ(s.rating[c.opponent], c.opponent_rating_after);
    // The uncapped margin is what both teams keep.
    EXPECT_EQ(s.week_margin[c.team], c.team_points - c.opponent_points);
    EXPECT_EQ(s.week_margin[c.opponent], c.opponent_points - c.team_points);
    for (int col = 1; col <= kColumns; ++col) {
      EXPECT_EQ(s.statistics.spread_table[c.team][col], col == c.team_spread_column ? 1 : 0) << col;
      EXPECT_EQ(s.statistics.spread_table[c.opponent][col], col == c.opponent_spread_column ? 1 : 0)
          << col;
    }
  }
}

TEST(WeeklyGame, IndianapolisAtPittsburghComesOutNearTheDecimals) {
  SeasonState s = model();
  play(s, {"", 1, 6, 0, 8, 12, 10, 45, 0, 0, 0, 0, 0, 0});
  EXPECT_FLOAT_EQ(s.rating[1], 7.275f);
  EXPECT_FLOAT_EQ(s.rating[6], 12.725f);
}

TEST(WeeklyGame, HomeAndAwayStatisticsCells) {
  struct Cells {
    const char* name;
    int team_at_home;
    float team_points, opponent_points;
    std::array<float, 7> team_points_cells, opponent_points_cells;
    std::array<float, 7> team_record, opponent_record;
  };
  // clang-format off
  const Cells cases[] = {
      {"away loss", 0, 10, 45, {0, 0, 0, 0, 10, 45, 0}, {0, 45, 10, 0, 0, 0, 0},
       {0, 0, 0, 0, 0, 1, 0}, {0, 1, 0, 0, 0, 0, 0}},
      {"home win", 1, 24, 3, {0, 24, 3, 0, 0, 0, 0}, {0, 0, 0, 0, 3, 24, 0},
       {0, 1, 0, 0, 0, 0, 0}, {0, 0, 0, 0, 0, 1, 0}},
      {"away win", 0, 21, 7, {0, 0, 0, 0, 21, 7, 0}, {0, 7, 21, 0, 0, 0, 0},
       {0, 0, 0, 0, 1, 0, 0}, {0, 0, 1, 0, 0, 0, 0}},
      {"home tie", 1, 17, 17, {0, 0, 0, 17, 0, 0, 0}, {0, 0, 0, 0, 0, 0, 17},
       {0, 0, 0, 1, 0, 0, 0}, {0, 0, 0, 0, 0, 0, 1}},
      {"away tie at nil", 0, 0, 0, {0, 0, 0, 0, 0, 0, 0}, {0, 0, 0, 0, 0, 0, 0},
       {0, 0, 0, 0, 0, 0, 1}, {0, 0, 0, 1, 0, 0, 0}},
      {"fractional points decide", 1, 10.5f, 10, {0, 10.5f, 10, 0, 0, 0, 0},
       {0, 0, 0, 0, 10, 10.5f, 0}, {0, 1, 0, 0, 0, 0, 0}, {0, 0, 0, 0, 0, 1, 0}},
  };
  // clang-format on
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    SeasonState s = model();
    Game g{3, 20, c.team_at_home != 0, c.team_points, c.opponent_points};
    s.week_margin[3] = c.team_points - c.opponent_points;
    record_home_away_statistics(s, g);
    for (int col = 1; col <= kColumns; ++col) {
      EXPECT_EQ(s.statistics.points_table[3][col], c.team_points_cells[col]) << col;
      EXPECT_EQ(s.statistics.points_table[20][col], c.opponent_points_cells[col]) << col;
      EXPECT_EQ(s.statistics.record_table[3][col], c.team_record[col]) << col;
      EXPECT_EQ(s.statistics.record_table[20][col], c.opponent_record[col]) << col;
    }
  }
}

TEST(WeeklyGame, SpreadComparisonIsExactAndIgnoresTheCap) {
  struct Case {
    float actual, predicted;
    int team_column;
  };
  // First team away: 4 above, 5 below, 6 equal.
  const Case cases[] = {
      {45, 30, 4},         // beats the prediction although the update caps at 20
      {-1, -1.5f, 4},      // loses by less than predicted
      {3, 3.0000002f, 5},  // a hair away from a whole number is no push
      {0, 0, 6},
  };
  for (const auto& c : cases) {
    SeasonState s = model();
    s.week_margin[1] = c.actual;
    s.predicted_margin[1] = c.predicted;
    evaluate_against_spread(s, Game{1, 6, false});
    EXPECT_EQ(s.statistics.spread_table[1][c.team_column], 1) << c.actual << " vs " << c.predicted;
    const int opponent_column = c.team_column == 4 ? 2 : (c.team_column == 5 ? 1 : 3);
    EXPECT_EQ(s.statistics.spread_table[6][opponent_column], 1);
  }
}

}  // namespace
}  // namespace football

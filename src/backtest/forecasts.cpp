/*
 * Plays a season week by week through the rating model and scores each forecast against the real
 * result. One SeasonState carries the ratings from game to game, while the squared errors of
 * earlier weeks set the spread that turns a predicted margin into a probability. Game figures are
 * summed into a week, weeks into the season, and sums become means last.
 */
#include "backtest/forecasts.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

#include "backtest/calibration.h"
#include "game_model/game.h"
#include "game_model/week.h"
#include "league/schedule.h"

namespace football {

double home_win_probability(float predicted, double spread) {
  // The normal distribution's upper tail written with erfc: a margin of 0 gives 0.5, and one equal
  // to the spread about 0.84.
  return 0.5 * std::erfc(-static_cast<double>(predicted) / (spread * std::sqrt(2.0)));
}

double week_margin_spread(double squared_errors, int games_before) {
  // A spread under a point would make a forecast all but certain on no
  // evidence.
  return games_before == 0 ? kPriorMarginSpread
                           : std::max(1.0, std::sqrt(squared_errors / games_before));
}

void count_game(Figures& f, const GameForecast& g) {
  ++f.games;
  f.called += g.called ? 1 : 0;
  f.mean_absolute_error += std::fabs(static_cast<double>(g.actual) - g.predicted);
  f.favourites += g.has_favourite ? 1 : 0;
  f.covered += g.covered ? 1 : 0;
  // With probability 0.7 a home win adds 0.09 and a tie 0.04.
  const double miss = g.probability - home_outcome(g.actual);
  f.brier += miss * miss;
}

void add_week(Figures& season, const Figures& week) {
  season.games += week.games;
  season.called += week.called;
  season.mean_absolute_error += week.mean_absolute_error;
  season.favourites += week.favourites;
  season.covered += week.covered;
  season.brier += week.brier;
}

void finish_figures(Figures& f) {
  if (f.games == 0) return;
  f.mean_absolute_error /= f.games;
  f.brier /= f.games;
}

bool run_backtest(const SeasonPlan& plan, int last, const TeamTable& first, const Parameters& p,
                  Backtest& out) {
  const League& league = *plan.league;
  Backtest b;
  b.league = &league;
  b.parameters = p;
  SeasonState s;
  s.rating = first;
  double squared_errors = 0;  // of every game before the week
  int games_before = 0;
  for (int week = 1; week <= last; ++week) {
    b.ratings.push_back(s.rating);
    // Fixed before the week's first game, so no forecast draws on results of its own week.
    const double spread = week_margin_spread(squared_errors, games_before);
    begin_week(s, league, week, p);
    Figures figures;
    figures.week = week;
    figures.margin_spread = spread;
    const std::vector<Fixture> fixtures = week_fixtures(league, week);
    for (std::size_t i = 0; i < fixtures.size(); ++i) {
      const Fixture& f = fixtures[i];
      const GameResult& result = plan.weeks[week][i].game;
      Game game = game_of(f, result);
      const int called_before = s.correct_count;
      if (!play_game(s, game, p)) {
        // Here `out.season` still holds sums, not means, and `out.games` may include games of the
        // unfinished week.
        out = std::move(b);  // the weeks before this one
        return false;
      }

      GameForecast g;
      g.week = week;
      g.home = f.home();
      g.away = f.away();
      // The prediction is from the side of `f.team`; the sign turns it to the home side, to match
      // `actual`.
      g.predicted = f.team_at_home ? game.predicted : -game.predicted;
      g.actual = result.home_points - result.away_points;
      g.called = s.correct_count != called_before;
      g.probability = home_win_probability(g.predicted, spread);
      g.has_favourite = g.predicted != 0;
      // Predicted 7, a win by 10 covers and one by exactly 7 does not.
      g.covered = (g.predicted > 0 && g.actual > g.predicted) ||
                  (g.predicted < 0 && g.actual < g.predicted);
      count_game(figures, g);
      const double error = static_cast<double>(g.actual) - g.predicted;
      squared_errors += error * error;
      ++games_before;
      b.games.push_back(g);
    }
    // Must precede finish_figures: a mean added here would weigh a whole week as one game.
    add_week(b.season, figures);
    finish_figures(figures);
    b.weeks.push_back(figures);
  }
  b.ratings.push_back(s.rating);
  b.season.margin_spread =
      games_before == 0 ? kPriorMarginSpread : std::sqrt(squared_errors / games_before);
  finish_figures(b.season);
  out = std::move(b);
  return true;
}

Score score_season(const SeasonPlan& plan, int last, const TeamTable& first, const Parameters& p) {
  Score score;
  Backtest b;
  score.ok = run_backtest(plan, last, first, p, b);
  score.weeks = std::move(b.weeks);
  // The weeks are already handed over; the season's figures stay 0.
  if (!score.ok) return score;
  score.called = b.season.called;
  score.mean_absolute_error = b.season.mean_absolute_error;
  score.brier = b.season.brier;
  return score;
}

}  // namespace football

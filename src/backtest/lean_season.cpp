#include "backtest/lean_season.h"

#include <cmath>

#include "backtest/calibration.h"
#include "backtest/forecasts.h"
#include "game_model/game.h"
#include "game_model/game_arithmetic.h"
#include "game_model/home_away_statistics.h"
#include "game_model/week.h"
#include "league/schedule.h"
#include "storage/ratings_file.h"

namespace football {

namespace {

// Weeks 1 to `last` of `plan` onto the chain's arrays. The statistics are
// kept as play_game keeps them, to find the game where the points alone
// go beyond single precision; nothing else of them is needed.
LeanSeason add_season(LeanChain& chain, const SeasonPlan& plan, int last) {
  const League& league = *plan.league;
  LeanSeason season;
  season.teams = league.team_count();
  SeasonState points;
  bool stopped = false;
  for (int week = 1; week <= last; ++week) {
    const std::vector<Fixture> fixtures = week_fixtures(league, week);
    for (std::size_t i = 0; i < fixtures.size(); ++i) {
      const Fixture& f = fixtures[i];
      const Game game = game_of(f, plan.weeks[week][i].game);
      LeanGame& g = chain.games.emplace_back();
      g.team = static_cast<std::uint8_t>(f.team);
      g.opponent = static_cast<std::uint8_t>(f.opponent);
      g.team_at_home = f.team_at_home;
      g.team_takes_home_advantage = takes_home_advantage(league, f.team, week);
      g.opponent_takes_home_advantage = takes_home_advantage(league, f.opponent, week);
      g.margin = game.team_points - game.opponent_points;
      if (stopped) continue;
      points.week_margin[game.team] = g.margin;
      points.week_margin[game.opponent] = -g.margin;
      record_home_away_statistics(points, game);
      if (!points_values_finite(points, game)) {
        season.points_stop = chain.games.size() - 1;
        stopped = true;
      }
    }
    chain.week_ends.push_back(chain.games.size());
  }
  season.games_end = chain.games.size();
  season.weeks_end = chain.week_ends.size();
  if (!stopped) season.points_stop = season.games_end;
  return season;
}

// The first ratings of season `n` from `rating`, the final ratings of the
// season before, as rolled_over_first_ratings makes them: each stored and
// read back, taken by its team of the new season, a new team at the mean
// of those carried (summed in league order) or at the new team's rating,
// and each carried one pulled toward that mean by 1 - carry. False where
// a final rating has no stored form.
bool carry_into(const LeanChain& chain, std::size_t n, float carry, TeamTable& rating) {
  const LeanSeason& before = chain.seasons[n - 1];
  const LeanSeason& now = chain.seasons[n];
  TeamTable stored{};
  for (int k = 1; k <= before.teams; ++k) {
    const std::optional<StoredSingle> kept = to_stored_single(rating[static_cast<std::size_t>(k)]);
    if (!kept) return false;
    stored[static_cast<std::size_t>(k)] = from_stored_single(*kept);
  }
  TeamTable carried{};
  float sum = 0;
  int count = 0;
  for (int k = 1; k <= now.teams; ++k) {
    const int from = now.carried_from[static_cast<std::size_t>(k)];
    if (from == 0) continue;
    carried[static_cast<std::size_t>(k)] = stored[static_cast<std::size_t>(from)];
    sum += carried[static_cast<std::size_t>(k)];
    ++count;
  }
  const float mean = sum / static_cast<float>(count);
  const float start = chain.new_team_rating ? *chain.new_team_rating : mean;
  const float pull = 1 - carry;
  for (int k = 1; k <= now.teams; ++k) {
    float& r = carried[static_cast<std::size_t>(k)];
    if (now.carried_from[static_cast<std::size_t>(k)] == 0) {
      r = start;
    } else if (carry != 1) {
      r = r + pull * (mean - r);
    }
  }
  rating = carried;
  return true;
}

}  // namespace

double ModelSums::mean_absolute_error() const { return games == 0 ? 0 : absolute_error / games; }
double ModelSums::mean_brier() const { return games == 0 ? 0 : brier / games; }

LeanChain lean_chain(const std::deque<ChainSeason>& seasons, const ChainSettings& settings) {
  LeanChain chain;
  chain.first_ratings = settings.first_ratings;
  chain.new_team_rating = settings.new_team_rating;
  for (std::size_t n = 0; n < seasons.size(); ++n) {
    const League& league = seasons[n].league;
    LeanSeason season = add_season(chain, seasons[n].plan, league.weeks);
    if (n > 0) {
      // The refusals of the carry depend on the teams files alone.
      const League& before = seasons[n - 1].league;
      TeamTable probe{};
      season.carried = carried_first_ratings(before, TeamTable{}, league, settings, probe).ok() &&
                       carried_teams(before, league, season.carried_from).ok();
    }
    chain.seasons.push_back(season);
  }
  return chain;
}

LeanChain lean_season(const SeasonPlan& plan, int last, const TeamTable& first) {
  LeanChain chain;
  chain.first_ratings = first;
  chain.seasons.push_back(add_season(chain, plan, last));
  return chain;
}

LeanRun run_lean(const LeanChain& chain, const LeanPoint& point, const LeanOutput& out) {
  LeanRun run;
  TeamTable rating = chain.first_ratings;
  std::size_t game = 0;
  std::size_t week = 0;
  for (std::size_t n = 0; n < chain.seasons.size(); ++n) {
    const LeanSeason& season = chain.seasons[n];
    if (n > 0 && !(season.carried && carry_into(chain, n, point.carry, rating))) return run;
    ModelSums sums;
    double squared_errors = 0;  // of the season's games before the week
    for (; week < season.weeks_end; ++week) {
      if (out.trace != nullptr) out.trace->ratings.push_back(rating);
      const std::size_t end = chain.week_ends[week];
      if (season.points_stop < end) return run;
      const double spread = out.brier ? week_margin_spread(squared_errors, sums.games) : 0;
      ModelSums week_sums;
      for (; game < end; ++game) {
        const LeanGame& g = chain.games[game];
        // A team plays once a week, so its rating now is the one its
        // week's adjusted rating was fixed from.
        float& team = rating[g.team];
        float& opponent = rating[g.opponent];
        const float predicted = predicted_margin(
            adjusted_rating(team, g.team_takes_home_advantage, point.home_advantage),
            adjusted_rating(opponent, g.opponent_takes_home_advantage, point.home_advantage));
        const RatingChanges change =
            rating_changes(capped_margin(g.margin, point.cap), predicted, point.rate);
        team = team + change.team;
        opponent = opponent + change.opponent;
        if (!std::isfinite(predicted) || !std::isfinite(team) || !std::isfinite(opponent)) {
          return run;
        }
        // The error the same from either side: a difference of negated
        // values is the negated difference.
        const double error = static_cast<double>(g.margin) - predicted;
        const int called = winner_called(g.margin, predicted) ? 1 : 0;
        ++week_sums.games;
        ++sums.games;
        week_sums.called += called;
        sums.called += called;
        week_sums.absolute_error += std::fabs(error);
        sums.absolute_error += std::fabs(error);
        if (out.brier) {
          const float home_predicted = g.team_at_home ? predicted : -predicted;
          const float home_margin = g.team_at_home ? g.margin : -g.margin;
          const double miss =
              home_win_probability(home_predicted, spread) - home_outcome(home_margin);
          week_sums.brier += miss * miss;
          sums.brier += miss * miss;
          squared_errors += error * error;
        }
        if (out.trace != nullptr) {
          out.trace->predicted.push_back(g.team_at_home ? predicted : -predicted);
        }
      }
      if (out.weeks != nullptr) out.weeks[week] = week_sums;
      ++run.weeks;
    }
    if (out.trace != nullptr) out.trace->ratings.push_back(rating);
    if (out.seasons != nullptr) out.seasons[n] = sums;
    ++run.seasons;
  }
  return run;
}

}  // namespace football

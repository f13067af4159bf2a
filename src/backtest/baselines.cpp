/*
 * Scores three simple predictors over the games the model was scored on, so its figures have
 * something to be measured against. run_baselines() goes through the games once, calling each with
 * what was known before it and only then updating the records and Elo ratings. The games must
 * therefore be in the order of play.
 */
#include "backtest/baselines.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <iterator>
#include <vector>

namespace football {

namespace {

// The pick is called when the picked team won; a tie calls no pick.
BaselineCall call(bool home_picked, double probability, double home_margin) {
  BaselineCall c;
  c.home_picked = home_picked;
  c.probability = probability;
  c.called = home_picked ? home_margin > 0 : home_margin < 0;
  return c;
}

void count(BaselineFigures& f, const BaselineCall& c, double home_margin) {
  ++f.games;
  f.called += c.called ? 1 : 0;
  const double miss = c.probability - home_outcome(home_margin);
  f.brier += miss * miss;
}

// Must run once per figure, after its last game; with no games the figure stays 0.
void finish(BaselineFigures& f) {
  if (f.games > 0) f.brier /= f.games;
}

// Games won, a tie counting half, and games played.
struct Record {
  double wins = 0;
  int played = 0;
  // Before its first game a team's record is even.
  double share() const { return played == 0 ? 0.5 : wins / played; }
};

// Each baseline's words, in the order of `Baseline`.
struct BaselineWords {
  std::string_view name;
  std::string_view column;
};
constexpr BaselineWords kWords[] = {
    {"home team", "home_called"}, {"better record", "record_called"}, {"Elo", "elo_called"}};
// Guards the number of entries only; their order has to be kept by hand.
static_assert(std::size(kWords) == kBaselines.size());

}  // namespace

std::string_view baseline_name(Baseline b) { return kWords[index(b)].name; }

std::string_view baseline_column(Baseline b) { return kWords[index(b)].column; }

// Equal ratings and a home edge of 65 give 1 / (1 + 10^-0.1625), about 0.59.
double elo_home_probability(double home_rating, double away_rating, const EloSettings& elo) {
  return 1 / (1 + std::pow(10.0, -(home_rating + elo.home - away_rating) / 400));
}

double elo_home_change(double home_rating, double away_rating, double home_margin,
                       const EloSettings& elo) {
  const double p = elo_home_probability(home_rating, away_rating, elo);
  // The winner's edge, home advantage included, damps the margin's weight:
  // a favourite's big win says less than an underdog's.
  const double home_edge = home_rating + elo.home - away_rating;
  const double winner_edge = home_margin > 0 ? home_edge : home_margin < 0 ? -home_edge : 0;
  // A tie gives log(1) = 0, so no rating moves. With equal ratings, home 65 and K 20, a home win
  // by 7 moves about 16.5 points, a loss by 7 about 25.4.
  const double multiplier =
      std::log(std::fabs(home_margin) + 1) * 2.2 / (0.001 * winner_edge + 2.2);
  return elo.k * multiplier * (home_outcome(home_margin) - p);
}

BaselineRun run_baselines(const Backtest& b, const EloSettings& elo) {
  BaselineRun run;
  run.elo_settings = elo;
  // Teams count from 1, so slot 0 is spare.
  const std::size_t slots = static_cast<std::size_t>(b.league->team_count()) + 1;
  std::vector<Record> record(slots);
  run.elo.assign(slots, elo.start);
  run.elo[0] = 0;
  std::size_t weeks = b.weeks.size();
  // Makes room for the highest week of any game, which keeps .at() below in range.
  for (const GameForecast& g : b.games) weeks = std::max(weeks, static_cast<std::size_t>(g.week));
  for (auto& of_baseline : run.weeks) of_baseline.resize(weeks);
  for (const GameForecast& g : b.games) {
    const double margin = g.actual;
    std::array<BaselineCall, 3> calls;
    calls[index(Baseline::home)] = call(true, 1, margin);
    // Ties go to the home team, as in week 1, when no team has a record.
    const bool record_home = record[g.home].share() >= record[g.away].share();
    calls[index(Baseline::record)] = call(record_home, record_home ? 1 : 0, margin);
    const double p = elo_home_probability(run.elo[g.home], run.elo[g.away], elo);
    calls[index(Baseline::elo)] = call(p >= 0.5, p, margin);
    for (std::size_t n = 0; n < kBaselines.size(); ++n) {
      count(run.weeks[n].at(static_cast<std::size_t>(g.week) - 1), calls[n], margin);
      count(run.season[n], calls[n], margin);
    }
    run.games.push_back(calls);

    // One change, worked out before either rating moves, is added to one team and taken from the
    // other, so the sum of the ratings stays the same.
    const double change = elo_home_change(run.elo[g.home], run.elo[g.away], margin, elo);
    run.elo[g.home] += change;
    run.elo[g.away] -= change;
    record[g.home].wins += home_outcome(margin);
    record[g.away].wins += 1 - home_outcome(margin);
    ++record[g.home].played;
    ++record[g.away].played;
  }
  for (std::size_t n = 0; n < kBaselines.size(); ++n) {
    for (BaselineFigures& f : run.weeks[n]) finish(f);
    finish(run.season[n]);
  }
  return run;
}

Calibrations calibrations(const Backtest& b, const BaselineRun& baselines) {
  std::vector<double> model, elo, margins;
  for (std::size_t i = 0; i < b.games.size(); ++i) {
    model.push_back(b.games[i].probability);
    margins.push_back(b.games[i].actual);
    // Keeps the index in range if the baselines hold fewer games than the backtest.
    if (i < baselines.games.size()) {
      elo.push_back(baselines.games[i][index(Baseline::elo)].probability);
    }
  }
  return {calibrate(model, margins), calibrate(elo, margins)};
}

}  // namespace football

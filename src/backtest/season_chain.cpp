#include "backtest/season_chain.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <limits>
#include <string>

#include "league/carried_ratings.h"
#include "storage/atomic_file.h"
#include "storage/file_ops.h"
#include "storage/league_files.h"
#include "storage/ratings_file.h"
#include "storage/results_file.h"
#include "storage/season_start.h"

namespace football {

namespace {

// A results file a person writes is small; anything past this is not one.
constexpr long kMostResultsBytes = 1 << 20;

struct ForecastWords {
  std::string_view name;
  std::string_view column;
  bool certain;
};
constexpr ForecastWords kWords[] = {{"model", "model", false},
                                    {"home team", "home", true},
                                    {"better record", "record", true},
                                    {"Elo", "elo", false},
                                    {"home win share", "home_share", false},
                                    {"model, calibrated", "model_fit", false}};
static_assert(std::size(kWords) == kForecasts);

// One game of a forecast into its week's sums.
void count_week(WeekSums& w, bool called, double brier, double log_loss) {
  ++w.games;
  w.called += called ? 1 : 0;
  w.brier += brier;
  if (std::isinf(log_loss)) {
    ++w.infinite;
  } else {
    w.log_loss += log_loss;
  }
}

// One game of a forecast that predicts no margin: its pick and its
// probability that the home team wins. Whether it called the winner.
bool count_pick(ForecastScore& s, WeekSums& w, bool home_picked, double probability,
                double home_margin) {
  ++s.games;
  const bool called = home_picked ? home_margin > 0 : home_margin < 0;
  s.called += called ? 1 : 0;
  const double miss = probability - home_outcome(home_margin);
  const double loss = log_loss_of(probability, home_margin);
  s.brier += miss * miss;
  s.log_loss += loss;
  count_week(w, called, miss * miss, loss);
  return called;
}

void count_model(ForecastScore& s, WeekSums& w, const GameForecast& g) {
  ++s.games;
  s.called += g.called ? 1 : 0;
  s.absolute_error += std::fabs(static_cast<double>(g.actual) - g.predicted);
  s.favourites += g.has_favourite ? 1 : 0;
  s.covered += g.covered ? 1 : 0;
  const double miss = g.probability - home_outcome(g.actual);
  const double loss = log_loss_of(g.probability, g.actual);
  s.brier += miss * miss;
  s.log_loss += loss;
  count_week(w, g.called, miss * miss, loss);
}

void add_score(ForecastScore& to, const ForecastScore& from) {
  to.games += from.games;
  to.called += from.called;
  to.absolute_error += from.absolute_error;
  to.favourites += from.favourites;
  to.covered += from.covered;
  to.brier += from.brier;
  to.log_loss += from.log_loss;
}

void finish_score(ForecastScore& s) {
  if (s.games == 0) return;
  s.absolute_error /= s.games;
  s.brier /= s.games;
  s.log_loss /= s.games;
}

// Games won by the home team, a tie half, and games played, over the chain.
// The share is taken as if a tie had come before the first game: 1/2
// before any, and never 0 or 1, which would make one upset of the rule
// cost it an infinite log loss and leave nothing to compare.
struct HomeShare {
  double wins = 0;
  int games = 0;
  double share() const { return (wins + 0.5) / (games + 1); }
};

// Games won, a tie half, and games played, in the season so far.
struct Record {
  double wins = 0;
  int played = 0;
  double share() const { return played == 0 ? 0.5 : wins / played; }
};

Parameters parameters_of(const ChainSettings& settings, int year) {
  Parameters p = parameters_for(year);
  if (settings.home_advantage) p.home_advantage = *settings.home_advantage;
  if (settings.rate) p.adjustment_rate = *settings.rate;
  if (settings.cap) p.margin_limit = *settings.cap;
  return p;
}

}  // namespace

std::string_view forecast_name(Forecast f) { return kWords[index(f)].name; }
std::string_view forecast_column(Forecast f) { return kWords[index(f)].column; }
bool forecast_is_certain(Forecast f) { return kWords[index(f)].certain; }

Calibration chain_calibration(const ChainRun& run, Forecast f) {
  std::vector<double> probabilities;
  std::vector<double> margins;
  probabilities.reserve(run.games.size());
  margins.reserve(run.games.size());
  for (const ChainGame& g : run.games) {
    probabilities.push_back(g.probability[index(f)]);
    margins.push_back(g.home_margin);
  }
  return calibrate(probabilities, margins);
}

double log_loss_of(double p, double home_margin) {
  // A side of weight 0 adds nothing, even where its probability is 0.
  const double o = home_outcome(home_margin);
  double loss = 0;
  if (o > 0) loss -= o * (p > 0 ? std::log(p) : -std::numeric_limits<double>::infinity());
  if (o < 1) loss -= (1 - o) * (p < 1 ? std::log1p(-p) : -std::numeric_limits<double>::infinity());
  return loss;
}

Status load_chain(FileOps& files, int first, int last, std::deque<ChainSeason>& seasons) {
  seasons.clear();
  for (int year = first; year <= last; ++year) {
    ChainSeason& season = seasons.emplace_back();
    if (Status loaded = load_league(files, year, season.league); !loaded.ok()) return loaded;
    const std::string name = results_file_name(std::to_string(year));
    std::string bytes;
    bool absent = false;
    if (Status read = read_whole_file(files, name, bytes, absent, kMostResultsBytes); !read.ok()) {
      return read;
    }
    if (absent) {
      return Status::failure(name +
                             ": not found: every season of --seasons needs its results file");
    }
    std::vector<ResultRow> rows;
    if (Status read = read_results(bytes, name, season.league, rows); !read.ok()) return read;
    if (Status planned = plan_season(rows, name, season.league, season.plan); !planned.ok()) {
      return planned;
    }
    // Only a whole season rolls over into the next.
    for (int week = 1; week <= season.league.weeks; ++week) {
      if (!season.plan.complete(week)) return Status::failure(season.plan.missing_game(week));
    }
  }
  return {};
}

Status carried_first_ratings(const League& before, const TeamTable& final_ratings,
                             const League& now, const ChainSettings& settings, TeamTable& ratings) {
  if (!carries_from_season_before(now)) {
    return Status::failure("the " + std::to_string(now.year) + " season cannot be carried from " +
                           std::to_string(before.year) +
                           ": its teams file names no team of the season before");
  }
  TeamTable carried{};
  if (Status status = carry_ratings(before, final_ratings, now, settings.new_team_rating, carried);
      !status.ok()) {
    return Status::failure("the " + std::to_string(now.year) + " season: " + status.message());
  }
  if (settings.carry != 1) {
    // Each carried rating r keeps the share F of its distance from the mean
    // m of the carried ratings: r + (1 - F)(m - r), in single precision, m
    // summed in league order as carry_ratings sums it.
    float sum = 0;
    int count = 0;
    for (int k = 1; k <= now.team_count(); ++k) {
      if (now.team(k).last_season.empty()) continue;
      sum += carried[static_cast<std::size_t>(k)];
      ++count;
    }
    const float mean = sum / static_cast<float>(count);
    const float pull = 1 - settings.carry;
    for (int k = 1; k <= now.team_count(); ++k) {
      if (now.team(k).last_season.empty()) continue;
      float& r = carried[static_cast<std::size_t>(k)];
      r = r + pull * (mean - r);
    }
  }
  ratings = carried;
  return {};
}

Status rolled_over_first_ratings(const League& before, const TeamTable& final_ratings,
                                 const League& now, const ChainSettings& settings,
                                 TeamTable& ratings) {
  // The final ratings as the roll-over stores them in the next season's
  // ratings file, and its week 1 reads them back.
  TeamTable stored{};
  for (int k = 1; k <= before.team_count(); ++k) {
    const std::optional<StoredSingle> kept =
        to_stored_single(final_ratings[static_cast<std::size_t>(k)]);
    if (!kept) {
      return Status::failure("the " + std::to_string(before.year) +
                             " season: a final rating has no stored form (Overflow): the "
                             "weekly run would stop there");
    }
    stored[static_cast<std::size_t>(k)] = from_stored_single(*kept);
  }
  return carried_first_ratings(before, stored, now, settings, ratings);
}

Status run_chain(const std::deque<ChainSeason>& seasons, const ChainSettings& settings,
                 ChainRun& run) {
  run = ChainRun{};
  run.seasons.reserve(seasons.size());
  const EloSettings& elo = settings.elo;
  HomeShare home_share;
  MarginCalibration calibration;  // on every game of the chain before the week
  TeamTable first = settings.first_ratings;
  std::vector<double> rating;  // Elo, of the season's teams
  Backtest b;
  for (std::size_t n = 0; n < seasons.size(); ++n) {
    const League& league = seasons[n].league;
    const std::size_t slots = static_cast<std::size_t>(league.team_count()) + 1;
    std::vector<double> start(slots, elo.start);
    start[0] = 0;
    if (n > 0) {
      const League& before = seasons[n - 1].league;
      if (Status carried =
              rolled_over_first_ratings(before, b.ratings.back(), league, settings, first);
          !carried.ok()) {
        return carried;
      }
      // Elo moves toward its mean between seasons; a new team starts there.
      for (int k = 1; k <= league.team_count(); ++k) {
        const Team& team = league.team(k);
        double& r = start[static_cast<std::size_t>(k)];
        r = kEloSeasonMean;
        if (team.last_season.empty()) continue;
        const double was = rating[static_cast<std::size_t>(team_named(before, team.last_season))];
        r = was + settings.elo_revert * (kEloSeasonMean - was);
      }
    }
    rating = start;
    run.first_ratings.push_back(first);
    run.first_elo.push_back(start);
    if (!run_backtest(seasons[n].plan, league.weeks, first, parameters_of(settings, league.year),
                      b)) {
      return Status::failure("the " + std::to_string(league.year) +
                             " season: a value went beyond single precision (Overflow): the "
                             "weekly run would stop there");
    }

    SeasonScores& scores = run.seasons.emplace_back();
    scores.year = league.year;
    const std::size_t first_week = run.season_weeks.back();
    const std::size_t weeks = static_cast<std::size_t>(std::max(league.weeks, 0));
    run.week_sums.resize((first_week + weeks) * kForecasts);
    run.week_fits.resize(first_week + weeks);
    run.season_weeks.push_back(first_week + weeks);
    std::vector<Record> record(slots);
    int fitted_week = 0;
    for (const GameForecast& g : b.games) {
      const double margin = g.actual;
      const std::size_t chain_week = first_week + static_cast<std::size_t>(g.week - 1);
      if (g.week != fitted_week) {
        // The games so far are those of every week before this one.
        calibration.refit();
        run.week_fits[chain_week] = calibration.fit();
        fitted_week = g.week;
      }
      WeekSums* week = &run.week_sums[chain_week * kForecasts];
      ChainGame& game = run.games.emplace_back();
      game.year = league.year;
      game.week = g.week;
      game.predicted = g.predicted;
      game.home_margin = margin;
      count_model(scores.of[index(Forecast::model)], week[index(Forecast::model)], g);
      game.probability[index(Forecast::model)] = g.probability;
      std::array<bool, kForecasts> called{};
      called[index(Forecast::home)] = count_pick(scores.of[index(Forecast::home)],
                                                 week[index(Forecast::home)], true, 1, margin);
      game.probability[index(Forecast::home)] = 1;
      // Ties go to the home team, as in week 1, when no team has a record.
      const bool record_home = record[g.home].share() >= record[g.away].share();
      called[index(Forecast::record)] =
          count_pick(scores.of[index(Forecast::record)], week[index(Forecast::record)], record_home,
                     record_home ? 1 : 0, margin);
      game.probability[index(Forecast::record)] = record_home ? 1 : 0;
      const double p = elo_home_probability(rating[g.home], rating[g.away], elo);
      called[index(Forecast::elo)] = count_pick(scores.of[index(Forecast::elo)],
                                                week[index(Forecast::elo)], p >= 0.5, p, margin);
      game.probability[index(Forecast::elo)] = p;
      const double share = home_share.share();
      called[index(Forecast::home_share)] =
          count_pick(scores.of[index(Forecast::home_share)], week[index(Forecast::home_share)],
                     share >= 0.5, share, margin);
      game.probability[index(Forecast::home_share)] = share;
      // The model's own probability where no fit stands.
      const double fitted = calibration.probability(g.predicted, g.probability);
      called[index(Forecast::model_fit)] =
          count_pick(scores.of[index(Forecast::model_fit)], week[index(Forecast::model_fit)],
                     fitted >= 0.5, fitted, margin);
      game.probability[index(Forecast::model_fit)] = fitted;
      for (std::size_t f = 1; f < kForecasts; ++f) {
        if (called[f] == g.called) continue;
        ++(g.called ? run.split[f].model : run.split[f].baseline);
      }

      const double change = elo_home_change(rating[g.home], rating[g.away], margin, elo);
      rating[g.home] += change;
      rating[g.away] -= change;
      record[g.home].wins += home_outcome(margin);
      record[g.away].wins += 1 - home_outcome(margin);
      ++record[g.home].played;
      ++record[g.away].played;
      home_share.wins += home_outcome(margin);
      ++home_share.games;
      calibration.add(g.predicted, margin);
    }
    for (std::size_t f = 0; f < kForecasts; ++f) {
      add_score(run.all.of[f], scores.of[f]);
      finish_score(scores.of[f]);
    }
  }
  for (ForecastScore& s : run.all.of) finish_score(s);
  return {};
}

}  // namespace football

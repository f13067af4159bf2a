#pragma once
// The command line of the backtest.

#include <optional>
#include <string>
#include <vector>

#include "backtest/baselines.h"
#include "backtest/tune.h"
#include "backtest/walk_forward.h"
#include "league/league.h"

namespace football {

struct BacktestOptions {
  bool help = false;
  bool version = false;
  std::string results;    // the results file
  std::string dir = ".";  // where the season's league and ratings files are read
  int season = 1985;
  // --seasons FIRST-LAST: every season from the first to the last in turn;
  // 0 and 0 for the one season of --season.
  int first_season = 0;
  int last_season = 0;
  // What-if of --seasons: the share of a carried rating's distance from the
  // mean kept at a season's start, and the share of Elo's distance from
  // 1505 lost between seasons. Given or not: --carry and --elo-revert are
  // --seasons' alone.
  std::optional<float> carry;
  std::optional<double> elo_revert;
  // --through as given; the week it names is known once the season's league
  // is (check_backtest_options).
  std::optional<std::string> through_text;
  int through = 0;  // 0: through the last week whose games are all there
  std::optional<float> first_rating;
  std::string first_ratings_file;
  // A team new to the league, where record 1 is carried from the season before.
  std::optional<float> new_team_rating;
  // What-if values; the built-in ones where not given.
  std::optional<float> home_advantage;
  std::optional<float> rate;
  std::optional<float> cap;
  EloSettings elo;  // of the Elo baseline
  bool tune = false;
  TuneGrid grid;
  // The grid's axes came from --grid, which the --tune-* axes may not join.
  bool grid_given = false;
  bool tune_axes_given = false;
  // --seasons --tune: the carry's axis and what the best point is best at.
  std::optional<GridAxis> tune_carry;
  std::optional<TuneBy> tune_by;
  unsigned threads = 0;  // 0: every core
  // Output files, "" when not asked for, "-" for standard output.
  std::string csv;
  std::string grid_csv;
  std::string svg;
  std::string html;

  bool many_seasons() const { return first_season != 0; }
  bool writes_standard_output() const {
    return csv == "-" || grid_csv == "-" || svg == "-" || html == "-";
  }
};

// The most seasons a tuning runs: its grid's points, times the seasons of
// --seasons.
constexpr double kMostGridSeasons = 10'000'000;

struct ParsedBacktestOptions {
  BacktestOptions options;
  std::string error;  // a one-line reason the command line is wrong, or ""
};

// The arguments after the program name. Options take their value as the next
// argument or after "="; "--" ends the options.
ParsedBacktestOptions parse_backtest_options(const std::vector<std::string>& args);

// --through, which names a week of the season, checked against its league
// once that is read: the reason it is wrong, as the command line's own
// errors give it ("--through wants a week from 1 to 16"), or "".
std::string check_backtest_options(BacktestOptions& o, const League& league);

}  // namespace football

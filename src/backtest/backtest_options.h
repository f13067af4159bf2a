#pragma once
// The command line of the backtest.

#include <optional>
#include <string>
#include <vector>

#include "backtest/baselines.h"
#include "backtest/tune.h"

namespace football {

struct BacktestOptions {
  bool help = false;
  bool version = false;
  std::string results;  // the results file
  std::string dir = ".";  // where record 1 of the ratings file is read
  int through = 0;        // 0: through the last week whose games are all there
  std::optional<float> first_rating;
  std::string first_ratings_file;
  // What-if values; the built-in ones where not given.
  std::optional<float> home_advantage;
  std::optional<float> rate;
  std::optional<float> cap;
  EloSettings elo;  // of the Elo baseline
  bool tune = false;
  TuneGrid grid;
  unsigned threads = 0;  // 0: every core
  // Output files, "" when not asked for, "-" for standard output.
  std::string csv;
  std::string grid_csv;
  std::string svg;
  std::string html;

  bool writes_standard_output() const {
    return csv == "-" || grid_csv == "-" || svg == "-" || html == "-";
  }
};

struct ParsedBacktestOptions {
  BacktestOptions options;
  std::string error;  // a one-line reason the command line is wrong, or ""
};

// The arguments after the program name. Options take their value as the next
// argument or after "="; "--" ends the options.
ParsedBacktestOptions parse_backtest_options(const std::vector<std::string>& args);

}  // namespace football

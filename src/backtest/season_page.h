#pragma once
// A backtested season for a browser: its figures, its charts and, when the
// grid was tried, where the built-in parameters stand in it.

#include <string>

#include "backtest/baselines.h"
#include "backtest/forecasts.h"
#include "backtest/tune.h"

namespace football {

// The charts as one SVG document: the weekly accuracy, predicted against
// real margins, the model against the baselines week by week, the
// calibration of the model and of Elo, the ratings by week.
std::string backtest_svg(const Backtest& b, const BaselineRun& baselines);

// What the season was backtested from, in words for a reader: the page
// names every input, so that a figure can be traced to its files.
struct SeasonInputs {
  std::string results;        // the results file, as the command line named it
  std::string directory;      // where the season's files were read
  std::string first_ratings;  // "--first-rating 10 for every team", "--first-ratings FILE",
                              // "record 1 of FOOT1985.DAT in DIR"
};

// One self-contained HTML page: no network, no script, all CSS inline; readable at 800 px and 1280
// px wide.
//
// Besides being HTML, the page is well-formed XML after its doctype line,
// so that it can be read back by a plain XML reader. Its parts carry the
// ids "inputs" (its entries "input-results", "input-season",
// "input-directory", "input-first-ratings"), "summary", "accuracy", "margins", "weekly-figures",
// "baselines", "calibration", "ratings" and, with a tuning only, "tuning", which holds the
// out-of-sample figures, "rolling". The season figures of the summary carry the ids "season-games",
// "season-called", "season-mean-absolute-error", "season-covered" and "season-brier"; the baselines
// part holds the chart "baselines-by-week" and the tables "baselines-season" (its rows
// "season-model", "season-home", "season-record", "season-elo") and "baselines-weeks"; the
// calibration part the chart "calibration-chart" and the table "calibration-table".
std::string backtest_html(const Backtest& b, const BaselineRun& baselines,
                          const Tuning* tuning,  // tuning may be nullptr
                          const SeasonInputs& inputs);

}  // namespace football

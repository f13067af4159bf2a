#pragma once
// A chain of backtested seasons for a browser: the seasons along the axis,
// each forecast's share of winners called per season, and the model's
// running lead over each baseline with its interval as a band.

#include <string>

#include "backtest/chain_differences.h"
#include "backtest/season_chain.h"
#include "backtest/walk_forward.h"

namespace football {

// What the chain was run from, in words for a reader: the page names every
// input, so that a figure can be traced to its files.
struct ChainInputs {
  std::string seasons;        // "1978 to 2014"
  std::string directory;      // where the seasons' files were read
  std::string first_ratings;  // "10 for every team", or the file they came from
  std::string settings;       // the model's and Elo's settings, as the table's title gives them
};

// The charts as one SVG document, as tall as what it draws; with a tuning,
// the walk-forward's choice per season below them.
std::string seasons_svg(const ChainRun& run, const ChainDifferences& d, const ChainInputs& in,
                        const ChainTuning* tuning);  // tuning may be nullptr

// One self-contained HTML page, well-formed XML after its doctype line, as
// the one-season page is. Its parts carry the ids "summary" (the opening
// sentences), "winners" (the chart "winners-by-season"), "leads" (a chart
// per baseline, "lead-home", "lead-record", "lead-elo", "lead-home_share"),
// "seasons-table" (a row a season, id "season-YYYY", and "season-all") and
// "differences" (a row a baseline, id "difference-COLUMN") and, with a
// tuning, "walk-forward" (the chart "walk-forward-choices", a row a season,
// id "walk-YYYY", and the rows "walk-all", "walk-best" and "walk-built-in").
std::string seasons_html(const ChainRun& run, const ChainDifferences& d, const ChainInputs& in,
                         const ChainTuning* tuning);  // tuning may be nullptr

}  // namespace football

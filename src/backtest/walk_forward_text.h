#pragma once
// The tuning of a chain of seasons as text: the in-sample best point, the
// walk-forward season by season and over the chain, and CSV of the grid.

#include <string>
#include <string_view>

#include "backtest/walk_forward.h"

namespace football {

// "error", "brier", "winners": the words of --tune-by.
std::string_view tune_by_word(TuneBy by);
// "the lowest mean absolute error", ...: what the best point is best at.
std::string_view ranked_by(TuneBy by);

// A section of the table, at most 80 columns.
std::string chain_tuning_table(const ChainTuning& t);

// home_advantage,rate,cap,carry,games,winners_called,mean_absolute_error,brier:
// a row per point, in the grid's order, its figures over the whole chain
// (empty where the chain went beyond single precision).
std::string chain_grid_csv(const ChainTuning& t);

}  // namespace football

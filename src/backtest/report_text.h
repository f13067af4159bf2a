#pragma once
// The backtest's figures as text: the weekly table, the tuning's best
// points, and CSV of the games and of the grid.

#include <cstddef>
#include <string>

#include "backtest/baselines.h"
#include "backtest/chain_differences.h"
#include "backtest/forecasts.h"
#include "backtest/season_chain.h"
#include "backtest/tune.h"

namespace football {

// A table of 80 columns at most: one row per week and the season's.
std::string figures_table(const Backtest& b, const std::string& title);

// The model's winners called week by week beside the baselines', the
// season's Brier scores and errors, and the calibration of the model's and
// Elo's probabilities, as rows.
std::string baselines_table(const Backtest& b, const BaselineRun& baselines);

// The tuning out of sample: the point each week was predicted with, and its
// figures, beside the in-sample best.
std::string rolling_table(const Tuning& t);

// The best `best` points by error and by winners called, where the
// built-in parameters stand, and the tuning out of sample.
std::string tuning_table(const Tuning& t, std::size_t best);

// week,home,away,predicted_margin,home_win_probability,real_margin,called,covered,
// home_called,record_called,elo_called,elo_probability
std::string games_csv(const Backtest& b, const BaselineRun& baselines);

// home_advantage,rate,cap,winners_called,mean_absolute_error,brier
std::string grid_csv(const Tuning& t);

// "The model called N of M winners, K more than always picking the home
// team (95% interval a to b)." with ": no better than the rule" where the
// interval holds 0; "fewer" where K is negative, "as many as" where it is 0.
std::string baseline_sentence(const ChainDifferences& d, const Difference& of);

// The sentences, then the differences from each baseline with their
// intervals and the sign test.
std::string differences_text(const ChainDifferences& d);

// The differences `d` from each baseline and the calibrated model's from the
// model's own probability, then the scores of a chain of seasons: a block
// per forecast, a row per season and the chain's, under `title`; then the
// calibration of each forecast over the chain.
std::string seasons_table(const ChainRun& run, const ChainDifferences& d,
                          const std::string& title);

// season,forecast,games,called,mean_absolute_error,favourites,covered,brier,log_loss:
// a row per season and forecast (in the order of kForecastOrder), then the
// chain's with season "all".
std::string seasons_csv(const ChainRun& run);

// "home advantage 1.5, rate 0.05, cap 20"
std::string parameters_text(const Parameters& p);

}  // namespace football

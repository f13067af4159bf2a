#pragma once
// The backtest's figures as text: the weekly table, the tuning's best
// points, and CSV of the games and of the grid.

#include <cstddef>
#include <string>

#include "backtest/figures.h"
#include "backtest/tune.h"

namespace football {

// A table of 80 columns at most: one row per week and the season's.
std::string figures_table(const Backtest& b, const std::string& title);

// The best `best` points by error and by winners called, and where the
// built-in parameters stand.
std::string tuning_table(const Tuning& t, std::size_t best);

// week,home,away,predicted_margin,home_win_probability,real_margin,called,covered
std::string games_csv(const Backtest& b);

// home_advantage,rate,cap,winners_called,mean_absolute_error,brier
std::string grid_csv(const Tuning& t);

// "home advantage 1.5, rate 0.05, cap 20"
std::string parameters_text(const Parameters& p);

}  // namespace football

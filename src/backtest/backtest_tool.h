#pragma once
// football-backtest: how well the ratings predict a season of results, with
// the built-in parameters or others, and a grid of others searched.

#include <string>
#include <vector>

namespace football {

constexpr int kBacktestFailed = 1;
constexpr int kBacktestUsage = 2;

// The whole command, from its arguments after the program name. Returns the
// exit status.
int run_backtest_command(const std::vector<std::string>& args);

}  // namespace football

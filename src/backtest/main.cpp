// football-backtest: how well the ratings predict a season of results.

#include <string>
#include <vector>

#include "backtest/backtest_tool.h"
#include "console/signals.h"

int main(int argc, char** argv) {
  football::ignore_file_size_signal();
  return football::run_backtest_command(std::vector<std::string>(argv + 1, argv + argc));
}

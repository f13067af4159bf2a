// football-backtest: how well the ratings predict a season of results.

#include <string>
#include <vector>

#include "backtest/backtest_tool.h"

int main(int argc, char** argv) {
  return football::run_backtest_command(std::vector<std::string>(argv + 1, argv + argc));
}

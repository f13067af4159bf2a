// football-history: the ratings and statistics of a season as a table, CSV
// or a chart.

#include <string>
#include <vector>

#include "console/signals.h"
#include "history/history_tool.h"

int main(int argc, char** argv) {
  football::ignore_file_size_signal();
  return football::run_history(std::vector<std::string>(argv + 1, argv + argc));
}

#pragma once
// The history tool as a whole: reads the data files of a season, never
// changing them, and writes the outputs the command line asks for.

#include <string>
#include <vector>

namespace football {

inline constexpr int kHistoryOk = 0;
inline constexpr int kHistoryFailed = 1;  // a data file or an output failed
inline constexpr int kHistoryUsage = 2;   // a bad command line

// `args` without the program name. Messages go to standard error as one line
// "football-history: ..."; the result is the exit status.
int run_history(const std::vector<std::string>& args);

}  // namespace football

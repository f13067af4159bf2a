#pragma once
// The command line of the history tool.

#include <string>
#include <vector>

namespace football {

struct HistoryOptions {
  bool help = false;
  bool version = false;
  std::string dir = ".";
  int season = 1985;  // --season: the league the files are read through
  // --year: the year of the files read (FOOTyyyy.DAT, CMLTyyyy.DAT and the
  // next year's FOOT file), four digits; the season's own when not given.
  std::string year;
  // Output files, "" when not asked for, "-" for standard output.
  std::string ratings_csv;
  std::string stats_csv;
  std::string svg;

  // No output file asked for: the table goes to standard output.
  bool table_wanted() const { return ratings_csv.empty() && stats_csv.empty() && svg.empty(); }
};

struct ParsedOptions {
  HistoryOptions options;
  std::string error;  // a one-line reason the command line is wrong, or ""
};

// The arguments after the program name. Options take their value as the next
// argument or after "=" (--dir=DIR); "--" ends the options; there are no
// other arguments.
ParsedOptions parse_history_options(const std::vector<std::string>& args);

}  // namespace football

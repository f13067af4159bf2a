#pragma once
// The command line of the replay tool.

#include <optional>
#include <string>
#include <vector>

#include "league/results.h"

namespace football {

// A --set: a row of the results file, and the game it names, checked against
// the schedule.
struct SetGame {
  std::string row;  // as given, its control characters shown as "?", for messages
  GameResult game;
};

struct ReplayOptions {
  bool help = false;
  bool version = false;
  bool rebuild = false;
  // --restore: the kept .BAK set put back; it takes --dir alone.
  bool restore = false;
  std::string results;  // the results file; "" with --rebuild: the season's own
  std::string dir = ".";
  int through = 0;  // 0: through the last week whose games are all there
  std::optional<float> first_rating;
  std::string first_ratings_file;
  std::vector<std::string> copy_names;  // --copy, in order
  // --set, in order; any implies --rebuild. Of two for one game the last wins.
  std::vector<SetGame> set_games;

  // Where the two files are opened, when that is not the name given (which
  // messages keep): the command moves to --dir after reading its arguments.
  std::string results_path;
  std::string first_ratings_path;
};

struct ParsedReplayOptions {
  ReplayOptions options;
  std::string error;  // a one-line reason the command line is wrong, or ""
};

// The arguments after the program name. Options take their value as the next
// argument or after "=" (--dir=DIR); "--" ends the options.
ParsedReplayOptions parse_replay_options(const std::vector<std::string>& args);

}  // namespace football

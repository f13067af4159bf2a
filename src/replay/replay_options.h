#pragma once
// The command line of the replay tool.

#include <optional>
#include <string>
#include <vector>

#include "league/league.h"
#include "league/results.h"

namespace football {

// A --set: a row of the results file, and the game it names, checked against
// the schedule.
struct SetGame {
  // As given; once checked, its control characters shown as "?", for messages.
  std::string row;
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
  int season = 1985;
  // --through as given; the week it names is known once the season's league
  // is (check_replay_options).
  std::string through_text;
  int through = 0;  // 0: through the last week whose games are all there
  std::optional<float> new_team_rating;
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

// The options that name a week or a game of the season, checked against its
// league once that is read: --through and each --set. The reason one is
// wrong, as the command line's own errors give it, or "".
std::string check_replay_options(ReplayOptions& o, const League& league);

}  // namespace football

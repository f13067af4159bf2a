#pragma once
// Results in the public form they are published in: a CSV file of games,
// one per row, of one season or many, whose columns are found by the names
// in its header (any case, blanks around them): season, week, home_team (or
// home), away_team (or visiting_team, visitor), home_score, away_score (or
// visitors_score), and, when there, location (or site: "Neutral" marks a
// neutral ground) and game_type (only REG games are kept). Other columns
// are left alone. Each season becomes a league of its own, its teams those
// that play in it, and the season's results.

#include <string>
#include <string_view>
#include <vector>

#include "console/status.h"
#include "league/league.h"
#include "league/results.h"

namespace football {

struct ImportRules {
  int season = 0;     // only the games of this season; 0: every season of the file
  int last_week = 0;  // no game after this week (a file's playoffs); 0: every week
};

struct ImportedSeason {
  // Its teams in the order of their names, ignoring case (ties in byte
  // order), with no conference or division, nor yet a name of the season
  // before; its schedule the games kept, at a neutral ground where marked.
  League league;
  // The games in the file's order, weeks in order.
  SeasonResults results;
  int first_week = 0;  // the first week with a game; league.weeks is the last
};

// The seasons of `text` in the order of their years. A refusal names the file
// and the line ("nfl.csv:12: the Bears play twice in week 3"), and leaves
// `seasons` as it was.
Status read_public_results(std::string_view text, std::string_view file_name,
                           const ImportRules& rules, std::vector<ImportedSeason>& seasons);

// Carries into `season` what the teams of the season before (`before`, in
// their league order) say of its teams: a team whose name is one of theirs
// (ignoring case) takes that name as its name of the season before, and its
// conference and division. The league is then in order of conference and
// division where they are given, their divisions in the order the season
// before lists them and each team at its place there, the other teams after
// them by name; the schedule and the results follow the teams.
void carry_from_season_before(ImportedSeason& season, const std::vector<Team>& before);

}  // namespace football

#pragma once
// A season's league as text beside its data: the teams file TEAMyyyy.CSV
// (team,conference,division,last_season: one row per team in league order)
// and the schedule file SCHDyyyy.CSV (week,home,away,site: one row per game,
// site empty or "neutral"). Both are RFC 4180, written with CR LF and read
// with CR LF or LF. doc/file-formats.md describes them.

#include <string>
#include <string_view>
#include <vector>

#include "console/status.h"
#include "league/league.h"

namespace football {

class FileOps;

// The league of `year` from the bytes of its two files. A refusal names the
// file and the line ("SCHD1995.CSV:12: the Bears play twice in week 3"),
// and leaves `league` as it was.
Status read_league(int year, std::string_view teams_bytes, std::string_view teams_name,
                   std::string_view schedule_bytes, std::string_view schedule_name, League& league);

// The teams of a teams file alone, in league order, refused as read_league
// refuses them: for a tool that wants a season's names without its schedule.
Status read_teams_file(std::string_view bytes, std::string_view name, std::vector<Team>& teams);

// A teams file beside the built-in season: it must list the built-in teams
// in their order, and only adds their names of the season before to
// `league`, which holds the built-in league.
Status read_built_in_teams(std::string_view bytes, std::string_view name, League& league);

// The league of `year` as every command runs it: the built-in one for 1985
// (with TEAM1985.CSV's names of the season before when that file is there),
// any other year's from its two files in the current directory; a missing
// file is refused by name.
Status load_league(FileOps& files, int year, League& league);

// The two files of a league, as read_league reads them back.
std::string teams_file_bytes(const League& league);
std::string schedule_file_bytes(const League& league);

}  // namespace football

// The encoders of the teams and schedule files (storage/league_files.h).

#include <string>

#include "league/league.h"
#include "storage/csv_reader.h"
#include "storage/league_files.h"

namespace football {

std::string teams_file_bytes(const League& league) {
  std::string out = "team,conference,division,last_season\r\n";
  for (const Team& team : league.teams) {
    out += csv_field(team.name);
    out += ',';
    out += csv_field(team.conference);
    out += ',';
    out += csv_field(team.division);
    out += ',';
    out += csv_field(team.last_season);
    out += "\r\n";
  }
  return out;
}

// A week's games come at their lower team number, the order the program asks
// for them; a team without a game that week (0) gives no row, and neither
// does an entry whose opponent is outside the league.
std::string schedule_file_bytes(const League& league) {
  std::string out = "week,home,away,site\r\n";
  const int teams = league.team_count();
  for (int week = 1; week <= league.weeks; ++week) {
    for (int team = 1; team <= teams; ++team) {
      const int entry = league.schedule[team][week];
      const int opponent = entry < 0 ? -entry : entry;
      if (opponent <= team || opponent > teams) continue;
      const int home = entry > 0 ? team : opponent;
      const int away = entry > 0 ? opponent : team;
      out += std::to_string(week);
      out += ',';
      out += csv_field(league.team(home).name);
      out += ',';
      out += csv_field(league.team(away).name);
      out += ',';
      if (league.neutral[home][week]) out += "neutral";
      out += "\r\n";
    }
  }
  return out;
}

}  // namespace football

// The encoders of the teams and schedule files (storage/league_files.h).

#include <string>

#include "league/league.h"
#include "league/schedule.h"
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

// A week's games come in the order the program asks for them, at their
// lower team number; a team without a game that week gives no row.
std::string schedule_file_bytes(const League& league) {
  std::string out = "week,home,away,site\r\n";
  for (int week = 1; week <= league.weeks; ++week) {
    for (const Fixture& game : week_fixtures(league, week)) {
      const int home = game.home();
      const int away = game.away();
      out += std::to_string(week);
      out += ',';
      out += csv_field(league.team(home).name);
      out += ',';
      out += csv_field(league.team(away).name);
      out += ',';
      if (game.neutral) out += "neutral";
      out += "\r\n";
    }
  }
  return out;
}

}  // namespace football

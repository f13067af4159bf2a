#include "reports/count_table.h"

#include "console/console.h"
#include "league/teams.h"
#include "reports/report_output.h"

namespace football {

void screen_count_rows(SeasonState& s, Console& con, const StatTable& table, int first,
                       int last) {
  for (int team = first; team <= last; ++team) {
    const auto& c = table[team];
    write_team_name(s, con, static_cast<float>(team));
    con.write_masked(Channel::screen, "####     ####    ####      ####     ####    ####",
                     {c[1], c[2], c[3], c[4], c[5], c[6]});
    con.end_line(Channel::screen);
  }
}

void printer_count_rows(SeasonState& s, Console& con, const StatTable& table) {
  for (int team = 1; team <= kTeams; ++team) {
    const auto& c = table[team];
    write_team_name(s, con, static_cast<float>(team));
    printer_masked(s, con, "####     ####     ####      ####     ####     ####",
                   {c[1], c[2], c[3], c[4], c[5], c[6]});
    printer_end_line(s, con);
  }
}

}  // namespace football

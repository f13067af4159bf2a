/*
 * Writes a team's name and then columns 1 to 6 of its table row through a fixed mask, one line per
 * team. The screen version takes a range of teams, so a table can be shown in parts, while the
 * printer version runs through the whole league.
 */
#include "reports/count_table.h"

#include "console/console.h"
#include "console/output.h"
#include "league/teams.h"
#include "text/masks.h"

namespace football {

void screen_count_rows(Output& out, const League& league, const StatTable& table, int first,
                       int last) {
  Console& con = out.console();
  const Mask row("####     ####    ####      ####     ####    ####");
  // Both ends are included, and a first above last writes nothing.
  for (int team = first; team <= last; ++team) {
    const auto& c = table[team];
    write_team_name(out, league, team);
    con.write_masked(Channel::screen, row, {c[1], c[2], c[3], c[4], c[5], c[6]});
    con.end_line(Channel::screen);
  }
}

void printer_count_rows(Output& out, const League& league, const StatTable& table) {
  const Mask row("####     ####     ####      ####     ####     ####");
  for (int team = 1; team <= league.team_count(); ++team) {
    const auto& c = table[team];
    write_team_name(out, league, team);
    out.printer_masked(row, {c[1], c[2], c[3], c[4], c[5], c[6]});
    out.printer_end_line();
  }
}

}  // namespace football

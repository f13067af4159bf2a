/*
 * Lists the teams' wins, losses and ties from the season's record table, in two screen halves and
 * then as one printed table. The title goes to the printer alone, after the halves. The printer
 * calls all stand after printing is restored, since the halves run with it off.
 */
#include "console/console.h"
#include "console/output.h"
#include "reports/count_table.h"
#include "reports/report_output.h"
#include "reports/reports.h"

namespace football {

void report_wins_and_losses(const PlayedWeek& played, Output& out) {
  Console& con = out.console();
  const StatTable& record = played.season.statistics.record_table;
  const bool printed_run = out.printing();

  // The screen halves come first, on the screen only.
  out.set_printing(false);
  con.write_text(Channel::screen,
                 "Team             Won      Lost    Tie       Won     Lost    Tie");
  con.end_line(Channel::screen);
  // An odd count puts the extra team in the first half: 27 teams give 14, so the second half runs
  // from 15 to 27.
  const int left = first_half_end(played.league);
  screen_count_rows(out, played.league, record, 1, left);
  pause_and_clear(con, printed_run, "Push enter to continue");

  con.write_text(Channel::screen,
                 "Team             Won      Lost    Tie       Won      Lost   Tie");
  con.end_line(Channel::screen);
  screen_count_rows(out, played.league, record, left + 1, played.league.team_count());
  pause_and_clear(con, printed_run, "Push enter to continue");
  out.set_printing(printed_run);

  printer_table_title(out, "Wins and Loses after week", played.week, played.parameters.season_year);
  out.printer_text("                      Home games                  Away games");
  out.printer_end_line();
  out.printer_text("Team             Won      Lost     Tie       Won      Lost     Tie");
  out.printer_end_line();
  out.printer_empty_lines(1);
  if (out.printing()) printer_count_rows(out, played.league, record);
}

}  // namespace football

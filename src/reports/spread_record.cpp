/*
 * Shows the season's spread table as team rows, on the screen in two halves and then as one
 * printed table. Both titles go out first, while printing is still in its original state. The
 * screen halves then run with printing off, and the printer's headings and rows follow once it is
 * restored.
 */
#include "console/console.h"
#include "console/output.h"
#include "reports/count_table.h"
#include "reports/report_output.h"
#include "reports/reports.h"

namespace football {

namespace {

constexpr const char* kScreenHeading =
    "Team             Won      Lost    Tie       Won      Lost   Tie";

}  // namespace

void report_spread_record(const PlayedWeek& played, Output& out) {
  Console& con = out.console();
  const StatTable& spread = played.season.statistics.spread_table;
  const int year = played.parameters.season_year;
  // Kept because out.printing() is false during the screen halves; a pause that asked it there
  // would stop a printed run for a reply.
  const bool printed_run = out.printing();

  write_week_title(con, Channel::screen, "Wins and Loses vs Spread after week", played.week, year);
  printer_table_title(out, "Wins and Loses vs spread after week", played.week, year);

  // The screen halves come first, on the screen only.
  out.set_printing(false);
  con.write_text(Channel::screen, kScreenHeading);
  con.end_line(Channel::screen);
  const int left = first_half_end(played.league);
  screen_count_rows(out, played.league, spread, 1, left);
  pause_and_clear(con, printed_run, "Push enter to continue");

  con.write_text(Channel::screen, kScreenHeading);
  con.end_line(Channel::screen);
  screen_count_rows(out, played.league, spread, left + 1, played.league.team_count());
  pause_and_clear(con, printed_run, "Push enter to continue");
  out.set_printing(printed_run);

  out.printer_text("                      home games                  Away games");
  out.printer_end_line();
  out.printer_text("Team             Won      Lost     Tie       Won      Lost     Tie");
  out.printer_end_line();
  out.printer_empty_lines(1);
  if (out.printing()) printer_count_rows(out, played.league, spread);
}

}  // namespace football

#include "console/console.h"
#include "reports/count_table.h"
#include "reports/report_output.h"
#include "reports/reports.h"

namespace football {

namespace {

constexpr const char* kScreenHeading =
    "Team             Won      Lost    Tie       Won      Lost   Tie";

}  // namespace

void report_spread_record(SeasonState& s, Console& con) {
  write_week_title(con, Channel::screen, "Wins and Loses vs Spread after week", s.week - 1,
                   s.season_year);
  printer_empty_lines(s, con, 3);
  if (printer_is_on(s)) {
    write_week_title(con, Channel::printer, "Wins and Loses vs spread after week", s.week - 1,
                     s.season_year);
  }
  printer_empty_lines(s, con, 1);

  // The screen halves come first, with the printer off.
  s.printer_on = "N";
  con.write_text(Channel::screen, kScreenHeading);
  con.end_line(Channel::screen);
  screen_count_rows(s, con, s.spread_table, 1, 14);
  if (s.printouts_wanted == 0) pause_and_clear(con, "Push enter to continue");

  con.write_text(Channel::screen, kScreenHeading);
  con.end_line(Channel::screen);
  screen_count_rows(s, con, s.spread_table, 15, kTeams);
  if (s.printouts_wanted == 0) pause_and_clear(con, "Push enter to continue");

  if (s.printouts_wanted == 1) s.printer_on = "Y";
  printer_text(s, con, "                      home games                  Away games");
  printer_end_line(s, con);
  printer_text(s, con, "Team             Won      Lost     Tie       Won      Lost     Tie");
  printer_end_line(s, con);
  printer_empty_lines(s, con, 1);
  if (printer_is_on(s)) printer_count_rows(s, con, s.spread_table);
}

}  // namespace football

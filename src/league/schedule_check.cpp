/*
 * Compares each team's entry for each week with its opponent's entry for the same week, listing
 * mismatches on the screen and, when printouts are wanted, on the printer too. The scan goes on
 * past a mismatch, so one run lists them all before the total is written. A total other than zero
 * then leaves by an exception, and the success line is reached only when nothing was counted.
 */
#include "league/schedule_check.h"

#include <cmath>

#include "console/console.h"
#include "console/run_end.h"

namespace football {

namespace {

// The opponent's entry for the same week; an entry with no opponent row (0,
// or beyond the league) reads as 0, which no entry can match.
float opponent_entry(const SeasonState& s, float entry, int week) {
  const long opponent = whole(std::fabs(entry));
  if (opponent < 1 || opponent > kTeams) return 0;
  return s.schedule[opponent][week];
}

}  // namespace

void check_schedule(SeasonState& s, Console& con) {
  const bool to_printer = s.printouts_wanted == 1;
  con.clear_screen();
  con.write_text(Channel::screen, "Processing .....");
  con.end_line(Channel::screen);

  float schedule_errors = 0;
  for (int t = 1; t <= kTeams; ++t) {
    for (int w = 1; w <= kWeeks; ++w) {
      const float entry = s.schedule[t][w];
      const float reply = opponent_entry(s, entry, w);
      const float team = static_cast<float>(t);
      // Team 1 holding -6 needs team 6 to hold 1. Were both entries positive, both teams would be
      // at home, and the game would be counted twice, once under each team. An entry of 0 meets
      // neither sign test and is counted as well.
      const bool all_right = (entry > 0 && reply == -team) || (entry < 0 && reply == team);
      if (all_right) continue;
      con.write_number(Channel::screen, team);
      con.write_number(Channel::screen, static_cast<float>(w));
      con.write_text(Channel::screen, "Not all right");
      con.end_line(Channel::screen);
      if (to_printer) {
        con.write_number(Channel::printer, team);
        con.write_number(Channel::printer, static_cast<float>(w));
        con.write_text(Channel::printer, "Not all right");
        con.end_line(Channel::printer);
      }
      schedule_errors = schedule_errors + 1;
    }
  }

  con.write_text(Channel::screen, "Total not all right =");
  con.write_number(Channel::screen, schedule_errors);
  con.end_line(Channel::screen);
  if (to_printer) {
    con.write_text(Channel::printer, "Total not all right =");
    con.write_number(Channel::printer, schedule_errors);
    con.end_line(Channel::printer);
    con.send_byte(140);
  }

  // Thrown only after the total is written, so the listing is complete before the run ends.
  if (schedule_errors != 0) throw RunEnd{kExitFatal};
  con.write_text(Channel::screen, "Everything is perfect");
  con.end_line(Channel::screen);
}

}  // namespace football

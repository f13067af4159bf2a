#include "dialogue/schedule_check.h"

#include <cstdlib>

#include "console/console.h"
#include "console/output.h"

namespace football {

namespace {

// The opponent's entry for the same week; an entry with no opponent row (0,
// or beyond the league) reads as 0, which no entry can match.
int opponent_entry(const Schedule& schedule, int entry, int week) {
  const int opponent = std::abs(entry);
  if (opponent < 1 || opponent > kTeams) return 0;
  return schedule[opponent][week];
}

// "<team> <week> Not all right", on the screen and then on the printer.
void write_fault(Output& out, int team, int week) {
  Console& con = out.console();
  con.write_number(Channel::screen, static_cast<float>(team));
  con.write_number(Channel::screen, static_cast<float>(week));
  con.write_text(Channel::screen, "Not all right");
  con.end_line(Channel::screen);
  out.printer_number(static_cast<float>(team));
  out.printer_number(static_cast<float>(week));
  out.printer_text("Not all right");
  out.printer_end_line();
}

}  // namespace

bool check_schedule(const Schedule& schedule, bool printouts_wanted, Console& con) {
  Output out(con, printouts_wanted);
  con.clear_screen();
  con.write_text(Channel::screen, "Processing .....");
  con.end_line(Channel::screen);

  int schedule_errors = 0;
  for (int t = 1; t <= kTeams; ++t) {
    for (int w = 1; w <= kWeeks; ++w) {
      const int entry = schedule[t][w];
      const int reply = opponent_entry(schedule, entry, w);
      const bool all_right = (entry > 0 && reply == -t) || (entry < 0 && reply == t);
      if (all_right) continue;
      write_fault(out, t, w);
      ++schedule_errors;
    }
  }

  con.write_text(Channel::screen, "Total not all right =");
  con.write_number(Channel::screen, static_cast<float>(schedule_errors));
  con.end_line(Channel::screen);
  out.printer_text("Total not all right =");
  out.printer_number(static_cast<float>(schedule_errors));
  out.printer_end_line();
  if (out.printing()) con.send_byte(140);

  if (schedule_errors != 0) return false;
  con.write_text(Channel::screen, "Everything is perfect");
  con.end_line(Channel::screen);
  return true;
}

}  // namespace football

#include "dialogue/schedule_check.h"

#include <cstdlib>

#include "console/console.h"
#include "console/output.h"

namespace football {

namespace {

// The opponent's entry for the same week; an entry with no opponent row (0,
// or beyond the league) reads as 0, which no entry can match.
int opponent_entry(const League& league, int entry, int week) {
  const int opponent = std::abs(entry);
  if (opponent < 1 || opponent > league.team_count()) return 0;
  return league.schedule[opponent][week];
}

// Team t has no game in `week`, and no team meets it then.
bool has_bye(const League& league, int t, int week) {
  if (league.schedule[t][week] != 0) return false;
  for (int o = 1; o <= league.team_count(); ++o) {
    if (std::abs(league.schedule[o][week]) == t) return false;
  }
  return true;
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

bool check_schedule(const League& league, bool printouts_wanted, Console& con) {
  Output out(con, printouts_wanted);
  con.clear_screen();
  con.write_text(Channel::screen, "Processing .....");
  con.end_line(Channel::screen);

  int schedule_errors = 0;
  for (int t = 1; t <= league.team_count(); ++t) {
    for (int w = 1; w <= league.weeks; ++w) {
      const int entry = league.schedule[t][w];
      const int reply = opponent_entry(league, entry, w);
      const bool all_right =
          (entry > 0 && reply == -t) || (entry < 0 && reply == t) || has_bye(league, t, w);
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

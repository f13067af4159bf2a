#include <string>

#include "console/console.h"
#include "console/number_text.h"
#include "reports/reports.h"

namespace football {

namespace {

// Only the first character of the answer counts; anything but a yes or a no
// asks again on a cleared screen.
bool wants_printouts(SeasonState& s, Console& con) {
  for (;;) {
    con.clear_screen();
    s.printer_on = con.ask_text("Do you want printouts").substr(0, 1);
    if (s.printer_on == "N" || s.printer_on == "n") return false;
    if (s.printer_on == "Y" || s.printer_on == "y") return true;
  }
}

// A count whose names would not fit the name slots is refused: accepting it
// would either lose names or write past the table.
float ask_copy_count(Console& con) {
  con.clear_screen();
  for (;;) {
    const float count = con.ask_number("How many copies");
    if (count >= static_cast<float>(kMaxCopies + 1)) {
      con.write_text(Channel::screen, "At most 25 copies");
      con.end_line(Channel::screen);
      continue;
    }
    if (count > 0) return count;
    con.clear_screen();
  }
}

}  // namespace

void ask_printouts(SeasonState& s, Console& con) {
  if (!wants_printouts(s, con)) {
    s.printouts_wanted = 0;
    return;
  }
  s.printouts_wanted = 1;
  s.copies = ask_copy_count(con);

  con.clear_screen();
  for (int n = 1; static_cast<float>(n) <= s.copies; ++n) {
    con.write_text(Channel::screen,
                   "Enter name for copy #" + number_text(static_cast<float>(n)));
    s.copy_names[n] = con.ask_text("");
    con.clear_screen();
  }
  s.printer_on = "N";
}

}  // namespace football

#include "dialogue/printouts.h"

#include <string>

#include "console/console.h"
#include "text/number_text.h"

namespace football {

namespace {

// Only the first character of the answer counts; anything but a yes or a no
// asks again on a cleared screen.
bool wants_printouts(Console& con) {
  for (;;) {
    con.clear_screen();
    const std::string first = con.ask_text("Do you want printouts").substr(0, 1);
    if (first == "N" || first == "n") return false;
    if (first == "Y" || first == "y") return true;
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

Printouts ask_printouts(Console& con) {
  Printouts printouts;
  printouts.wanted = wants_printouts(con);
  if (!printouts.wanted) return printouts;

  // A count with a fraction makes as many copies as there are whole numbers
  // from 1 up to it; below 1 that is none.
  const float count = ask_copy_count(con);
  con.clear_screen();
  for (int n = 1; static_cast<float>(n) <= count; ++n) {
    con.write_text(Channel::screen, "Enter name for copy #" + number_text(static_cast<float>(n)));
    printouts.copy_names.push_back(con.ask_text(""));
    con.clear_screen();
  }
  return printouts;
}

}  // namespace football

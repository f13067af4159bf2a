#include "dialogue/week_number.h"

#include <cmath>

#include "console/console.h"
#include "model/schedule.h"

namespace football {

int ask_week(Console& con) {
  con.write_text(Channel::screen, "Week number");
  for (;;) {
    const float week = con.ask_number("");
    if (week >= 1 && week <= kWeeks && week == std::floor(week)) return static_cast<int>(week);
    con.write_text(Channel::screen, "Week must be a whole number from 1 to 16");
    con.end_line(Channel::screen);
  }
}

}  // namespace football

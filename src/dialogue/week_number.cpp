#include "dialogue/week_number.h"

#include <cmath>
#include <string>

#include "console/console.h"
#include "text/reply.h"

namespace football {

int ask_week(Console& con, int last_week) {
  con.write_text(Channel::screen, "Week number");
  for (;;) {
    const float week = con.ask_number("");
    if (week >= 1 && week <= static_cast<float>(last_week) && week == std::floor(week)) {
      return static_cast<int>(week);
    }
    con.write_text(Channel::screen,
                   "Week must be a whole number from 1 to " + std::to_string(last_week));
    con.end_line(Channel::screen);
  }
}

void show_week_not_saved(Console& con, int week, int next_week) {
  con.write_text(Channel::screen, "No ratings are saved for week " + std::to_string(week) +
                                      ": the next week to run is " + std::to_string(next_week));
  con.end_line(Channel::screen);
}

void show_season_finished(Console& con) {
  con.write_text(Channel::screen, "Every week of the season is saved.");
  con.end_line(Channel::screen);
}

bool confirm_run_again(Console& con, int week, int next_week, int last_week) {
  // Week 1 starts the statistics afresh; any later week adds its games to
  // statistics that hold them already.
  // The last week keeps the statistics and saves the next season's first
  // ratings instead: only a finished season has run it.
  const int last_run = next_week - 1;
  const std::string what =
      week == last_week ? "replaces the next season's first ratings"
      : week != 1       ? "counts its games twice"
      : last_run == 1   ? "replaces the statistics of week 1"
                        : "replaces the statistics of weeks 1 to " + std::to_string(last_run);
  // Two lines, so that no message of a season ever fills the width.
  con.write_text(Channel::screen, "Week " + std::to_string(week) + " was run before.");
  con.end_line(Channel::screen);
  con.write_text(Channel::screen, "Running it again " + what + ".");
  con.end_line(Channel::screen);
  return means_yes(con.ask_text("Run it anyway"));
}

}  // namespace football

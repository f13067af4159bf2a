#pragma once
// Small pieces the reports share.

#include <cstddef>
#include <string_view>
#include <vector>

#include "console/console.h"
#include "console/output.h"
#include "league/league.h"
#include "league/schedule.h"

namespace football {

// The title of a statistics table: "<text> <week> , <year> ", line ended.
inline void write_week_title(Console& con, Channel channel, std::string_view text, int week,
                             int year) {
  con.write_text(channel, text);
  con.write_number(channel, static_cast<float>(week));
  con.write_text(channel, ",");
  con.write_number(channel, static_cast<float>(year));
  con.end_line(channel);
}

// A printed table's title: three empty lines, the title, one empty line.
inline void printer_table_title(Output& out, std::string_view text, int week, int year) {
  out.printer_empty_lines(3);
  if (out.printing()) write_week_title(out.console(), Channel::printer, text, week, year);
  out.printer_empty_lines(1);
}

// The teams of a screen table's first half, 1 to this; the second half holds
// the rest. Each half fits the screen with its heading and pause, and with 28
// teams each holds 14.
inline int first_half_end(const League& league) { return (league.team_count() + 1) / 2; }

// "No game: Bears, Lions", on the screen and the printer, when some team has
// no game in `week`; each name wraps to the next line where it does not fit.
inline void write_teams_without_game(Output& out, const League& league, int week) {
  const std::vector<int> idle = teams_without_game(league, week);
  if (idle.empty()) return;
  out.text("No game:");
  for (std::size_t i = 0; i < idle.size(); ++i) {
    out.text(" " + league.team(idle[i]).name + (i + 1 < idle.size() ? "," : ""));
  }
  out.end_line();
}

// The pause of a screen run: the prompt and "? ", one ignored reply, and a
// cleared screen for what follows. A printed run has no pauses.
inline void pause_and_clear(Console& con, bool printed_run, std::string_view prompt) {
  if (printed_run) return;
  con.ask_text(prompt);
  con.clear_screen();
}

}  // namespace football

#pragma once
// Small pieces the reports share.

#include <string_view>

#include "console/console.h"
#include "console/output.h"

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

// The pause of a screen run: the prompt and "? ", one ignored reply, and a
// cleared screen for what follows. A printed run has no pauses.
inline void pause_and_clear(Console& con, bool printed_run, std::string_view prompt) {
  if (printed_run) return;
  con.ask_text(prompt);
  con.clear_screen();
}

}  // namespace football

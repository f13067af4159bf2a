#pragma once
// Small writers shared by the reports: an item that belongs on the screen
// always and on the printer while printouts are on, and the screen-run pause.

#include <initializer_list>
#include <string_view>

#include "console/console.h"
#include "flow/season_state.h"

namespace football {

inline void both_text(const SeasonState& s, Console& con, std::string_view text) {
  con.write_text(Channel::screen, text);
  if (printer_is_on(s)) con.write_text(Channel::printer, text);
}

inline void both_masked(const SeasonState& s, Console& con, std::string_view mask,
                        std::initializer_list<float> values) {
  con.write_masked(Channel::screen, mask, values);
  if (printer_is_on(s)) con.write_masked(Channel::printer, mask, values);
}

inline void both_advance_to_column(const SeasonState& s, Console& con, int column) {
  con.advance_to_column(Channel::screen, column);
  if (printer_is_on(s)) con.advance_to_column(Channel::printer, column);
}

inline void both_end_line(const SeasonState& s, Console& con) {
  con.end_line(Channel::screen);
  if (printer_is_on(s)) con.end_line(Channel::printer);
}

// The title of a statistics table: "<text> <week> , <year> ", line ended.
inline void write_week_title(Console& con, Channel channel, std::string_view text, float week,
                             float year) {
  con.write_text(channel, text);
  con.write_number(channel, week);
  con.write_text(channel, ",");
  con.write_number(channel, year);
  con.end_line(channel);
}

// Printer-only items, sent only while printouts are on.
inline void printer_text(const SeasonState& s, Console& con, std::string_view text) {
  if (printer_is_on(s)) con.write_text(Channel::printer, text);
}

inline void printer_number(const SeasonState& s, Console& con, float value) {
  if (printer_is_on(s)) con.write_number(Channel::printer, value);
}

inline void printer_masked(const SeasonState& s, Console& con, std::string_view mask,
                           std::initializer_list<float> values) {
  if (printer_is_on(s)) con.write_masked(Channel::printer, mask, values);
}

inline void printer_end_line(const SeasonState& s, Console& con) {
  if (printer_is_on(s)) con.end_line(Channel::printer);
}

inline void printer_empty_lines(const SeasonState& s, Console& con, int count) {
  for (int i = 0; i < count; ++i) printer_end_line(s, con);
}

// The pause of a screen run: the prompt and "? ", one ignored reply, and a
// cleared screen for what follows.
inline void pause_and_clear(Console& con, std::string_view prompt) {
  con.ask_text(prompt);
  con.clear_screen();
}

}  // namespace football

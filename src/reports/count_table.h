#pragma once
// The rows of the two season-record tables (won, lost, tied at home and away):
// one team name and six counts per row, with a screen and a printer spacing.

#include "flow/season_state.h"

namespace football {

class Console;

// Teams first..last on the screen; the caller has the printer switched off,
// so the names stay on the screen too.
void screen_count_rows(SeasonState& s, Console& con, const StatTable& table, int first,
                       int last);

// All 28 teams on the printer, while it is on; the names also reach the
// screen, one after another on the same line.
void printer_count_rows(SeasonState& s, Console& con, const StatTable& table);

}  // namespace football

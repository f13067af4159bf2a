#pragma once
// The rows of the two season-record tables (won, lost, tied at home and away):
// one team name and six counts per row, with a screen and a printer spacing.

#include "league/league.h"
#include "league/season.h"

namespace football {

class Output;

// Teams first..last on the screen; the output is not printing then.
void screen_count_rows(Output& out, const League& league, const StatTable& table, int first,
                       int last);

// Every team on the printer, while it is printing; the names also reach
// the screen, one after another on the same line.
void printer_count_rows(Output& out, const League& league, const StatTable& table);

}  // namespace football

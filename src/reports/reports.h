#pragma once
// The printouts dialogue and the report run with its five reports (the
// next week's predictions, its last item, are in weekly/predictions.h).

#include "flow/season_state.h"

namespace football {

class Console;

void ask_printouts(SeasonState& s, Console& con);
void run_reports(SeasonState& s, Console& con);

void report_results_of_week(SeasonState& s, Console& con);
void report_ratings_listing(SeasonState& s, Console& con);
void report_points_per_game(SeasonState& s, Console& con);
void report_wins_and_losses(SeasonState& s, Console& con);
void report_spread_record(SeasonState& s, Console& con);

}  // namespace football

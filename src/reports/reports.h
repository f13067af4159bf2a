#pragma once
// The week's reports, shown once on the screen with a pause after each
// screenful, or once per printed copy on the screen and the printer alike.

#include <string>
#include <vector>

#include "league/league.h"
#include "league/parameters.h"
#include "league/season.h"

namespace football {

class Console;
class Output;

constexpr int kMaxCopies = 25;

// The answer to the printouts question.
struct Printouts {
  bool wanted = false;
  // One name per copy, in order; an empty name prints no name line. Wanted
  // printouts may have no copy at all (a count below 1 that was accepted).
  std::vector<std::string> copy_names;
};

// What the reports show: the week just played and the tables after it.
struct PlayedWeek {
  const SeasonState& season;
  const League& league;
  const Parameters& parameters;
  int week;  // 1 to the league's last week
};

// The results of the week, the ratings listing, points per game, wins and
// losses, the record against the spread and, while a week is left, the
// next week's predictions.
void run_reports(const PlayedWeek& played, const Printouts& printouts, Console& con);

// Each report on its own, through an output that is printing or not.
void report_results_of_week(const PlayedWeek& played, Output& out);
void report_ratings_listing(const PlayedWeek& played, Output& out);
void report_points_per_game(const PlayedWeek& played, Output& out);
void report_wins_and_losses(const PlayedWeek& played, Output& out);
void report_spread_record(const PlayedWeek& played, Output& out);
void report_next_week_predictions(const PlayedWeek& played, Output& out);

}  // namespace football

#include <string>

#include "console/console.h"
#include "console/output.h"
#include "reports/reports.h"

namespace football {

namespace {

// One pass over the week's reports. The predictions are left out once the
// season has no week left to predict.
void report_sequence(const PlayedWeek& played, Output& out) {
  report_results_of_week(played, out);
  report_ratings_listing(played, out);
  report_points_per_game(played, out);
  report_wins_and_losses(played, out);
  report_spread_record(played, out);
  if (played.week < played.league.weeks) report_next_week_predictions(played, out);
}

void print_copy_header(const PlayedWeek& played, Output& out, const std::string& name) {
  out.printer_text("****");
  out.printer_number(static_cast<float>(played.parameters.season_year));
  out.printer_text(" Season ****");
  out.printer_end_line();
  out.printer_empty_lines(1);

  // The results heading continues this line.
  if (!name.empty()) {
    out.printer_text("Football statistics for ");
    out.printer_text(name);
    out.printer_text(" --- ");
  }
}

}  // namespace

void run_reports(const PlayedWeek& played, const Printouts& printouts, Console& con) {
  Output out(con, printouts.wanted);
  if (!printouts.wanted) {
    report_sequence(played, out);
    return;
  }
  // The reports only read the season's tables, so every copy comes out the
  // same.
  for (const std::string& name : printouts.copy_names) {
    print_copy_header(played, out, name);
    report_sequence(played, out);
    con.send_byte(12);
  }
}

}  // namespace football

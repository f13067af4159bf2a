#include <string>

#include "console/console.h"
#include "reports/report_output.h"
#include "reports/reports.h"
#include "weekly/predictions.h"

namespace football {

namespace {

// One pass over the week's reports. The predictions are left out once the
// season has no week left to predict.
void report_sequence(SeasonState& s, Console& con) {
  report_results_of_week(s, con);
  report_ratings_listing(s, con);
  report_points_per_game(s, con);
  report_wins_and_losses(s, con);
  report_spread_record(s, con);
  if (s.week <= static_cast<float>(kWeeks)) print_next_week_predictions(s, con);
}

void print_copy_header(SeasonState& s, Console& con, int copy_index) {
  printer_text(s, con, "****");
  printer_number(s, con, s.season_year);
  printer_text(s, con, " Season ****");
  printer_end_line(s, con);
  printer_empty_lines(s, con, 1);

  // The results heading continues this line.
  const std::string& name = s.copy_names[copy_index];
  if (!name.empty()) {
    printer_text(s, con, "Football statistics for ");
    printer_text(s, con, name);
    printer_text(s, con, " --- ");
  }
}

}  // namespace

void run_reports(SeasonState& s, Console& con) {
  if (s.printouts_wanted == 1) s.printer_on = "Y";
  if (!printer_is_on(s)) {
    report_sequence(s, con);
    return;
  }

  // Every copy starts from the same week and the same markers, so the copies
  // come out alike; the count is taken once, before the first copy. The
  // dialogue never accepts more copies than there are name slots.
  const float count = s.copies;
  for (int copy_index = 1; static_cast<float>(copy_index) <= count && copy_index <= kMaxCopies;
       ++copy_index) {
    for (int t = 1; t <= kTeams; ++t) s.saved_prediction[t] = s.predicted_margin[t];
    print_copy_header(s, con, copy_index);
    report_sequence(s, con);
    s.week = s.week - 1;
    for (int t = 1; t <= kTeams; ++t) s.predicted_margin[t] = s.saved_prediction[t];
    con.send_byte(12);
  }
  s.week = s.week + 1;
}

}  // namespace football

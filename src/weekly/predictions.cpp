#include "weekly/predictions.h"

#include <cmath>
#include <string>

#include "console/console.h"
#include "league/teams.h"
#include "reports/report_output.h"

namespace football {

namespace {

// Marks a game already predicted, in predicted_margin.
constexpr float kPredicted = 1;

}  // namespace

void print_next_week_predictions(SeasonState& s, Console& con) {
  con.write_text(Channel::screen, "Prediction for week ");
  con.write_number(Channel::screen, s.week);
  con.write_text(Channel::screen, ", ");
  con.write_number(Channel::screen, s.season_year);
  con.end_line(Channel::screen);

  printer_empty_lines(s, con, 3);
  if (printer_is_on(s)) {
    write_week_title(con, Channel::printer, "Prediction for week", s.week, s.season_year);
  }
  printer_empty_lines(s, con, 1);
  printer_text(s, con, std::string(33, ' ') + "Spread      Rounded");
  printer_end_line(s, con);
  printer_empty_lines(s, con, 1);

  // Each game is reached at its lower-numbered team; the visitor is named
  // first and the spread is the visitor's predicted margin.
  for (int r = 1; r <= kTeams; ++r) {
    if (s.predicted_margin[r] == kPredicted) continue;
    const float e = s.schedule[r][whole(s.week)];
    const float other = std::fabs(e);
    const float home = e >= 0 ? static_cast<float>(r) : other;
    const float away = e >= 0 ? other : static_cast<float>(r);

    write_team_name(s, con, away);
    both_text(s, con, " at ");
    write_team_name(s, con, home);

    float spread = s.rating[whole(away)] - s.rating[whole(home)];
    spread = spread - s.home_advantage;
    both_masked(s, con, "###.##", {spread});
    both_advance_to_column(s, con, 46);
    both_masked(s, con, "###", {spread});
    both_end_line(s, con);

    s.predicted_margin[whole(away)] = kPredicted;
    s.predicted_margin[whole(home)] = kPredicted;
  }

  // The last screen stays up after the pause.
  if (!printer_is_on(s)) con.ask_text("Hit enter to continue");
}

}  // namespace football

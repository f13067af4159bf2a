#include <cmath>

#include "console/console.h"
#include "league/teams.h"
#include "reports/report_output.h"
#include "reports/reports.h"

namespace football {

namespace {

// Marks a game whose line has been written, in predicted_margin.
constexpr float kListed = 1000;

}  // namespace

void report_results_of_week(SeasonState& s, Console& con) {
  con.clear_screen();

  con.write_text(Channel::screen, "Results for week");
  con.write_number(Channel::screen, s.week);
  con.write_number(Channel::screen, s.season_year);
  con.end_line(Channel::screen);
  // In a named copy this continues the printed name line.
  printer_text(s, con, "Results for week");
  printer_number(s, con, s.week);
  printer_number(s, con, s.season_year);
  printer_end_line(s, con);
  printer_empty_lines(s, con, 1);

  both_advance_to_column(s, con, 36);
  both_text(s, con, "Pred    Act");
  both_end_line(s, con);

  // Each game is reached at its lower-numbered team; both numbers on the line
  // are the visitor's.
  for (int r = 1; r <= kTeams; ++r) {
    if (s.predicted_margin[r] == kListed) continue;
    const float e = s.schedule[r][whole(s.week)];
    const float other = std::fabs(e);
    const float away = e > 0 ? other : static_cast<float>(r);
    const float home = e > 0 ? static_cast<float>(r) : other;
    const float predicted = s.predicted_margin[whole(away)];
    const float actual = s.week_margin[whole(away)];

    write_team_name(s, con, away);
    both_text(s, con, " at ");
    write_team_name(s, con, home);
    both_masked(s, con, "###.##", {predicted});
    both_text(s, con, "   ");
    both_masked(s, con, "###", {actual});
    both_end_line(s, con);

    s.predicted_margin[whole(away)] = kListed;
    s.predicted_margin[whole(home)] = kListed;
  }

  float percent = s.correct_count * 100.0f;
  percent = percent / 14.0f;

  con.write_masked(Channel::screen, "###.##", {percent});
  con.write_text(Channel::screen, " % correct for week ");
  con.write_number(Channel::screen, s.week);
  con.write_text(Channel::screen, ",");
  con.write_number(Channel::screen, s.season_year);
  printer_empty_lines(s, con, 1);
  printer_masked(s, con, "###.##", {percent});
  printer_text(s, con, " % correct for week");
  printer_number(s, con, s.week);
  printer_text(s, con, ",");
  printer_number(s, con, s.season_year);
  printer_end_line(s, con);

  s.week = s.week + 1;

  // The pause prompt stands on the open percentage line.
  if (!printer_is_on(s)) pause_and_clear(con, "        ");
}

}  // namespace football

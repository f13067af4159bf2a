#include "console/console.h"
#include "league/teams.h"
#include "reports/report_output.h"
#include "reports/reports.h"

namespace football {

namespace {

// Marks a team already ranked, in predicted_margin; below any real rating.
constexpr float kRanked = -1000;

// The highest rating not yet ranked; on equal ratings the lower team number.
int best_unranked(const SeasonState& s) {
  int candidate = 1;
  for (int o = 1; o <= kTeams; ++o) {
    if (s.predicted_margin[o] > s.predicted_margin[candidate]) candidate = o;
  }
  return candidate;
}

}  // namespace

void report_ratings_listing(SeasonState& s, Console& con) {
  con.write_text(Channel::screen, "Averages after week ");
  con.write_number(Channel::screen, s.week - 1);
  con.write_text(Channel::screen, "  -  ");
  con.write_number(Channel::screen, s.season_year);
  con.end_line(Channel::screen);
  printer_empty_lines(s, con, 4);
  printer_text(s, con, "Averages after week ");
  printer_number(s, con, s.week - 1);
  printer_text(s, con, "  -  ");
  printer_number(s, con, s.season_year);
  printer_end_line(s, con);

  con.write_text(Channel::screen, "      Team        Rating          Team        Rating");
  con.end_line(Channel::screen);
  printer_empty_lines(s, con, 1);
  printer_text(s, con, "       Team        Rating");
  printer_end_line(s, con);

  // predicted_margin is the working copy: each ranked team is struck out.
  for (int t = 1; t <= kTeams; ++t) s.predicted_margin[t] = s.rating[t];

  for (int r = 1; r <= kTeams; ++r) {
    const float rank = static_cast<float>(r);
    printer_masked(s, con, "##", {rank});
    printer_text(s, con, " ");
    // Ranks 15 to 28 form the right-hand column on the screen, always at the
    // same rows, whatever has scrolled.
    if (r > 14) con.place_cursor(r - 12, 28);
    con.write_masked(Channel::screen, "##", {rank});
    con.write_text(Channel::screen, " ");

    const int team = best_unranked(s);
    write_team_name(s, con, static_cast<float>(team));
    printer_masked(s, con, "###.##", {s.rating[team]});
    printer_end_line(s, con);
    con.write_masked(Channel::screen, "###.##", {s.rating[team]});
    if (r <= 13) con.end_line(Channel::screen);

    s.predicted_margin[team] = kRanked;
  }

  if (!printer_is_on(s)) pause_and_clear(con, "");
}

}  // namespace football

#include <array>
#include <string>
#include <string_view>

#include "console/console.h"
#include "console/output.h"
#include "league/teams.h"
#include "reports/report_output.h"
#include "reports/reports.h"
#include "text/masks.h"

namespace football {

namespace {

// The highest rating of a team not yet ranked; on equal ratings the lower
// team number.
int best_unranked(const TeamTable& rating, int teams,
                  const std::array<bool, kMaxTeams + 1>& ranked) {
  int best = 0;
  for (int t = 1; t <= teams; ++t) {
    if (!ranked[t] && (best == 0 || rating[t] > rating[best])) best = t;
  }
  return best;
}

}  // namespace

void report_ratings_listing(const PlayedWeek& played, Output& out) {
  Console& con = out.console();
  const TeamTable& rating = played.season.rating;
  const auto week = static_cast<float>(played.week);
  const auto year = static_cast<float>(played.parameters.season_year);

  con.write_text(Channel::screen, "Averages after week ");
  con.write_number(Channel::screen, week);
  con.write_text(Channel::screen, "  -  ");
  con.write_number(Channel::screen, year);
  con.end_line(Channel::screen);
  out.printer_empty_lines(4);
  out.printer_text("Averages after week ");
  out.printer_number(week);
  out.printer_text("  -  ");
  out.printer_number(year);
  out.printer_end_line();

  con.write_text(Channel::screen, "      Team        Rating          Team        Rating");
  con.end_line(Channel::screen);
  out.printer_empty_lines(1);
  out.printer_text("       Team        Rating");
  out.printer_end_line();

  // The rank and the rating of a row, each formatted once for both channels.
  const auto printed = [&](std::string_view text) {
    if (out.printing()) con.write_masked_text(Channel::printer, text);
  };
  const int teams = played.league.team_count();
  const int left = first_half_end(played.league);
  std::array<bool, kMaxTeams + 1> ranked{};
  for (int r = 1; r <= teams; ++r) {
    const std::string rank = format_masked("##", {static_cast<float>(r)});
    printed(rank);
    out.printer_text(" ");
    // The ranks after the first half (15 to 28 of 28) form the right-hand
    // column on the screen, always at the same rows, whatever has scrolled.
    if (r > left) con.place_cursor(r - left + 2, 28);
    con.write_masked_text(Channel::screen, rank);
    con.write_text(Channel::screen, " ");

    const int team = best_unranked(rating, teams, ranked);
    write_team_name(out, played.league, team);
    const std::string shown = format_masked("###.##", {rating[team]});
    printed(shown);
    out.printer_end_line();
    con.write_masked_text(Channel::screen, shown);
    if (r < left) con.end_line(Channel::screen);

    ranked[team] = true;
  }

  pause_and_clear(con, out.printing(), "");
}

}  // namespace football

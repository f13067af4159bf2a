#include <vector>

#include "console/console.h"
#include "console/output.h"
#include "league/teams.h"
#include "reports/report_output.h"
#include "reports/reports.h"

namespace football {

void report_results_of_week(const PlayedWeek& played, Output& out) {
  Console& con = out.console();
  const SeasonState& s = played.season;
  const auto week = static_cast<float>(played.week);
  const auto year = static_cast<float>(played.parameters.season_year);
  con.clear_screen();

  con.write_text(Channel::screen, "Results for week");
  con.write_number(Channel::screen, week);
  con.write_number(Channel::screen, year);
  con.end_line(Channel::screen);
  // In a named copy this continues the printed name line.
  out.printer_text("Results for week");
  out.printer_number(week);
  out.printer_number(year);
  out.printer_end_line();
  out.printer_empty_lines(1);

  out.advance_to_column(36);
  out.text("Pred    Act");
  out.end_line();

  // Both numbers on a game's line are the visitor's.
  const std::vector<Fixture> games = week_fixtures(played.league, played.week);
  for (const Fixture& game : games) {
    const int away = game.away();
    write_team_name(out, played.league, away);
    out.text(" at ");
    write_team_name(out, played.league, game.home());
    out.masked("###.##", {s.predicted_margin[away]});
    out.text("   ");
    out.masked("###", {s.week_margin[away]});
    out.end_line();
  }

  write_teams_without_game(out, played.league, played.week);
  // The share of the week's games (14 every week in 1985); a week without
  // games has none to call.
  float percent = static_cast<float>(s.correct_count) * 100.0f;
  if (!games.empty()) percent = percent / static_cast<float>(games.size());

  con.write_masked(Channel::screen, "###.##", {percent});
  con.write_text(Channel::screen, " % correct for week ");
  con.write_number(Channel::screen, week);
  con.write_text(Channel::screen, ",");
  con.write_number(Channel::screen, year);
  out.printer_empty_lines(1);
  out.printer_masked("###.##", {percent});
  out.printer_text(" % correct for week");
  out.printer_number(week);
  out.printer_text(",");
  out.printer_number(year);
  out.printer_end_line();

  // The pause prompt stands on the open percentage line.
  pause_and_clear(con, out.printing(), "        ");
}

}  // namespace football

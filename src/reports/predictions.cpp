#include <string>

#include "console/console.h"
#include "console/output.h"
#include "league/teams.h"
#include "reports/report_output.h"
#include "reports/reports.h"

namespace football {

void report_next_week_predictions(const PlayedWeek& played, Output& out) {
  Console& con = out.console();
  const TeamTable& rating = played.season.rating;
  const int next_week = played.week + 1;
  const int year = played.parameters.season_year;

  con.write_text(Channel::screen, "Prediction for week ");
  con.write_number(Channel::screen, static_cast<float>(next_week));
  con.write_text(Channel::screen, ", ");
  con.write_number(Channel::screen, static_cast<float>(year));
  con.end_line(Channel::screen);

  printer_table_title(out, "Prediction for week", next_week, year);
  out.printer_text(std::string(33, ' ') + "Spread      Rounded");
  out.printer_end_line();
  out.printer_empty_lines(1);

  // The visitor is named first and the spread is the visitor's predicted
  // margin. A game at a neutral ground gives neither team the home advantage.
  for (const Fixture& game : week_fixtures(played.league, next_week)) {
    const int away = game.away();
    const int home = game.home();
    write_team_name(out, played.league, away);
    out.text(" at ");
    write_team_name(out, played.league, home);

    float spread = rating[away] - rating[home];
    if (!game.neutral) spread = spread - played.parameters.home_advantage;
    out.masked("###.##", {spread});
    out.advance_to_column(46);
    out.masked("###", {spread});
    out.end_line();
  }

  write_teams_without_game(out, played.league, next_week);

  // The last screen stays up after the pause.
  if (!out.printing()) con.ask_text("Hit enter to continue");
}

}  // namespace football

#include <cmath>

#include "console/console.h"
#include "league/teams.h"
#include "reports/report_output.h"
#include "reports/reports.h"

namespace football {

namespace {

constexpr const char* kScreenHeading =
    "Team            Pts Sc   Opp Sc    Tie    Pts Sc   Opp Sc   Tie";

// Points per game, to the nearest whole point, halves up.
float average(float points, float games) {
  float q = points / games;
  q = q + 0.5f;
  return std::floor(q);
}

// Home or away: scored and allowed per won or lost game; with no such game
// the zeros are written as text, of the same width, without dividing.
void write_pair(const SeasonState& s, Console& con, int team, int first) {
  const auto& points = s.points_table[team];
  const auto& record = s.record_table[team];
  const float games = record[first] + record[first + 1];
  // Only counts read from a damaged statistics file get this large.
  if (std::isinf(games)) con.fatal_error("Overflow");
  if (games > 0) {
    both_masked(s, con, "####     ####     ",
                {average(points[first], games), average(points[first + 1], games)});
  } else {
    both_text(s, con, "   0        0     ");
  }
}

void write_team_line(SeasonState& s, Console& con, int team) {
  const auto& points = s.points_table[team];
  const auto& record = s.record_table[team];
  write_team_name(s, con, static_cast<float>(team));

  write_pair(s, con, team, 1);
  if (record[3] > 0) {
    both_masked(s, con, "####    ", {average(points[3], record[3])});
  } else {
    both_text(s, con, "   0    ");
  }

  write_pair(s, con, team, 4);
  if (record[6] > 0) {
    both_masked(s, con, "####", {average(points[6], record[6])});
  } else {
    both_text(s, con, "   0");
  }
  both_end_line(s, con);
}

}  // namespace

void report_points_per_game(SeasonState& s, Console& con) {
  con.write_text(Channel::screen, kScreenHeading);
  con.end_line(Channel::screen);

  printer_empty_lines(s, con, 3);
  if (printer_is_on(s)) {
    write_week_title(con, Channel::printer, "Average points per game after week", s.week - 1,
                     s.season_year);
  }
  printer_empty_lines(s, con, 1);
  printer_text(s, con, "                      Home games                Away games");
  printer_end_line(s, con);
  printer_text(s, con, "Team           Pts Sc   Opp Sc     Tie   Pts Sc   Opp Sc     Tie");
  printer_end_line(s, con);

  for (int team = 1; team <= 14; ++team) write_team_line(s, con, team);
  if (!printer_is_on(s)) pause_and_clear(con, "Push enter to continue");

  // The second screen half gets its heading again; the printed table runs on.
  con.write_text(Channel::screen, kScreenHeading);
  con.end_line(Channel::screen);
  for (int team = 15; team <= kTeams; ++team) write_team_line(s, con, team);
  if (!printer_is_on(s)) pause_and_clear(con, "Push enter to continue");
}

}  // namespace football

#include <cmath>

#include "console/console.h"
#include "console/output.h"
#include "console/run_end.h"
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
void write_pair(const SeasonStatistics& st, Output& out, int team, int first) {
  const auto& points = st.points_table[team];
  const auto& record = st.record_table[team];
  const float games = record[first] + record[first + 1];
  // Only counts read from a damaged statistics file get this large.
  if (std::isinf(games)) end_run("Overflow");
  if (games > 0) {
    out.masked("####     ####     ",
               {average(points[first], games), average(points[first + 1], games)});
  } else {
    out.text("   0        0     ");
  }
}

void write_team_line(const League& league, const SeasonStatistics& st, Output& out, int team) {
  const auto& points = st.points_table[team];
  const auto& record = st.record_table[team];
  write_team_name(out, league, team);

  write_pair(st, out, team, 1);
  if (record[3] > 0) {
    out.masked("####    ", {average(points[3], record[3])});
  } else {
    out.text("   0    ");
  }

  write_pair(st, out, team, 4);
  if (record[6] > 0) {
    out.masked("####", {average(points[6], record[6])});
  } else {
    out.text("   0");
  }
  out.end_line();
}

}  // namespace

void report_points_per_game(const PlayedWeek& played, Output& out) {
  Console& con = out.console();
  const SeasonStatistics& st = played.season.statistics;
  con.write_text(Channel::screen, kScreenHeading);
  con.end_line(Channel::screen);

  printer_table_title(out, "Average points per game after week", played.week,
                      played.parameters.season_year);
  out.printer_text("                      Home games                Away games");
  out.printer_end_line();
  out.printer_text("Team           Pts Sc   Opp Sc     Tie   Pts Sc   Opp Sc     Tie");
  out.printer_end_line();

  const League& league = played.league;
  const int left = first_half_end(league);
  for (int team = 1; team <= left; ++team) write_team_line(league, st, out, team);
  pause_and_clear(con, out.printing(), "Push enter to continue");

  // The second screen half gets its heading again; the printed table runs on.
  con.write_text(Channel::screen, kScreenHeading);
  con.end_line(Channel::screen);
  for (int team = left + 1; team <= league.team_count(); ++team) {
    write_team_line(league, st, out, team);
  }
  pause_and_clear(con, out.printing(), "Push enter to continue");
}

}  // namespace football

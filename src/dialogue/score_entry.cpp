/*
 * Walks the week's fixtures in order, asks both scores of a game and plays it into the season
 * state before the next game is asked, while collecting the results for the caller.
 */
#include "dialogue/score_entry.h"

#include "console/console.h"
#include "console/output.h"
#include "console/run_end.h"
#include "game_model/game.h"
#include "game_model/week.h"

namespace football {

namespace {

float ask_points(Console& con, const League& league, int team) {
  Output screen(con, false);
  con.write_text(Channel::screen, "Enter points scored by ");
  write_team_name(screen, league, team);
  return con.ask_number("");
}

}  // namespace

SeasonResults enter_week_scores(SeasonState& s, const League& league, int week, const Parameters& p,
                                Console& con) {
  SeasonResults results;
  for (const Fixture& fixture : week_fixtures(league, week)) {
    con.clear_screen();
    Game game;
    game.team = fixture.team;
    game.opponent = fixture.opponent;
    game.team_at_home = fixture.team_at_home;
    game.team_points = ask_points(con, league, fixture.team);
    game.opponent_points = ask_points(con, league, fixture.opponent);
    // Earlier games of the week have already changed `s` when an overflow ends the run here.
    if (!play_game(s, game, p)) end_run("Overflow");
    // When team_at_home is false the sides swap: team 3 with 10 points against opponent 9 with 17
    // is stored as 9, 17, 3, 10.
    results.push_back(
        game.team_at_home
            ? GameResult{week, game.team, game.team_points, game.opponent, game.opponent_points}
            : GameResult{week, game.opponent, game.opponent_points, game.team, game.team_points});
  }
  return results;
}

}  // namespace football

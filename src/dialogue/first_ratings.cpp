/*
 * Fills the rating table from typed numbers, one pass over the teams at a time, and repeats the
 * whole pass until the closing question gets a yes.
 */
#include "dialogue/first_ratings.h"

#include "console/console.h"
#include "console/output.h"
#include "league/teams.h"
#include "text/reply.h"

namespace football {

void enter_initial_ratings(Console& con, const League& league, TeamTable& rating) {
  Output screen(con, false);
  for (;;) {
    con.clear_screen();
    con.write_text(Channel::screen, "Enter team ratings");
    con.end_line(Channel::screen);
    for (int k = 1; k <= league.team_count(); ++k) {
      write_team_name(screen, league, k);
      // Stored at once, so a repeated pass overwrites the earlier figure.
      rating[k] = con.ask_number("");
    }
    con.write_text(Channel::screen, "All Right");
    if (means_yes(con.ask_text(""))) break;
  }
  con.clear_screen();
  con.ask_text("Push enter when ready to save data");
  con.clear_screen();
}

}  // namespace football

/*
 * Fills the ratings in the season state from the console, repeating the whole list until a reply
 * begins with Y or y, and only then writes them to the file.
 */
#include "storage/initial_ratings.h"

#include <string>

#include "console/console.h"
#include "league/teams.h"
#include "storage/ratings_file.h"

namespace football {

void enter_initial_ratings(SeasonState& s, Console& con, FileOps& files) {
  for (;;) {
    con.clear_screen();
    con.write_text(Channel::screen, "Enter team ratings");
    con.end_line(Channel::screen);
    for (int k = 1; k <= kTeams; ++k) {
      write_team_name(s, con, static_cast<float>(k));
      // Goes straight into the state, so a rejected pass has already replaced the earlier ratings.
      s.rating[k] = con.ask_number("");
    }
    con.write_text(Channel::screen, "All Right");
    const std::string reply = con.ask_text("");
    // An empty reply counts as no.
    if (!reply.empty() && (reply[0] == 'Y' || reply[0] == 'y')) break;
  }
  con.clear_screen();
  con.ask_text("Push enter when ready to save data");
  con.clear_screen();
  con.write_text(Channel::screen, "Data is now being saved.....");
  con.end_line(Channel::screen);
  write_ratings_record(s, con, files, s.ratings_file_name, 1);
}

}  // namespace football

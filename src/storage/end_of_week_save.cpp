/*
 * Chooses the ratings file and record number from the week in the season state, writes that
 * record, then saves the statistics unless the season has rolled over.
 */
#include "storage/end_of_week_save.h"

#include "console/console.h"
#include "storage/ratings_file.h"
#include "storage/statistics_file.h"

namespace football {

void save_end_of_week(SeasonState& s, Console& con, FileOps& files) {
  con.clear_screen();
  if (s.week > kWeeks) {
    s.season_rolled_over = 1;
    con.write_text(Channel::screen, "Ratings for week # 1 of");
    con.write_number(Channel::screen, s.season_year + 1);
    con.write_text(Channel::screen, "Are now being saved...");
    con.end_line(Channel::screen);
    // The week restarts before the write, but season_year keeps its old value, hence the + 1 in
    // the message.
    s.week = 1;
    write_ratings_record(s, con, files, s.next_ratings_file_name, 1);
  } else {
    con.write_text(Channel::screen, "Ratings for week #");
    con.write_number(Channel::screen, s.week);
    con.write_text(Channel::screen, "of");
    con.write_number(Channel::screen, s.season_year);
    con.write_text(Channel::screen, "are now being saved....");
    con.end_line(Channel::screen);
    write_ratings_record(s, con, files, s.ratings_file_name, s.week);
  }
  // A flag already 1 on entry skips this too.
  if (s.season_rolled_over != 1) save_cumulative_statistics(s, con, files);
  con.clear_screen();
}

}  // namespace football

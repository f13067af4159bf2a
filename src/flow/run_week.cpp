#include "flow/run_week.h"

#include <cmath>
#include <string>

#include "console/console.h"
#include "console/instructions.h"
#include "flow/parameters.h"
#include "flow/season_state.h"
#include "league/schedule.h"
#include "league/schedule_check.h"
#include "reports/reports.h"
#include "storage/end_of_week_save.h"
#include "storage/initial_ratings.h"
#include "storage/ratings_file.h"
#include "storage/statistics_file.h"
#include "weekly/score_entry.h"

namespace football {

namespace {

void show_line(Console& con, std::string_view text) {
  con.write_text(Channel::screen, text);
  con.end_line(Channel::screen);
}

bool means_yes(const std::string& reply) {
  return !reply.empty() && (reply[0] == 'Y' || reply[0] == 'y');
}

// The schedule has a column, and the ratings file a record, only for the
// whole weeks 1 to 16; anything else is asked again.
float ask_week(Console& con) {
  con.write_text(Channel::screen, "Week number");
  for (;;) {
    const float week = con.ask_number("");
    if (week >= 1 && week <= kWeeks && week == std::floor(week)) return week;
    show_line(con, "Week must be a whole number from 1 to 16");
  }
}

void show_title(Console& con) {
  con.clear_screen();
  show_line(con, "Football predictor");
  show_line(con, "");
  show_line(con, "Please wait one moment while I go get my schedule .....");
}

void show_season_banner(const SeasonState& s, Console& con) {
  con.clear_screen();
  con.write_text(Channel::screen, "****");
  con.write_number(Channel::screen, s.season_year);
  con.write_text(Channel::screen, " Season ****");
  con.end_line(Channel::screen);
}

// Week one: the schedule test on request, then the choice of typing the
// season's first ratings. True when they were typed (nothing is read then).
bool start_of_season(SeasonState& s, Console& con, FileOps& files) {
  if (means_yes(con.ask_text("Do you want the schedule tested for accuracy"))) {
    check_schedule(s, con);
    show_line(con, "");
    con.ask_text("Push enter to continue");
    con.clear_screen();
  }
  con.write_text(Channel::screen, "Since this is week one, do you need to initialize data");
  if (!means_yes(con.ask_text(""))) return false;
  enter_initial_ratings(s, con, files);
  s.correct_count = 0;
  return true;
}

void load_season(SeasonState& s, Console& con, FileOps& files) {
  show_line(con, "The computer is reading last weeks ratings ....");
  s.correct_count = 0;
  read_ratings_record(s, con, files, s.ratings_file_name, s.week);
  if (s.week != 1) load_cumulative_statistics(s, con, files);
}

}  // namespace

void run_week(Console& con, FileOps& files) {
  SeasonState s;

  con.clear_screen();
  if (means_yes(con.ask_text("Do you want some instructions"))) {
    con.clear_screen();
    show_instructions(s, con);
  }
  show_title(con);
  load_schedule(s);
  load_parameters(s);
  ask_printouts(s, con);

  show_season_banner(s, con);
  s.week = ask_week(con);
  const bool typed_ratings = s.week <= 1 && start_of_season(s, con, files);
  if (!typed_ratings) load_season(s, con, files);

  prepare_week(s, con);
  enter_week_scores(s, con);
  run_reports(s, con);
  save_end_of_week(s, con, files);
}

}  // namespace football

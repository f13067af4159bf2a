#include "flow/run_week.h"

#include <string_view>

#include "console/console.h"
#include "console/reply.h"
#include "console/run_end.h"
#include "dialogue/first_ratings.h"
#include "dialogue/instructions.h"
#include "dialogue/printouts.h"
#include "dialogue/schedule_check.h"
#include "dialogue/score_entry.h"
#include "dialogue/week_number.h"
#include "model/parameters.h"
#include "model/schedule.h"
#include "model/season.h"
#include "reports/reports.h"
#include "storage/ratings_file.h"
#include "storage/statistics_file.h"
#include "weekly/week.h"

namespace football {

namespace {

void show_line(Console& con, std::string_view text) {
  con.write_text(Channel::screen, text);
  con.end_line(Channel::screen);
}

void offer_instructions(Console& con) {
  con.clear_screen();
  if (means_yes(con.ask_text("Do you want some instructions"))) {
    con.clear_screen();
    show_instructions(con);
  }
}

void show_title(Console& con) {
  con.clear_screen();
  show_line(con, "Football predictor");
  show_line(con, "");
  show_line(con, "Please wait one moment while I go get my schedule .....");
}

void show_season_banner(Console& con, const Parameters& p) {
  con.clear_screen();
  con.write_text(Channel::screen, "****");
  con.write_number(Channel::screen, static_cast<float>(p.season_year));
  con.write_text(Channel::screen, " Season ****");
  con.end_line(Channel::screen);
}

// Week one: the schedule test on request, then the choice of typing the
// season's first ratings, which are saved as record 1 at once. True when
// they were typed (nothing is read then).
bool start_of_season(SeasonState& s, const Printouts& printouts, const SeasonFiles& names,
                     Console& con, FileOps& files) {
  if (means_yes(con.ask_text("Do you want the schedule tested for accuracy"))) {
    // A schedule that is not consistent ends the run; nothing is saved.
    if (!check_schedule(built_in_schedule(), printouts.wanted, con)) throw RunEnd{kExitFatal};
    show_line(con, "");
    con.ask_text("Push enter to continue");
    con.clear_screen();
  }
  con.write_text(Channel::screen, "Since this is week one, do you need to initialize data");
  if (!means_yes(con.ask_text(""))) return false;
  enter_initial_ratings(con, s.rating);
  show_line(con, "Data is now being saved.....");
  must(write_ratings_record(files, names.ratings, 1, s.rating));
  return true;
}

// The ratings going into `week` and, after week 1, the statistics so far.
void load_season(SeasonState& s, int week, const SeasonFiles& names, Console& con, FileOps& files) {
  show_line(con, "The computer is reading last weeks ratings ....");
  must(read_ratings_record(files, names.ratings, week, s.rating));
  if (week != 1) must(load_cumulative_statistics(files, names.statistics, s.statistics));
}

// The new ratings become the record of the next week, and the statistics
// are rewritten. After the last week the ratings go into record 1 of the
// next season's file instead, and the statistics file keeps the season.
void save_week(const SeasonState& s, int week, const Parameters& p, const SeasonFiles& names,
               Console& con, FileOps& files) {
  con.clear_screen();
  if (week == kWeeks) {
    con.write_text(Channel::screen, "Ratings for week # 1 of");
    con.write_number(Channel::screen, static_cast<float>(p.season_year + 1));
    con.write_text(Channel::screen, "Are now being saved...");
    con.end_line(Channel::screen);
    must(write_ratings_record(files, names.next_ratings, 1, s.rating));
  } else {
    const int next_week = week + 1;
    con.write_text(Channel::screen, "Ratings for week #");
    con.write_number(Channel::screen, static_cast<float>(next_week));
    con.write_text(Channel::screen, "of");
    con.write_number(Channel::screen, static_cast<float>(p.season_year));
    con.write_text(Channel::screen, "are now being saved....");
    con.end_line(Channel::screen);
    must(write_ratings_record(files, names.ratings, next_week, s.rating));
    must(save_cumulative_statistics(files, names.statistics, s.statistics));
  }
  con.clear_screen();
}

}  // namespace

void run_week(Console& con, FileOps& files) {
  const Parameters& p = kBuiltInParameters;
  const Schedule& schedule = built_in_schedule();
  const SeasonFiles names = season_files(p);
  SeasonState s;

  offer_instructions(con);
  show_title(con);
  const Printouts printouts = ask_printouts(con);

  show_season_banner(con, p);
  const int week = ask_week(con);
  const bool typed_ratings = week == 1 && start_of_season(s, printouts, names, con, files);
  if (!typed_ratings) load_season(s, week, names, con, files);

  begin_week(s, schedule, week, p);
  con.clear_screen();
  enter_week_scores(s, schedule, week, p, con);
  run_reports(PlayedWeek{s, schedule, p, week}, printouts, con);
  save_week(s, week, p, names, con, files);
}

int run_to_end(Console& con, FileOps& files) {
  int status = kExitNormal;
  try {
    run_week(con, files);
  } catch (const RunEnd& end) {
    status = end.status;
    if (!end.failure.ok()) con.fatal_error(end.failure);
  }
  con.end_line(Channel::screen);
  if (const Status closed = con.close_printer(); !closed.ok()) {
    con.fatal_error(closed);
    status = kExitFatal;
  }
  con.finish_run();
  return status;
}

}  // namespace football

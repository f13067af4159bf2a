#include "flow/run_week.h"

#include <sys/stat.h>

#include <algorithm>
#include <cstring>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "console/console.h"
#include "console/run_end.h"
#include "console/signals.h"
#include "dialogue/first_ratings.h"
#include "dialogue/instructions.h"
#include "dialogue/printouts.h"
#include "dialogue/schedule_check.h"
#include "dialogue/score_entry.h"
#include "dialogue/week_number.h"
#include "game_model/week.h"
#include "league/league.h"
#include "league/parameters.h"
#include "league/schedule.h"
#include "league/season.h"
#include "reports/reports.h"
#include "storage/atomic_file.h"
#include "storage/file_ops.h"
#include "storage/ratings_file.h"
#include "storage/results_file.h"
#include "storage/save_probe.h"
#include "storage/season_save.h"
#include "storage/season_start.h"
#include "storage/statistics_file.h"
#include "text/reply.h"

namespace football {

namespace {

void show_line(Console& con, std::string_view text) {
  con.write_text(Channel::screen, text);
  con.end_line(Channel::screen);
}

void offer_instructions(Console& con, const League& league, std::string_view ratings_file) {
  con.clear_screen();
  if (means_yes(con.ask_text("Do you want some instructions"))) {
    con.clear_screen();
    show_instructions(con, league, ratings_file);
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

// The season as the run finds it, read once: the ratings file's bytes, which
// tell the next week to run and which the save patches, the next season's
// file, which the last week's save patches, the statistics, read into the
// tables once the week is known, and the results kept so far, in which the
// save replaces the week's.
struct SavedSeason {
  std::string ratings;
  std::string next_ratings;
  std::string statistics;
  bool statistics_absent = false;
  int next_week = 1;      // the week whose ratings record is the last one saved
  bool finished = false;  // the last week saved: the next season's record 1 written
  SeasonResults results;
  bool results_absent = false;
  // Record 1 is still the one the season before's last week wrote, in its
  // league's order: week 1 reads it through the teams file, and its save
  // writes it back in this league's order.
  bool record_one_carried = false;
  std::optional<TeamTable> carried_first;  // week 1's ratings read so
  // The last week's: the next season's league, when it has begun on its own
  // first ratings, which the save replaces in its order.
  std::optional<League> next_league;
  // The run's lock on the season's directory: a save syncs the directory
  // through its descriptor.
  const DirectoryLock* lock = nullptr;
};

// The results kept so far. A results file that cannot be read stops the run
// before anything is typed: saving over it would lose the weeks it holds.
Status read_kept_results(FileOps& files, const std::string& name, const League& league,
                         SavedSeason& saved, bool& absent) {
  std::string bytes;
  if (Status read = read_whole_file(files, name, bytes, absent); !read.ok()) return read;
  if (absent) return {};
  std::vector<ResultRow> rows;
  if (Status parsed = read_results(bytes, name, league, rows); !parsed.ok()) return parsed;
  saved.results.reserve(rows.size());
  for (const ResultRow& row : rows) saved.results.push_back(row.game);
  return {};
}

// A failure the system reported on one of the season's files gets the file
// and the system's words as its cause, for a script's errors; the error line
// keeps the program's own message. A refusal that names the file ("... is
// too large for a season") says all there is.
Status naming(Status status, const std::string& file) {
  if (status.ok() || !status.cause().empty() || status.error_number() == 0 ||
      status.message().starts_with(file)) {
    return status;
  }
  return status.with_cause(file + ": " + std::strerror(status.error_number()));
}

// Why the run could not take the locks of the season's files, as a cause:
// a file whose links cannot be followed to its directory is named.
Status naming_unreachable(Status status, const SeasonFiles& names, FileOps& files) {
  if (status.ok() || !status.cause().empty() || status.error_number() == 0) return status;
  for (const std::string& name : names.save_targets()) {
    std::string target;
    if (const Status resolved = resolve_links(files, name, target); !resolved.ok()) {
      return naming(resolved, name);
    }
  }
  return status;
}

// Why the settling of a save cut short failed, as a cause: a season's file
// whose links cannot be followed, or the journal or a temporary file that
// is no file a save leaves (a directory in its place), is named.
Status naming_leftover(Status status, const SeasonFiles& names, FileOps& files) {
  if (status.ok() || !status.cause().empty() || status.error_number() == 0) return status;
  std::vector<std::string> leftovers{names.journal};
  for (const std::string& name : names.save_targets()) {
    std::string target;
    if (const Status resolved = resolve_links(files, name, target); !resolved.ok()) {
      return naming(resolved, name);  // a loop of links, or a file out of reach
    }
    leftovers.push_back(temporary_path(target));
  }
  const std::string words = std::strerror(status.error_number());
  for (const std::string& path : leftovers) {
    struct stat info {};
    if (files.lstat(path.c_str(), &info) != 0 || S_ISREG(info.st_mode)) continue;
    return status.with_cause(path + (S_ISDIR(info.st_mode) ? " is a directory" : " is not a file") +
                             ", where a save keeps its own file: " + words);
  }
  return status.with_cause("the save cut short before this run cannot be settled: " + words);
}

// What each of the season's files tells of the weeks saved.
struct SeasonOnDisk {
  int weeks = 0;  // the schedule's last week
  bool ratings_absent = false;
  int records = 0;                   // FOOT1985.DAT's saved records
  bool next_season_started = false;  // FOOT1986.DAT's record 1 written
  bool statistics_present = false;
  bool results_absent = false;
  std::set<int> result_weeks;  // the weeks SCOR1985.CSV holds
  std::set<int> game_weeks;    // the weeks the schedule has games in

  // The last week saved: the next season's record 1 after the last record
  // of this one, unless the results, saved with every week, lack the last
  // week (the next season's file was begun on its own then).
  bool finished() const {
    return records >= weeks && next_season_started &&
           (result_weeks.empty() || result_weeks.contains(weeks));
  }
  // The weeks the ratings say are saved are 1 to this.
  int saved_through() const { return finished() ? weeks : std::max(records, 1) - 1; }
};

// "weeks 1 to 5", "week 3", "weeks 1 to 3 and 5".
std::string weeks_text(const std::set<int>& weeks) {
  std::vector<std::string> runs;
  for (auto at = weeks.begin(); at != weeks.end();) {
    const int first = *at;
    int last = first;
    for (++at; at != weeks.end() && *at == last + 1; ++at) last = *at;
    runs.push_back(first == last ? std::to_string(first)
                                 : std::to_string(first) + " to " + std::to_string(last));
  }
  std::string text = weeks.size() == 1 ? "week " : "weeks ";
  for (size_t i = 0; i < runs.size(); ++i) {
    if (i > 0) text += i + 1 == runs.size() ? " and " : ", ";
    text += runs[i];
  }
  return text;
}

// "no week saved", "week 1 saved", "weeks 1 to 4 saved".
std::string saved_text(int saved_through) {
  if (saved_through == 0) return "no week saved";
  if (saved_through == 1) return "week 1 saved";
  return "weeks 1 to " + std::to_string(saved_through) + " saved";
}

// The files must agree on the weeks saved, or a run would save a week over
// a season that the other files hold further on (a lost ratings file would
// offer week 1 and wipe the statistics of the weeks after it). The ratings
// tell the weeks saved; the statistics are there exactly when a week but
// the last is saved; the results hold the weeks saved from their first week on, up to
// the last, and none after it (a season begun before the results file
// existed has none, or only the weeks saved since); a week without games
// has no rows. A failure keeps the program's own "File not found" on the
// error line and names each file and what it holds in its cause.
Status agreeing(const SeasonOnDisk& disk, const SeasonFiles& names, int year) {
  const int through = disk.saved_through();
  // The last week's save writes no statistics: a season of one week has none.
  bool agree = disk.statistics_present == (std::min(through, disk.weeks - 1) >= 1);
  if (!disk.result_weeks.empty()) {
    std::set<int> saved_game_weeks;
    for (int week = *disk.result_weeks.begin(); week <= through; ++week) {
      if (disk.game_weeks.contains(week)) saved_game_weeks.insert(week);
    }
    agree = agree && disk.result_weeks == saved_game_weeks;
  }
  if (agree) return {};
  const int into = std::max(disk.records, 1);
  std::string cause =
      "the season's files disagree: " + names.ratings +
      (disk.ratings_absent ? " is missing"
                           : " holds the ratings into week " + std::to_string(into)) +
      " (" + saved_text(into - 1) + ")";
  if (disk.records >= disk.weeks) {
    cause += ", " + names.next_ratings +
             (disk.next_season_started
                  ? " holds the next season's first ratings"
                  : " holds no ratings (week " + std::to_string(disk.weeks) + " not saved)");
  }
  cause += ", " + names.results +
           (disk.results_absent         ? " is missing"
            : disk.result_weeks.empty() ? " holds no week"
                                        : " holds " + weeks_text(disk.result_weeks));
  cause += ", " + names.statistics + (disk.statistics_present ? " is there" : " is missing");
  cause += "; run football-replay --rebuild" +
           (year == kBuiltInParameters.season_year ? std::string()
                                                   : " --season " + std::to_string(year)) +
           " to make them agree";
  return Status::failure("File not found").with_cause(std::move(cause));
}

// Before anything is asked: the season's files are the run's alone (the
// directory and those its files' links lead to), a save that
// was cut short is completed or undone, every file can be saved in its own
// place and its directory written, and every season file is read, the
// files agreeing on the weeks saved.
SavedSeason open_season(DirectoryLock& lock, const League& league, const SeasonFiles& names,
                        FileOps& files) {
  must(naming_unreachable(lock.acquire(files, ".", names.save_targets()), names, files));
  must(naming_leftover(recover_save(files, names.journal, names.save_targets(), &lock), names,
                       files));
  for (const std::string& name : names.saved()) must(naming(check_savable(files, name), name));
  // Every directory of the files is tried as the save will write it, so that
  // one that cannot take the save is found now, not after every score is
  // typed.
  std::string probed;
  Status probe = probe_saves(files, names.saved(), probed);
  must(naming(std::move(probe), probed));
  SavedSeason saved;
  saved.lock = &lock;
  SeasonOnDisk disk;
  disk.weeks = league.weeks;
  for (int week = 1; week <= league.weeks; ++week) {
    if (!week_fixtures(league, week).empty()) disk.game_weeks.insert(week);
  }
  const int teams = league.team_count();
  must(read_whole_file(files, names.ratings, saved.ratings, disk.ratings_absent));
  disk.records = saved_record_count(saved.ratings, teams);
  saved.next_week = std::max(disk.records, 1);
  bool absent = false;
  must(read_whole_file(files, names.next_ratings, saved.next_ratings, absent));
  disk.next_season_started = saved_record_count(saved.next_ratings, teams) >= 1;
  must(read_whole_file(files, names.statistics, saved.statistics, saved.statistics_absent));
  disk.statistics_present = !saved.statistics_absent;
  must(read_kept_results(files, names.results, league, saved, disk.results_absent));
  for (const GameResult& game : saved.results) disk.result_weeks.insert(game.week);
  must(agreeing(disk, names, league.year));
  saved.results_absent = disk.results_absent;
  saved.record_one_carried = record_one_is_carried(league, saved.ratings, disk.results_absent);
  saved.finished = disk.finished();
  return saved;
}

// Week one: the schedule test on request, then the choice of typing the
// season's first ratings, which are saved as record 1 at once. True when
// they were typed (nothing is read then).
bool start_of_season(SeasonState& s, const League& league, const Printouts& printouts,
                     const SeasonFiles& names, SavedSeason& saved, Console& con, FileOps& files) {
  if (means_yes(con.ask_text("Do you want the schedule tested for accuracy"))) {
    // A schedule that is not consistent ends the run; nothing is saved.
    if (!check_schedule(league, printouts.wanted, con)) throw RunEnd{kExitFatal};
    show_line(con, "");
    con.ask_text("Push enter to continue");
    con.clear_screen();
  }
  con.write_text(Channel::screen, "Since this is week one, do you need to initialize data");
  if (!means_yes(con.ask_text(""))) return false;
  enter_initial_ratings(con, league, s.rating);
  show_line(con, "Data is now being saved.....");
  std::string ratings = saved.record_one_carried ? std::string() : saved.ratings;
  must(encode_ratings_record(ratings, 1, league.team_count(), s.rating));
  std::vector<FileChange> changes{{names.ratings, ratings}};
  // A results file of no week beside them says that record 1 is the
  // season's own, not the season before's.
  if (may_start_from_season_before(league) && saved.results_absent) {
    changes.push_back({names.results, results_file_bytes(league, {})});
  }
  must(save_files(files, names.journal, changes, saved.lock));
  saved.ratings = std::move(ratings);
  saved.results_absent = false;
  saved.record_one_carried = false;
  return true;
}

// The printer is done, its command waited for and judged, before any file
// is touched: a printer that fails leaves the week unsaved, to be run again.
void finish_printing(Console& con) {
  Status printed = con.close_printer();
  if (!printed.ok()) end_run_if_signalled();  // a printer stopped by a signal
  must(std::move(printed));
}

// The week to run, asked until it fits the saved season: its ratings must be
// saved, and a week run before (any week of a finished season) is run again
// only when the user says so.
// True in the second member when the season's first ratings were typed.
std::pair<int, bool> ask_week_to_run(SeasonState& s, const League& league,
                                     const Printouts& printouts, const SeasonFiles& names,
                                     SavedSeason& saved, Console& con, FileOps& files) {
  if (saved.finished) show_season_finished(con);
  for (;;) {
    const int week = ask_week(con, league.weeks);
    if (week > saved.next_week) {
      show_week_not_saved(con, week, saved.next_week);
      continue;
    }
    const bool run_before = week < saved.next_week || saved.finished;
    if (run_before && !confirm_run_again(con, week, saved.next_week, league.weeks)) continue;
    if (week != 1) return {week, false};
    if (start_of_season(s, league, printouts, names, saved, con, files)) return {1, true};
    if (saved_record_count(saved.ratings, league.team_count()) == 0) {
      show_week_not_saved(con, 1, 1);
      continue;
    }
    return {1, false};
  }
}

// The ratings going into `week` and, after week 1, the statistics so far.
void load_season(SeasonState& s, const League& league, int week, const SeasonFiles& names,
                 SavedSeason& saved, Console& con, FileOps& files) {
  show_line(con, "The computer is reading last weeks ratings ....");
  if (week == 1 && saved.record_one_carried) {
    // The error line keeps the program's own words for a file it cannot
    // use; the cause names the file or the team.
    if (const Status carried =
            first_ratings_of(files, league, saved.ratings, true, std::nullopt, s.rating);
        !carried.ok()) {
      must(Status::failure("File not found").with_cause(carried.message()));
    }
    saved.carried_first = s.rating;
  } else {
    decode_ratings_record(saved.ratings, week, league.team_count(), s.rating);
  }
  if (week != 1) {
    must(cumulative_statistics_of(saved.statistics, saved.statistics_absent, names.statistics,
                                  league.team_count(), s.statistics));
  }
}

// The new ratings become the record of the next week, and the statistics
// are rewritten, both in one save. After the last week the ratings go into
// record 1 of the next season's file instead, and the statistics file keeps
// the season. The week's games replace any kept for it before, in the same
// save, so that the results never hold a week the ratings do not, nor miss
// one they do.
void save_week(const SeasonState& s, const League& league, int week, const SeasonResults& games,
               const Parameters& p, const SeasonFiles& names, const SavedSeason& saved,
               Console& con, FileOps& files) {
  con.clear_screen();
  const int teams = league.team_count();
  std::vector<FileChange> changes;
  if (week == league.weeks) {
    con.write_text(Channel::screen, "Ratings for week # 1 of");
    con.write_number(Channel::screen, static_cast<float>(p.season_year + 1));
    con.write_text(Channel::screen, "Are now being saved...");
    con.end_line(Channel::screen);
    std::string next_season = saved.next_ratings;
    must(encode_next_first_ratings(league, saved.next_league, s.rating, next_season));
    changes.push_back({names.next_ratings, std::move(next_season)});
  } else {
    const int next_week = week + 1;
    // Week 1 of a season carried from the one before puts its first
    // ratings back in this league's order, beside record 2.
    std::string ratings = saved.carried_first ? std::string() : saved.ratings;
    if (saved.carried_first) must(encode_ratings_record(ratings, 1, teams, *saved.carried_first));
    con.write_text(Channel::screen, "Ratings for week #");
    con.write_number(Channel::screen, static_cast<float>(next_week));
    con.write_text(Channel::screen, "of");
    con.write_number(Channel::screen, static_cast<float>(p.season_year));
    con.write_text(Channel::screen, "are now being saved....");
    con.end_line(Channel::screen);
    must(encode_ratings_record(ratings, next_week, teams, s.rating));
    std::string statistics;
    must(statistics_file_bytes(s.statistics, teams, statistics));
    changes.push_back({names.ratings, std::move(ratings)});
    changes.push_back({names.statistics, std::move(statistics)});
  }
  changes.push_back(
      {names.results, results_file_bytes(league, with_week_replaced(saved.results, week, games))});
  // A signal that came before the save ends the run with nothing saved; one
  // that comes during it waits until the files are whole.
  end_run_if_signalled();
  const HeldSignals held;
  must(save_files(files, names.journal, changes, saved.lock));
  con.clear_screen();
}

}  // namespace

void run_week(Console& con, FileOps& files, RunReport& report, const League& league) {
  const Parameters p = parameters_for(league.year);
  const SeasonFiles names = season_files(p);
  SeasonState s;
  DirectoryLock lock;  // held to the end of the run
  SavedSeason saved = open_season(lock, league, names, files);

  offer_instructions(con, league, names.ratings);
  show_title(con);
  const Printouts printouts = ask_printouts(con);
  // The printer the copies need is opened now: one that cannot be used ends
  // the run before the week is typed, not after.
  if (!printouts.copy_names.empty()) must(con.open_printer());

  show_season_banner(con, p);
  const auto [week, typed_ratings] =
      ask_week_to_run(s, league, printouts, names, saved, con, files);
  report.week = week;
  if (week == league.weeks) must(begun_next_season(files, league, saved.next_league));
  if (!typed_ratings) load_season(s, league, week, names, saved, con, files);

  begin_week(s, league, week, p);
  con.clear_screen();
  const SeasonResults games = enter_week_scores(s, league, week, p, con);
  report.winners_called = s.correct_count;
  run_reports(PlayedWeek{s, league, p, week}, printouts, con);
  finish_printing(con);
  save_week(s, league, week, games, p, names, saved, con, files);
  report.saved = true;
}

int run_to_end(Console& con, FileOps& files, RunReport* report, const League& league) {
  int status = kExitNormal;
  RunReport local;
  RunReport& r = report != nullptr ? *report : local;
  r = RunReport{};
  try {
    run_week(con, files, r, league);
  } catch (const RunEnd& end) {
    status = end.status;
    r.failure = end.failure;
    if (!end.failure.ok()) con.fatal_error(end.failure);
  }
  con.end_line(Channel::screen);
  // A printer that fails as it is closed makes the run a fatal one, unless
  // it failed already and said why, or a signal ends it (and stopped the
  // printer command with it).
  if (const Status closed = con.close_printer();
      !closed.ok() && status != kExitFatal && pending_signal() == 0) {
    con.fatal_error(closed);
    r.failure = closed;
    status = kExitFatal;
  }
  con.finish_run();
  return status;
}

}  // namespace football

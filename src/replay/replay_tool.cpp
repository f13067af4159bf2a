#include "replay/replay_tool.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "console/console.h"
#include "console/memory_device.h"
#include "console/run_end.h"
#include "console/signals.h"
#include "flow/run_week.h"
#include "league/league.h"
#include "league/parameters.h"
#include "league/schedule.h"
#include "replay/first_ratings_file.h"
#include "replay/season_results.h"
#include "replay/week_replies.h"
#include "storage/atomic_file.h"
#include "storage/league_files.h"
#include "storage/memory_file_system.h"
#include "storage/ratings_file.h"
#include "storage/results_file.h"
#include "storage/season_save.h"
#include "storage/season_start.h"

namespace football {

namespace {

// A results file or a ratings file a person writes is small; anything past
// this is not one.
constexpr long kMostInputBytes = 1 << 20;

// A failure that ends the command with its message.
struct ReplayError {
  std::string message;
  int status = kReplayFailed;
  // What the weekly run's failure met (the file and the system's words), as
  // football gives it beside its error line; a line of its own.
  std::string cause = {};
};

void must_replay(const Status& status) {
  if (!status.ok()) throw ReplayError{status.message()};
}

// A file named on the command line: opened at `path` when there is one,
// named in messages as it was given.
std::string read_input(FileOps& files, const std::string& name, const std::string& path) {
  std::string bytes;
  bool absent = false;
  const Status read =
      read_whole_file(files, path.empty() ? name : path, bytes, absent, kMostInputBytes);
  if (!read.ok()) throw ReplayError{"cannot read " + name + ": " + read.message()};
  if (absent) throw ReplayError{"cannot read " + name + ": no such file"};
  return bytes;
}

SeasonPlan read_plan(FileOps& files, const League& league, const std::string& name,
                     const std::string& path) {
  std::vector<ResultRow> rows;
  must_replay(read_results(read_input(files, name, path), name, league, rows));
  SeasonPlan plan;
  must_replay(plan_season(rows, name, league, plan));
  return plan;
}

// The season as its files tell it, read once a save cut short is finished.
struct SavedSeason {
  std::optional<std::string> ratings_file;
  std::string ratings;  // its bytes, none when it is absent
  std::optional<std::string> next_ratings;
  std::optional<std::string> statistics;
  std::optional<std::string> results;
  bool first_ratings_saved = false;  // record 1 is there
  int next_week = 1;                 // the last week + 1 once it is saved

  int saved_through() const { return next_week - 1; }
};

std::optional<std::string> read_if_there(FileOps& files, const std::string& path) {
  std::string bytes;
  bool absent = false;
  if (const Status read = read_whole_file(files, path, bytes, absent); !read.ok()) {
    throw ReplayError{read.message()};
  }
  if (absent) return std::nullopt;
  return bytes;
}

// The week after the last one saved, from the two ratings files: the last
// record of this season's, or past the last week once the next season's
// file has its first record.
int next_week_of(const League& league, std::string_view ratings,
                 const std::optional<std::string>& next_ratings) {
  const int teams = league.team_count();
  const int records = saved_record_count(ratings, teams);
  const bool finished =
      records >= league.weeks && next_ratings && saved_record_count(*next_ratings, teams) >= 1;
  return finished ? league.weeks + 1 : std::max(records, 1);
}

SavedSeason read_saved_season(FileOps& files, const League& league, const SeasonFiles& names) {
  must_replay(recover_save(files, names.journal, names.save_targets()));
  SavedSeason saved;
  saved.ratings_file = read_if_there(files, names.ratings);
  saved.ratings = saved.ratings_file.value_or("");
  saved.next_ratings = read_if_there(files, names.next_ratings);
  saved.statistics = read_if_there(files, names.statistics);
  saved.results = read_if_there(files, names.results);
  saved.first_ratings_saved = saved_record_count(saved.ratings, league.team_count()) >= 1;
  saved.next_week = next_week_of(league, saved.ratings, saved.next_ratings);
  return saved;
}

// The next week as the files tell it now: only the ratings files are read.
int saved_next_week(FileOps& files, const League& league, const SeasonFiles& names) {
  must_replay(recover_save(files, names.journal, names.save_targets()));
  return next_week_of(league, read_if_there(files, names.ratings).value_or(""),
                      read_if_there(files, names.next_ratings));
}

// Whether `week` is saved now, as far as can be told: a run of it that
// failed had found it saved, by another run that saved it after the check
// before the week and before the run took the lock.
bool saved_since(FileOps& files, const League& league, const SeasonFiles& names, int week) {
  try {
    DirectoryLock lock;
    return lock.acquire(files, ".", names.save_targets()).ok() &&
           saved_next_week(files, league, names) > week;
  } catch (const ReplayError&) {
    return false;  // the files cannot tell; the run's own failure says what it met
  }
}

// A line on standard output, at once. A line that cannot be written ends
// the command there, with the cause and, in `done`, what the line would
// have told of the season.
void tell(ReplayIo& io, const std::string& text, const std::string& done) {
  errno = 0;
  io.out << text << std::flush;
  if (io.out) return;
  const int error = errno;
  throw ReplayError{std::string("cannot write standard output") +
                    (error != 0 ? std::string(": ") + std::strerror(error) : std::string()) + "; " +
                    done};
}

// The first ratings to type in week one, when the season has none saved.
std::optional<TeamTable> first_ratings(const ReplayOptions& o, FileOps& files, const League& league,
                                       const SavedSeason& saved, const SeasonFiles& names,
                                       bool week_one_runs) {
  const bool given = o.first_rating || !o.first_ratings_file.empty();
  // Record 1 from the season before is read through the league by the
  // weekly run itself, new teams at the mean of the carried ratings; with
  // --new-team-rating the carried ratings are typed instead.
  const bool carried = record_one_is_carried(league, saved.ratings, !saved.results);
  if (carried && week_one_runs && o.new_team_rating && !given) {
    TeamTable rating{};
    must_replay(first_ratings_of(files, league, saved.ratings, true, o.new_team_rating, rating));
    return rating;
  }
  if (o.new_team_rating && !carried) {
    throw ReplayError{
        "--new-team-rating is for a season whose first ratings are carried from "
        "the season before, and " +
        names.ratings + " holds none of those"};
  }
  if (saved.first_ratings_saved || !week_one_runs) {
    if (given) {
      throw ReplayError{saved.first_ratings_saved
                            ? names.ratings +
                                  " holds the season's first ratings already; "
                                  "leave out --first-rating and --first-ratings"
                            : "week 1 is not run, so it needs no first ratings"};
    }
    return std::nullopt;
  }
  if (!given) {
    throw ReplayError{
        "week 1 needs the season's first ratings: give --first-rating R (every "
        "team R) or --first-ratings FILE (rows of team,rating)"};
  }
  TeamTable rating{};
  if (o.first_rating) {
    for (int k = 1; k <= league.team_count(); ++k) rating[k] = *o.first_rating;
  } else {
    must_replay(read_first_ratings(read_input(files, o.first_ratings_file, o.first_ratings_path),
                                   o.first_ratings_file, league, rating));
  }
  return rating;
}

// A week of the file that is saved already must hold the scores it was saved
// with: a changed one would be ignored without a word.
void check_saved_weeks(const SeasonPlan& plan, const SavedSeason& saved) {
  if (!saved.results) return;
  const League& league = *plan.league;
  std::vector<ResultRow> rows;
  SeasonPlan kept;
  if (!read_results(*saved.results, "", league, rows).ok() ||
      !plan_season(rows, "", league, kept).ok()) {
    return;  // the weekly run itself says what is wrong with it
  }
  for (int week = 1; week <= saved.saved_through() && week <= league.weeks; ++week) {
    for (int i = 0; i < kMostGamesInWeek; ++i) {
      const PlannedGame& given = plan.weeks[week][i];
      const PlannedGame& was = kept.weeks[week][i];
      if (given.line == 0 || was.line == 0) continue;
      if (given.game.home_points != was.game.home_points ||
          given.game.away_points != was.game.away_points) {
        throw ReplayError{plan.file + ":" + std::to_string(given.line) + ": week " +
                          std::to_string(week) + " is saved already, with other scores for " +
                          game_name(league, given.game.home, given.game.away) +
                          "; to change a saved week, edit its scores and run "
                          "football-replay --rebuild"};
      }
    }
  }
}

// The weeks to run: the first one not saved through --through, or through
// the last whose games are all in the file. None (last below first) when
// every week of the file is saved.
std::pair<int, int> weeks_to_replay(const ReplayOptions& o, const SeasonPlan& plan,
                                    const SavedSeason& saved) {
  const int first = saved.next_week;
  if (o.through != 0 && o.through < first) {
    throw ReplayError{"week " + std::to_string(o.through) +
                      " is saved already (the season is saved through week " +
                      std::to_string(saved.saved_through()) +
                      "); to run saved weeks again, use football-replay --rebuild"};
  }
  const int last = o.through != 0 ? o.through : plan.last_complete_week();
  if (last < first) {
    if (first <= plan.league->weeks) {
      for (int week = first; week <= plan.league->weeks; ++week) {
        if (plan.games_in(week) > 0) throw ReplayError{plan.missing_game(first)};
      }
    }
    return {first, first - 1};
  }
  for (int week = first; week <= last; ++week) {
    if (!plan.complete(week)) throw ReplayError{plan.missing_game(week)};
  }
  return {first, last};
}

// Runs one week through the weekly run as typed. Returns the week's line.
std::string run_week_as_typed(const WeekToType& typed, FileOps& files, ReplayIo& io) {
  // Nothing of the screen is shown: the week's report says how it went.
  MemoryDevice device(week_replies(typed));
  std::unique_ptr<PrinterPort> printer =
      typed.copy_names.empty() ? std::make_unique<MemoryPrinter>() : io.printer();
  Console console(device, *printer);
  RunReport report;
  const int status = run_to_end(console, files, &report, *typed.league);
  if (const std::string wrote = printer->command_output(); !wrote.empty()) {
    io.err << "football-replay: the printer command wrote:\n" << wrote;
    if (wrote.back() != '\n') io.err << '\n';
  }
  const std::string week = "week " + std::to_string(typed.week);
  if (pending_signal() != 0 && status != kExitNormal) {
    throw ReplayError{week + ": stopped, not saved", status};
  }
  if (status != kExitNormal) {
    throw ReplayError{week + ": " +
                          (report.failure.ok() ? "the run ended early" : report.failure.message()) +
                          "; not saved",
                      status == kExitFatal ? kReplayFailed : status, report.failure.cause()};
  }
  if (!report.saved || report.week != typed.week || device.replies_left() != 0) {
    throw ReplayError{week + ": the weekly run did not go as its scores were typed"};
  }
  const std::size_t games = week_fixtures(*typed.league, typed.week).size();
  return week + ": " + std::to_string(report.winners_called) + " of " + std::to_string(games) +
         " winners called";
}

class Progress {
 public:
  explicit Progress(ReplayIo& io) : io_(io) {}
  ~Progress() { clear(); }
  void show(int week, int first, int last) {
    if (!io_.progress) return;
    io_.err << "\rfootball-replay: week " << week << " (" << week - first + 1 << " of "
            << last - first + 1 << ")\x1b[K" << std::flush;
    shown_ = true;
  }
  void clear() {
    if (!shown_) return;
    io_.err << "\r\x1b[K" << std::flush;
    shown_ = false;
  }

 private:
  ReplayIo& io_;
  bool shown_ = false;
};

// The weeks of the file that the season has not saved, each saved in turn.
int replay(const ReplayOptions& o, const League& league, ReplayIo& io) {
  const SeasonFiles names = season_files(parameters_for(league.year));
  const SeasonPlan plan = read_plan(io.files, league, o.results, o.results_path);
  SavedSeason saved;
  {
    DirectoryLock lock;  // while the season is read; each week takes it again
    must_replay(lock.acquire(io.files, ".", names.save_targets()));
    saved = read_saved_season(io.files, league, names);
  }
  check_saved_weeks(plan, saved);
  const auto [first, last] = weeks_to_replay(o, plan, saved);
  if (last < first) {
    tell(io,
         "nothing to replay: every week of " + plan.file +
             " is saved already (the season is saved through week " +
             std::to_string(saved.saved_through()) + ")\n",
         "nothing was run");
    return kExitNormal;
  }
  const std::optional<TeamTable> typed_first =
      first_ratings(o, io.files, league, saved, names, first == 1);

  Progress progress(io);
  for (int week = first; week <= last; ++week) {
    end_run_if_signalled();
    progress.show(week, first, last);
    // Another run may have saved a week since: the replies would not fit.
    // It may also save it between this look and the run's own lock; then
    // the run fails, finding the week saved.
    const std::string saved_by_another =
        "week " + std::to_string(week) + " was saved by another run";
    {
      DirectoryLock lock;
      must_replay(lock.acquire(io.files, ".", names.save_targets()));
      const int next = saved_next_week(io.files, league, names);
      if (next > week) {
        throw ReplayError{saved_by_another};
      }
      if (next != week) {
        throw ReplayError{"week " + std::to_string(week) +
                          ": the season was changed by another run; not saved"};
      }
    }
    WeekToType typed{&league, week, &plan.weeks[week], week == 1 ? typed_first : std::nullopt,
                     o.copy_names};
    std::string line;
    try {
      line = run_week_as_typed(typed, io.files, io);
    } catch (const ReplayError&) {
      if (pending_signal() == 0 && saved_since(io.files, league, names, week)) {
        throw ReplayError{saved_by_another};
      }
      throw;
    }
    progress.clear();
    tell(io, line + ", saved\n", "week " + std::to_string(week) + " was saved");
  }
  return kExitNormal;
}

constexpr const char* kNotChanged = "the season's files were not changed";

// A file of the season as it is, or its kept copy: its bytes, or none when
// it is absent.
using Generation = std::optional<std::string>;

// The bytes a .BAK copy holds for a file as it was: the file's own, or none
// (an empty .BAK) when it was absent. An empty season file is no season at
// all, as an absent one is, so nothing is lost.
std::string kept_bytes(const Generation& was) { return was.value_or(""); }

// What a kept copy says of its file: an empty one, that it was absent.
Generation kept_file(const std::string& bytes) {
  if (bytes.empty()) return std::nullopt;
  return bytes;
}

// The change that makes a file `now` into `wanted`, if it needs one: its new
// bytes, or its removal.
void add_change(std::vector<FileChange>& changes, const std::string& name, const Generation& now,
                const Generation& wanted) {
  if (wanted == now) return;
  if (wanted) {
    changes.push_back({name, *wanted});
  } else {
    changes.push_back({name, "", true});
  }
}

// The season's files in the order a save lists them, each with what it is
// now and what it becomes.
struct SetChange {
  std::string name;
  Generation now;
  Generation next;
};

// Saves the season's files as `set` says, and the kept set as they are now,
// in one save: all four .BAK copies are written, so every one is of this
// one generation. Returns the names
// of the .BAK copies that hold a file this save replaced, as the summary
// lists them.
std::vector<std::string> save_with_kept_set(ReplayIo& io, const SeasonFiles& names,
                                            const std::vector<SetChange>& set,
                                            const DirectoryLock& lock) {
  std::vector<FileChange> changes;
  std::vector<std::string> kept;
  for (const SetChange& file : set) {
    const std::string backup = backup_file_name(file.name);
    changes.push_back({backup, kept_bytes(file.now)});
    if (file.now && file.next != file.now) kept.push_back(backup);
  }
  for (const SetChange& file : set) add_change(changes, file.name, file.now, file.next);
  for (const FileChange& change : changes) must_replay(check_savable(io.files, change.path));
  end_run_if_signalled();
  {
    const HeldSignals held;
    must_replay(save_files(io.files, names.journal, changes, &lock));
  }
  return kept;
}

// The --set games' points put in the plan, in order, so that of two for one
// game the last wins. Only a saved week is mended: a week not saved yet is
// typed or replayed. A game the file has no row for stays without one, and
// the rebuild names it.
void mend_saved_games(const std::vector<SetGame>& set_games, const SavedSeason& saved,
                      SeasonPlan& plan) {
  for (const SetGame& set : set_games) {
    const GameResult& mended = set.game;
    if (mended.week > saved.saved_through()) {
      throw ReplayError{"--set '" + set.row + "': week " + std::to_string(mended.week) +
                        " is not saved yet: type it, or replay it"};
    }
    for (PlannedGame& planned : plan.weeks[mended.week]) {
      if (planned.line != 0 && planned.game.home == mended.home &&
          planned.game.away == mended.away) {
        planned.game.home_points = mended.home_points;
        planned.game.away_points = mended.away_points;
      }
    }
  }
}

// The whole season again from its first ratings, in memory; the files on
// disk are replaced only once every week has run, the old ones kept.
int rebuild(const ReplayOptions& o, const League& league, ReplayIo& io) {
  const SeasonFiles names = season_files(parameters_for(league.year));
  const std::string source = o.results.empty() ? names.results : o.results;
  const std::string source_path = o.results.empty() ? names.results : o.results_path;
  DirectoryLock lock;  // held to the end: nothing may change the season meanwhile
  must_replay(lock.acquire(io.files, ".", names.save_targets()));
  SeasonPlan plan = read_plan(io.files, league, source, source_path);
  const SavedSeason saved = read_saved_season(io.files, league, names);
  mend_saved_games(o.set_games, saved, plan);
  const int last = o.through != 0 ? o.through : plan.last_complete_week();
  if (last == 0) throw ReplayError{plan.missing_game(1)};
  if (last < saved.saved_through()) {
    throw ReplayError{
        source + " has the games through week " + std::to_string(last) +
        ", but the season is saved through week " + std::to_string(saved.saved_through()) +
        "; a rebuild would lose week" +
        (last + 1 == saved.saved_through() ? " " : "s " + std::to_string(last + 1) + " to ") +
        std::to_string(saved.saved_through())};
  }
  for (int week = 1; week <= last; ++week) {
    if (!plan.complete(week)) throw ReplayError{plan.missing_game(week)};
  }
  const std::optional<TeamTable> typed_first =
      first_ratings(o, io.files, league, saved, names, true);

  // The season aside: its first ratings and the next season's file as they
  // are, nothing else. Record 1 still the season before's is read through
  // its league here, where that season's files are.
  MemoryFileSystem aside;
  if (saved.first_ratings_saved || record_one_is_carried(league, saved.ratings, !saved.results)) {
    TeamTable rating{};
    must_replay(
        first_ratings_of(io.files, league, saved.ratings, !saved.results, std::nullopt, rating));
    std::string record_one;
    must_replay(encode_ratings_record(record_one, 1, league.team_count(), rating));
    aside.put(names.ratings, record_one);
    // Record 1 alone would read as the season before's: a results file of
    // no week beside it says that it is the season's own.
    if (may_start_from_season_before(league)) {
      aside.put(names.results, results_file_bytes(league, {}));
    }
  }
  if (saved.next_ratings) aside.put(names.next_ratings, *saved.next_ratings);

  std::vector<std::string> lines;
  {
    Progress progress(io);
    for (int week = 1; week <= last; ++week) {
      progress.show(week, 1, last);
      WeekToType typed{&league, week, &plan.weeks[week], week == 1 ? typed_first : std::nullopt,
                       o.copy_names};
      const std::string line = run_week_as_typed(typed, aside, io);
      progress.clear();
      tell(io, line + "\n", kNotChanged);
    }
  }

  // A file the rebuild did not write stays as it is.
  const auto rebuilt = [&](const std::string& name, const Generation& was) {
    const Generation made = aside.contents(name);
    return SetChange{name, was, made ? made : was};
  };
  const std::vector<SetChange> set{
      rebuilt(names.ratings, saved.ratings_file), rebuilt(names.statistics, saved.statistics),
      rebuilt(names.next_ratings, saved.next_ratings), rebuilt(names.results, saved.results)};
  if (std::all_of(set.begin(), set.end(), [](const SetChange& f) { return f.next == f.now; })) {
    tell(io,
         "rebuilt weeks 1 to " + std::to_string(last) + ": the season's files were already so\n",
         kNotChanged);
    return kExitNormal;
  }
  const std::vector<std::string> kept = save_with_kept_set(io, names, set, lock);
  std::string summary = "rebuilt weeks 1 to " + std::to_string(last) + ", saved";
  for (std::size_t i = 0; i < kept.size(); ++i) {
    summary += (i == 0 ? "; the previous files are kept as " : ", ") + kept[i];
  }
  tell(io, summary + "\n", "the rebuilt season was saved");
  return kExitNormal;
}

// The kept set put back in one save, the season's files as they are now
// kept in its place: a second restore undoes the first.
int restore(const League& league, ReplayIo& io) {
  const SeasonFiles names = season_files(parameters_for(league.year));
  DirectoryLock lock;
  must_replay(lock.acquire(io.files, ".", names.save_targets()));
  must_replay(recover_save(io.files, names.journal, names.save_targets(), &lock));
  std::vector<SetChange> set;
  for (const std::string& name : names.saved()) {
    const std::string backup = backup_file_name(name);
    const Generation kept = read_if_there(io.files, backup);
    if (!kept) {
      throw ReplayError{"no earlier set is kept: " + backup + " is missing; " + kNotChanged};
    }
    set.push_back({name, read_if_there(io.files, name), kept_file(*kept)});
  }
  if (std::all_of(set.begin(), set.end(), [](const SetChange& f) { return f.next == f.now; })) {
    tell(io, "restored the earlier set: the season's files were already so\n", kNotChanged);
    return kExitNormal;
  }
  save_with_kept_set(io, names, set, lock);
  tell(io,
       "restored the earlier set, saved; the files it replaced are kept as the .BAK set "
       "(football-replay --restore puts them back)\n",
       "the earlier set was restored");
  return kExitNormal;
}

}  // namespace

int run_replay(const ReplayOptions& o, ReplayIo& io) {
  try {
    League league;
    if (const Status loaded = load_league(io.files, o.season, league); !loaded.ok()) {
      throw ReplayError{loaded.message()};
    }
    ReplayOptions checked = o;
    if (const std::string wrong = check_replay_options(checked, league); !wrong.empty()) {
      io.err << "football-replay: " << wrong << " (try --help)\n" << std::flush;
      return kReplayUsage;
    }
    if (checked.restore) return restore(league, io);
    return checked.rebuild ? rebuild(checked, league, io) : replay(checked, league, io);
  } catch (const ReplayError& error) {
    io.err << "football-replay: " << error.message << "\n";
    if (!error.cause.empty()) io.err << "football-replay: " << error.cause << "\n";
    io.err << std::flush;
    return error.status;
  } catch (const RunEnd& end) {
    io.err << "football-replay: stopped by a signal\n" << std::flush;
    return end.status;
  }
}

}  // namespace football

#include "replay/replay_tool.h"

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
#include "league/parameters.h"
#include "replay/first_ratings_file.h"
#include "replay/season_results.h"
#include "replay/week_replies.h"
#include "storage/atomic_file.h"
#include "storage/memory_file_system.h"
#include "storage/ratings_file.h"
#include "storage/results_file.h"
#include "storage/season_save.h"

namespace football {

namespace {

// A results file or a ratings file a person writes is small; anything past
// this is not one.
constexpr long kMostInputBytes = 1 << 20;

// A failure that ends the command with its message.
struct ReplayError {
  std::string message;
  int status = kReplayFailed;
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

SeasonPlan read_plan(FileOps& files, const std::string& name, const std::string& path) {
  std::vector<ResultRow> rows;
  must_replay(read_results(read_input(files, name, path), name, rows));
  SeasonPlan plan;
  must_replay(plan_season(rows, name, built_in_schedule(), plan));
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
  int next_week = 1;                 // kWeeks + 1 once the last week is saved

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
int next_week_of(std::string_view ratings, const std::optional<std::string>& next_ratings) {
  const int records = saved_record_count(ratings);
  const bool finished =
      records >= kWeeks && next_ratings && saved_record_count(*next_ratings) >= 1;
  return finished ? kWeeks + 1 : std::max(records, 1);
}

SavedSeason read_saved_season(FileOps& files, const SeasonFiles& names) {
  must_replay(recover_save(files, names.journal, names.save_targets()));
  SavedSeason saved;
  saved.ratings_file = read_if_there(files, names.ratings);
  saved.ratings = saved.ratings_file.value_or("");
  saved.next_ratings = read_if_there(files, names.next_ratings);
  saved.statistics = read_if_there(files, names.statistics);
  saved.results = read_if_there(files, names.results);
  saved.first_ratings_saved = saved_record_count(saved.ratings) >= 1;
  saved.next_week = next_week_of(saved.ratings, saved.next_ratings);
  return saved;
}

// The next week as the files tell it now: only the ratings files are read.
int saved_next_week(FileOps& files, const SeasonFiles& names) {
  must_replay(recover_save(files, names.journal, names.save_targets()));
  return next_week_of(read_if_there(files, names.ratings).value_or(""),
                      read_if_there(files, names.next_ratings));
}

// Whether `week` is saved now, as far as can be told: a run of it that
// failed had found it saved, by another run that saved it after the check
// before the week and before the run took the lock.
bool saved_since(FileOps& files, const SeasonFiles& names, int week) {
  try {
    DirectoryLock lock;
    return lock.acquire(files, ".").ok() && saved_next_week(files, names) > week;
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
std::optional<TeamTable> first_ratings(const ReplayOptions& o, FileOps& files,
                                       const SavedSeason& saved, const SeasonFiles& names,
                                       bool week_one_runs) {
  const bool given = o.first_rating || !o.first_ratings_file.empty();
  if (saved.first_ratings_saved || !week_one_runs) {
    if (given) {
      throw ReplayError{saved.first_ratings_saved
                            ? names.ratings + " holds the season's first ratings already; "
                                              "leave out --first-rating and --first-ratings"
                            : "week 1 is not run, so it needs no first ratings"};
    }
    return std::nullopt;
  }
  if (!given) {
    throw ReplayError{"week 1 needs the season's first ratings: give --first-rating R (every "
                      "team R) or --first-ratings FILE (rows of team,rating)"};
  }
  TeamTable rating{};
  if (o.first_rating) {
    rating.fill(*o.first_rating);
    rating[0] = 0;
  } else {
    must_replay(read_first_ratings(
        read_input(files, o.first_ratings_file, o.first_ratings_path), o.first_ratings_file,
        rating));
  }
  return rating;
}

// A week of the file that is saved already must hold the scores it was saved
// with: a changed one would be ignored without a word.
void check_saved_weeks(const SeasonPlan& plan, const SavedSeason& saved) {
  if (!saved.results) return;
  std::vector<ResultRow> rows;
  SeasonPlan kept;
  if (!read_results(*saved.results, "", rows).ok() ||
      !plan_season(rows, "", built_in_schedule(), kept).ok()) {
    return;  // the weekly run itself says what is wrong with it
  }
  for (int week = 1; week <= saved.saved_through() && week <= kWeeks; ++week) {
    for (int i = 0; i < kGamesPerWeek; ++i) {
      const PlannedGame& given = plan.weeks[week][i];
      const PlannedGame& was = kept.weeks[week][i];
      if (given.line == 0 || was.line == 0) continue;
      if (given.game.home_points != was.game.home_points ||
          given.game.away_points != was.game.away_points) {
        throw ReplayError{plan.file + ":" + std::to_string(given.line) + ": week " +
                          std::to_string(week) + " is saved already, with other scores for " +
                          game_name(given.game.home, given.game.away) +
                          "; to change a saved week, edit its scores and run "
                          "football-replay --rebuild"};
      }
    }
  }
}

// The weeks to run: the first one not saved through --through, or through
// the last whose games are all in the file.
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
    if (first <= kWeeks) {
      for (int week = first; week <= kWeeks; ++week) {
        if (plan.games_in(week) > 0) throw ReplayError{plan.missing_game(first)};
      }
    }
    throw ReplayError{"every week of " + plan.file +
                      " is saved already (the season is saved through week " +
                      std::to_string(saved.saved_through()) +
                      "); to change a saved week, edit its scores and run "
                      "football-replay --rebuild"};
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
  const int status = run_to_end(console, files, &report);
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
                      status == kExitFatal ? kReplayFailed : status};
  }
  if (!report.saved || report.week != typed.week || device.replies_left() != 0) {
    throw ReplayError{week + ": the weekly run did not go as its scores were typed"};
  }
  return week + ": " + std::to_string(report.winners_called) + " of " +
         std::to_string(kGamesPerWeek) + " winners called";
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
int replay(const ReplayOptions& o, ReplayIo& io) {
  const SeasonFiles names = season_files();
  const SeasonPlan plan = read_plan(io.files, o.results, o.results_path);
  SavedSeason saved;
  {
    DirectoryLock lock;  // while the season is read; each week takes it again
    must_replay(lock.acquire(io.files, "."));
    saved = read_saved_season(io.files, names);
  }
  check_saved_weeks(plan, saved);
  const auto [first, last] = weeks_to_replay(o, plan, saved);
  const std::optional<TeamTable> typed_first =
      first_ratings(o, io.files, saved, names, first == 1);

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
      must_replay(lock.acquire(io.files, "."));
      const int next = saved_next_week(io.files, names);
      if (next > week) {
        throw ReplayError{saved_by_another};
      }
      if (next != week) {
        throw ReplayError{"week " + std::to_string(week) +
                          ": the season was changed by another run; not saved"};
      }
    }
    WeekToType typed{week, &plan.weeks[week], week == 1 ? typed_first : std::nullopt,
                     o.copy_names};
    std::string line;
    try {
      line = run_week_as_typed(typed, io.files, io);
    } catch (const ReplayError&) {
      if (pending_signal() == 0 && saved_since(io.files, names, week)) {
        throw ReplayError{saved_by_another};
      }
      throw;
    }
    progress.clear();
    tell(io, line + ", saved\n", "week " + std::to_string(week) + " was saved");
  }
  return kExitNormal;
}

// A file's new bytes and, when it had others, its old ones kept beside it.
void add_rebuilt(std::vector<FileChange>& changes, std::vector<std::string>& kept,
                 const std::string& name, const std::optional<std::string>& old_bytes,
                 const std::optional<std::string>& new_bytes) {
  if (!new_bytes || new_bytes == old_bytes) return;
  if (old_bytes) {
    changes.push_back({backup_file_name(name), *old_bytes});
    kept.push_back(backup_file_name(name));
  }
  changes.push_back({name, *new_bytes});
}

constexpr const char* kNotChanged = "the season's files were not changed";

// The whole season again from its first ratings, in memory; the files on
// disk are replaced only once every week has run, the old ones kept.
int rebuild(const ReplayOptions& o, ReplayIo& io) {
  const SeasonFiles names = season_files();
  const std::string source = o.results.empty() ? names.results : o.results;
  const std::string source_path = o.results.empty() ? names.results : o.results_path;
  DirectoryLock lock;  // held to the end: nothing may change the season meanwhile
  must_replay(lock.acquire(io.files, "."));
  const SeasonPlan plan = read_plan(io.files, source, source_path);
  const SavedSeason saved = read_saved_season(io.files, names);
  const int last = o.through != 0 ? o.through : plan.last_complete_week();
  if (last == 0) throw ReplayError{plan.missing_game(1)};
  if (last < saved.saved_through()) {
    throw ReplayError{source + " has the games through week " + std::to_string(last) +
                      ", but the season is saved through week " +
                      std::to_string(saved.saved_through()) + "; a rebuild would lose week" +
                      (last + 1 == saved.saved_through() ? " " : "s " + std::to_string(last + 1) +
                                                                     " to ") +
                      std::to_string(saved.saved_through())};
  }
  for (int week = 1; week <= last; ++week) {
    if (!plan.complete(week)) throw ReplayError{plan.missing_game(week)};
  }
  const std::optional<TeamTable> typed_first = first_ratings(o, io.files, saved, names, true);

  // The season aside: its first ratings and the next season's file as they
  // are, nothing else.
  MemoryFileSystem aside;
  if (saved.first_ratings_saved) {
    TeamTable rating{};
    decode_ratings_record(saved.ratings, 1, rating);
    std::string record_one;
    must_replay(encode_ratings_record(record_one, 1, rating));
    aside.put(names.ratings, record_one);
  }
  if (saved.next_ratings) aside.put(names.next_ratings, *saved.next_ratings);

  std::vector<std::string> lines;
  {
    Progress progress(io);
    for (int week = 1; week <= last; ++week) {
      progress.show(week, 1, last);
      WeekToType typed{week, &plan.weeks[week], week == 1 ? typed_first : std::nullopt,
                       o.copy_names};
      const std::string line = run_week_as_typed(typed, aside, io);
      progress.clear();
      tell(io, line + "\n", kNotChanged);
    }
  }

  std::vector<FileChange> changes;
  std::vector<std::string> kept;
  add_rebuilt(changes, kept, names.ratings, saved.ratings_file, aside.contents(names.ratings));
  add_rebuilt(changes, kept, names.statistics, saved.statistics,
              aside.contents(names.statistics));
  add_rebuilt(changes, kept, names.next_ratings, saved.next_ratings,
              aside.contents(names.next_ratings));
  add_rebuilt(changes, kept, names.results, saved.results, aside.contents(names.results));
  if (changes.empty()) {
    tell(io,
         "rebuilt weeks 1 to " + std::to_string(last) + ": the season's files were already so\n",
         kNotChanged);
    return kExitNormal;
  }
  for (const FileChange& change : changes) must_replay(check_savable(io.files, change.path));
  end_run_if_signalled();
  {
    const HeldSignals held;
    must_replay(save_files(io.files, names.journal, changes));
  }
  std::string summary = "rebuilt weeks 1 to " + std::to_string(last) + ", saved";
  for (std::size_t i = 0; i < kept.size(); ++i) {
    summary += (i == 0 ? "; the previous files are kept as " : ", ") + kept[i];
  }
  tell(io, summary + "\n", "the rebuilt season was saved");
  return kExitNormal;
}

}  // namespace

int run_replay(const ReplayOptions& o, ReplayIo& io) {
  try {
    return o.rebuild ? rebuild(o, io) : replay(o, io);
  } catch (const ReplayError& error) {
    io.err << "football-replay: " << error.message << "\n" << std::flush;
    return error.status;
  } catch (const RunEnd& end) {
    io.err << "football-replay: stopped by a signal\n" << std::flush;
    return end.status;
  }
}

}  // namespace football

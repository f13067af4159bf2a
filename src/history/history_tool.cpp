#include "history/history_tool.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <new>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "command_line/last_resort.h"
#include "command_line/shared_options.h"
#include "history/csv.h"
#include "history/options.h"
#include "history/ratings_chart.h"
#include "history/ratings_table.h"
#include "history/season_history.h"
#include "league/league.h"
#include "league/parameters.h"
#include "storage/atomic_file.h"
#include "storage/file_ops.h"
#include "storage/files_in_directory.h"
#include "storage/league_files.h"
#include "storage/output_file.h"
#include "storage/season_file_guard.h"
#include "storage/season_save.h"

namespace football {

namespace {

constexpr const char* kName = "football-history";

const char kUsage[] =
    "usage: football-history [--dir DIR] [--season YEAR] [--year YYYY]\n"
    "                        [--ratings-csv FILE] [--stats-csv FILE] [--svg FILE]\n"
    "                        | --help | --version\n";

const char kHelp[] =
    "\n"
    "Shows the season kept by football: the ratings of every saved week and the\n"
    "cumulative statistics, read from FOOT<year>.DAT and CMLT<year>.DAT. The\n"
    "files are only read, never changed or created.\n"
    "\n"
    "Options:\n"
    "  --dir DIR           the directory of the season's files (default: .)\n"
    "  --season YEAR       the season (default: 1985); any but 1985 needs its\n"
    "                      TEAMyyyy.CSV and SCHDyyyy.CSV in DIR\n"
    "  --year YYYY         read the files of YYYY through the season's teams\n"
    "                      (default: the season's year)\n"
    "  --ratings-csv FILE  ratings as CSV: week,team_index,team_name,rating\n"
    "  --stats-csv FILE    the 18 cumulative statistics of every team as CSV\n"
    "  --svg FILE          a chart of the ratings by week, a panel per division\n"
    "  --help              show this text\n"
    "  --version           show the version\n"
    "\n"
    "FILE \"-\" is standard output. With none of the three outputs, a table of\n"
    "the ratings by week goes to standard output. Week n holds the ratings going\n"
    "into week n; weeks after the last one saved are not shown. A finished season\n"
    "(every week of its schedule saved, and record 1 of the next year's file)\n"
    "adds its Final ratings, those after its last week (week \"final\" in the\n"
    "CSV). The teams are the season's, in its order. The chart has a panel per\n"
    "division, or per conference where teams have no division, or one panel of\n"
    "all teams. CSV rows end in CR LF (RFC 4180).\n"
    "\n"
    "Exit status: 0 done, 1 a file missing, malformed or not writable, 2 bad\n"
    "command line.\n"
    "\n"
    "See also: football(6), football-replay(6), football-backtest(6).\n";

void complain(const std::string& message) {
  const std::string line = std::string(kName) + ": " + message + "\n";
  std::fputs(line.c_str(), stderr);
}

int print(std::string_view text) {
  if (std::fwrite(text.data(), 1, text.size(), stdout) != text.size() || std::fflush(stdout) != 0) {
    complain(std::string("cannot write standard output: ") + std::strerror(errno));
    return kHistoryFailed;
  }
  return kHistoryOk;
}

int emit(const std::string& path, std::string_view contents) {
  if (path == "-") return print(contents);
  if (const std::string error = write_output_file(path, contents); !error.empty()) {
    complain(error);
    return kHistoryFailed;
  }
  return kHistoryOk;
}

// "weeks 1-15 saved"; the chart has a true en dash, the table stays ASCII.
std::string weeks_text(std::size_t weeks, std::string_view dash) {
  if (weeks == 0) return "no week saved";
  if (weeks == 1) return "week 1 saved";
  return "weeks 1" + std::string(dash) + std::to_string(weeks) + " saved";
}

int history(const std::vector<std::string>& args) {
  const ParsedOptions parsed = parse_history_options(args);
  if (!parsed.error.empty()) {
    complain(parsed.error + " (try --help)");
    return kHistoryUsage;
  }
  const HistoryOptions& o = parsed.options;
  if (o.help) return print(std::string(kUsage) + kHelp);
  if (o.version) return print(std::string(kName) + " " FOOTBALL_VERSION "\n");

  if (const std::string refused = directory_refusal(o.dir); !refused.empty()) {
    complain(refused);
    return kHistoryFailed;
  }
  const std::string season_year = std::to_string(o.season);
  const std::string next_year = std::to_string(std::atoi(o.year.c_str()) + 1);
  const std::string ratings_path = in_dir(o.dir, ratings_file_name(o.year));
  const std::string stats_path = in_dir(o.dir, statistics_file_name(o.year));
  // Where the weekly run saves the ratings after the season's last week.
  const std::string next_ratings_path = in_dir(o.dir, ratings_file_name(next_year));
  const bool ratings_wanted = o.table_wanted() || !o.ratings_csv.empty() || !o.svg.empty();
  const bool stats_wanted = !o.stats_csv.empty();

  // The season's files are never written, whatever the command line says.
  const std::pair<const char*, const std::string*> outputs[] = {
      {"--ratings-csv", &o.ratings_csv}, {"--stats-csv", &o.stats_csv}, {"--svg", &o.svg}};
  for (const auto& [option, output] : outputs) {
    if (output->empty() || *output == "-") continue;
    if (const std::string taken = season_file_written_by(system_file_ops(), *output, o.dir);
        !taken.empty()) {
      complain(std::string(option) + " " + *output + " names the season's file " + taken);
      return kHistoryFailed;
    }
  }

  // The season is read as of one save: under the lock the weekly run takes
  // to save, taken shared, so that no run saves meanwhile and other
  // readers may read too. A save of the weekly run that was cut short is
  // finished (or undone) first, as the run's own next start would, so that
  // the files read are whole: that takes the lock exclusively, and keeps
  // it while the files are read. Without a journal nothing is touched. A
  // directory that cannot be opened to be locked leaves the reading of its
  // files to say why.
  std::vector<std::string> targets;
  for (const std::string& name : {ratings_file_name(o.year), statistics_file_name(o.year),
                                  ratings_file_name(next_year), results_file_name(o.year)}) {
    targets.push_back(in_dir(o.dir, name));
    targets.push_back(in_dir(o.dir, backup_file_name(name)));
  }
  const std::string journal = in_dir(o.dir, journal_file_name(o.year));
  struct stat journal_info {};
  const bool journal_there = ::lstat(journal.c_str(), &journal_info) == 0;
  DirectoryLock lock;
  Status locked = lock.acquire(system_file_ops(), o.dir, targets,
                               journal_there ? LockMode::exclusive : LockMode::shared);
  if (!journal_there && in_use_by_another_run(locked)) {
    complain("cannot read the season in " + o.dir + ": " + locked.message());
    return kHistoryFailed;
  }
  if (journal_there) {
    Status recovered =
        locked.ok() ? recover_save(system_file_ops(), journal, targets, &lock) : std::move(locked);
    if (!recovered.ok()) {
      complain("cannot finish the interrupted save in " + o.dir + ": " + recovered.message());
      return kHistoryFailed;
    }
  }

  // The season's teams, in the order its files hold them, are read as a
  // weekly run in DIR reads them; a refusal names the file by its name
  // there, as the run's does.
  FilesInDirectory files_in_dir(o.dir);
  League league;
  if (const Status loaded = load_league(files_in_dir, o.season, league); !loaded.ok()) {
    complain(loaded.message());
    return kHistoryFailed;
  }

  // Both files are read before anything is written, so that a bad file
  // leaves no output half made.
  RatingsHistory ratings;
  if (ratings_wanted) {
    // The season's own file may still hold the first ratings as the season
    // before left them; another year's is read as it stands.
    struct stat results_info {};
    const bool results_absent =
        ::stat(in_dir(o.dir, results_file_name(o.year)).c_str(), &results_info) != 0 &&
        errno == ENOENT;
    const Status loaded =
        o.year == season_year
            ? load_season_ratings(system_file_ops(), ratings_path, league, files_in_dir,
                                  results_absent, ratings)
            : load_ratings_history(system_file_ops(), ratings_path, league, ratings);
    if (!loaded.ok()) {
      complain(loaded.message());
      return kHistoryFailed;
    }
    // The next season's file only adds to a finished season; when it cannot
    // be read the season is shown without its final ratings, with a note.
    if (const std::string note =
            load_final_ratings(system_file_ops(), next_ratings_path, league, ratings);
        !note.empty()) {
      complain(note);
    }
  }
  SeasonStatistics statistics;
  if (stats_wanted) {
    if (const Status loaded = load_statistics(system_file_ops(), stats_path, league, statistics);
        !loaded.ok()) {
      complain(loaded.message());
      return kHistoryFailed;
    }
  }

  const std::string title = "Ratings going into each week, " + o.year + " season";
  const std::size_t weeks = ratings.weeks.size();
  // Where the final ratings come from, said where they are shown; the next
  // season's file is in the same directory.
  const std::string next_name = ratings_file_name(next_year);
  const std::string carried_text = "record 1 as the " + std::to_string(o.season - 1) +
                                   " season left it, carried by the names of the season before";
  if (o.table_wanted()) {
    std::string heading = title + " (" + ratings_path + ": " + weeks_text(weeks, "-") + ")";
    if (ratings.first_week_carried) heading += "\nWeek 1: " + carried_text;
    if (ratings.final_ratings) {
      heading +=
          "\nFinal: the ratings after week " + std::to_string(weeks) + ", record 1 of " + next_name;
    }
    return print(ratings_table(ratings, league, heading));
  }
  int status = kHistoryOk;
  if (!o.ratings_csv.empty()) status = emit(o.ratings_csv, ratings_csv(ratings, league));
  if (status == kHistoryOk && !o.stats_csv.empty()) {
    status = emit(o.stats_csv, statistics_csv(statistics, league));
  }
  if (status == kHistoryOk && !o.svg.empty()) {
    std::string subtitle = ratings_path + ": " + weeks_text(weeks, "\u2013");
    if (ratings.first_week_carried) subtitle += "; week 1: " + carried_text;
    if (ratings.final_ratings) {
      subtitle += "; Final: after week " + std::to_string(weeks) + ", from " + next_name;
    }
    status = emit(o.svg, ratings_chart(ratings, league, title, subtitle));
    // The chart is still of use without them, so this is a note, not a
    // failure; the CSV and the table show them as they are.
    if (const std::size_t left_out = undrawable_ratings(ratings, league);
        status == kHistoryOk && left_out > 0) {
      complain(ratings_path + ": " + undrawable_text(left_out) + " in the chart");
    }
  }
  return status;
}

}  // namespace

int run_history(const std::vector<std::string>& args) {
  return with_last_resort(kName, kHistoryFailed, [&] { return history(args); });
}

}  // namespace football

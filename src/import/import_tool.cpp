/*
 * Turns a command line into the teams, schedule and results files of each season found in one CSV
 * input. Options are parsed, the input is read whole and handed to read_public_results, the
 * directory is locked, each season takes what it can from the season before and is rendered to
 * bytes, and then the changes are saved. Writing waits until all seasons have passed their checks,
 * so the loop that prepares and the loop that saves must stay apart. Refusals after option parsing
 * are thrown as ImportError, which run_import turns into one line on `err` and kImportFailed.
 */
#include "import/import_tool.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <exception>
#include <new>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "command_line/command_line.h"
#include "command_line/last_resort.h"
#include "command_line/shared_options.h"
#include "import/public_results.h"
#include "league/parameters.h"
#include "storage/atomic_file.h"
#include "storage/file_ops.h"
#include "storage/files_in_directory.h"
#include "storage/league_files.h"
#include "storage/results_file.h"
#include "storage/season_save.h"

namespace football {

namespace {

constexpr const char* kName = "football-import";

const char kUsage[] =
    "usage: football-import [--dir DIR] [--season YYYY] [--last-week N] FILE.csv\n"
    "       football-import --help | --version\n";

const char kHelp[] =
    "\n"
    "Makes the files of a season from its results in their public form: for each\n"
    "season of FILE.csv, its teams TEAM<year>.CSV, its schedule SCHD<year>.CSV and\n"
    "its results SCOR<year>.CSV, written in DIR, from which football runs it.\n"
    "\n"
    "FILE.csv is CSV with a header that names its columns (any case): season,\n"
    "week, home_team (or home), away_team (or visiting_team, visitor), home_score,\n"
    "away_score (or visitors_score), and where there: location (or site), whose\n"
    "\"Neutral\" marks a game at a neutral ground, and game_type, of which only\n"
    "REG games are kept. Other columns are left alone.\n"
    "\n"
    "A season's teams are those that play in it, in the order of their names; a\n"
    "team's name of the season before is its own where TEAM<year-1>.CSV in DIR,\n"
    "or the season before in the same file, has it. Nothing is written unless\n"
    "every season reads, nor when one of the files is there with other bytes:\n"
    "remove it to import again.\n"
    "\n"
    "Options:\n"
    "  --dir DIR       the directory of the season's files (default: .)\n"
    "  --season YYYY   import that season of the file alone\n"
    "  --last-week N   leave out the games after week N (a file's playoffs)\n"
    "  --help          show this text\n"
    "  --version       show the version\n"
    "\n"
    "Exit status: 0 done, 1 a file that cannot be read, imported or written, 2\n"
    "bad command line.\n"
    "\n"
    "See also: football(6), football-history(6), football-replay(6).\n";

// A results file of every season there is is a few MiB; anything past this
// is not one.
constexpr long kMostInputBytes = 16L << 20;

struct ImportOptions {
  bool help = false;
  bool version = false;
  std::string dir = ".";
  std::string file;
  ImportRules rules;
};

// A whole number from `low` to `high`, digits alone.
bool read_number(const std::string& text, int low, int high, int& value) {
  // The limit of four characters keeps the sum below at 9999 or less, so it cannot overflow. On a
  // refusal `value` may hold the digits read so far, so callers must not use it then.
  if (text.empty() || text.size() > 4) return false;
  value = 0;
  for (const char c : text) {
    if (c < '0' || c > '9') return false;
    value = value * 10 + (c - '0');
  }
  return value >= low && value <= high;
}

// Tells just two names apart: whatever is not --season is taken as --last-week. An option added to
// takes_value in parse_options needs its own branch here, or its value would end up as the last
// week.
std::string set_option(ImportOptions& o, std::string_view name, const std::string& value) {
  if (name == "--season") {
    if (value.size() != 4 || !read_number(value, 1000, 9999, o.rules.season)) {
      return "--season wants a year of four digits, not '" + value + "'";
    }
  } else if (!read_number(value, 1, kMaxWeeks, o.rules.last_week)) {
    return "--last-week wants a week from 1 to 30";
  }
  return {};
}

// The reason the command line is wrong, or "".
std::string parse_options(const std::vector<std::string>& args, ImportOptions& o) {
  std::vector<std::string> operands;
  const CommandLineRules rules{
      .flags = {{"--help", &o.help}, {"-h", &o.help}, {"--version", &o.version}},
      .shared = {.dir = &o.dir},
      .takes_value =
          [](std::string_view name) { return name == "--season" || name == "--last-week"; },
      .set = [&](std::string_view name,
                 const std::string& value) { return set_option(o, name, value); }};
  if (std::string error = walk_command_line(args, rules, operands); !error.empty()) return error;
  // Tested before the operands are counted, so that --help and --version work without a results
  // file.
  if (o.help || o.version) return {};
  if (operands.empty()) return "the results file is missing";
  if (operands.size() > 1) return "unexpected argument '" + operands[1] + "'";
  o.file = operands[0];
  return {};
}

// A failure that ends the command with its message.
struct ImportError {
  std::string message;
};

// What a storage failure says to a person: the file and the system's words
// where it has them.
std::string said(const Status& status) {
  // The cause is preferred where there is one; otherwise the message stands alone, so the text
  // after a caller's "cannot ..." prefix comes from one or the other.
  return status.cause().empty() ? status.message() : status.cause();
}

// The teams of a teams file, for what they say of the season after.
std::vector<Team> teams_of(std::string_view bytes, const std::string& name) {
  std::vector<Team> teams;
  if (const Status read = read_teams_file(bytes, name, teams); !read.ok()) {
    throw ImportError{read.message()};
  }
  return teams;
}

std::string read_input(FileOps& files, const std::string& path) {
  std::string bytes;
  bool absent = false;
  if (const Status read = read_whole_file(files, path, bytes, absent, kMostInputBytes);
      !read.ok()) {
    throw ImportError{"cannot read " + path + ": " + said(read)};
  }
  // read_whole_file reports a file that is not there through `absent` with an ok status, so
  // absence needs its own test. It is a failure for the input, while read_if_there takes it as an
  // ordinary answer.
  if (absent) throw ImportError{"cannot read " + path + ": no such file"};
  return bytes;
}

// A file of the season's directory, nothing when it is not there.
std::optional<std::string> read_if_there(FileOps& files, const std::string& path) {
  std::string bytes;
  bool absent = false;
  if (const Status read = read_whole_file(files, path, bytes, absent); !read.ok()) {
    throw ImportError{said(read)};
  }
  if (absent) return std::nullopt;
  return bytes;
}

// One season's three files: their paths in the directory and their bytes.
struct SeasonSave {
  // Points into the `seasons` vector of import(), which must not grow or be moved from while the
  // saves are in use.
  const ImportedSeason* season;
  std::string journal;
  std::vector<FileChange> files;  // those not there already with these bytes
  std::vector<std::string> names;
};

// The line printed for a season, such as "2003: 32 teams, 256 games, weeks 1 to 17:" followed by
// the three file names. A season whose games all fall in one week says "week 5" instead of a
// range.
std::string season_line(const ImportedSeason& season, const std::vector<std::string>& names) {
  const League& league = season.league;
  std::string line = std::to_string(league.year) + ": " + std::to_string(league.team_count()) +
                     " teams, " + std::to_string(season.results.size()) +
                     (season.results.size() == 1 ? " game, " : " games, ");
  line += season.first_week == league.weeks ? "week " + std::to_string(league.weeks)
                                            : "weeks " + std::to_string(season.first_week) +
                                                  " to " + std::to_string(league.weeks);
  line += ":";
  for (const std::string& name : names) line += " " + name;
  return line;
}

// Does the whole import and returns the exit status. Usage errors and the help and version texts
// return directly; later failures are thrown as ImportError for run_import to print.
int import(const std::vector<std::string>& args, ImportIo& io) {
  ImportOptions o;
  if (const std::string error = parse_options(args, o); !error.empty()) {
    io.err << kName << ": " << error << " (try --help)\n";
    return kImportUsage;
  }
  if (o.help) {
    // Flushed before the stream is tested, since a write that fails may show only once the buffer
    // is emptied.
    io.out << kUsage << kHelp << std::flush;
    return io.out ? kImportOk : kImportFailed;
  }
  if (o.version) {
    io.out << kName << " " FOOTBALL_VERSION "\n" << std::flush;
    return io.out ? kImportOk : kImportFailed;
  }
  if (const std::string refused = directory_refusal(o.dir); !refused.empty()) {
    throw ImportError{refused};
  }

  std::vector<ImportedSeason> seasons;
  if (const Status read =
          read_public_results(read_input(io.files, o.file), o.file, o.rules, seasons);
      !read.ok()) {
    throw ImportError{read.message()};
  }

  std::vector<SeasonSave> saves;
  std::vector<std::string> targets;
  for (const ImportedSeason& season : seasons) {
    const std::string year = std::to_string(season.league.year);
    SeasonSave save{&season,
                    in_dir(o.dir, journal_file_name(year)),
                    {},
                    {teams_file_name(year), schedule_file_name(year), results_file_name(year)}};
    // Targets gather the paths of all seasons, because the one lock taken below has to cover every
    // file that may be written.
    for (const std::string& name : save.names) targets.push_back(in_dir(o.dir, name));
    saves.push_back(std::move(save));
  }
  // The season's files are written as the weekly run writes them: under the
  // lock of the directory and of those their links lead to, in one save of
  // the three files per season.
  DirectoryLock lock;
  // Taken before the directory's files are read and held until import() returns, so that the
  // comparison with what is there still holds when the files are saved.
  if (const Status locked = lock.acquire(io.files, o.dir, targets); !locked.ok()) {
    throw ImportError{"cannot import into " + o.dir + ": " + said(locked)};
  }

  // Every season's names of the season before, and every file's bytes,
  // before anything is written: a season the weekly run is running is not
  // overwritten, and a file that is already what the import makes is left
  // as it is.
  std::vector<ImportedSeason> carried;  // each season as it is written
  for (std::size_t i = 0; i < saves.size(); ++i) {
    SeasonSave& save = saves[i];
    // A copy, because carrying reorders the teams. The original stays in name order and still
    // serves season_line, which uses just counts, the year and weeks, none of which carrying
    // changes.
    ImportedSeason season = *save.season;
    const int before = season.league.year - 1;
    // The season before is taken from this run when it is there, since its teams file may not be
    // written yet. With 2001 and 2002 in the input, 2002 uses carried[0], while 2001 looks for the
    // teams file of 2000. The carried form is used because it already has its own conferences,
    // divisions and order.
    if (i > 0 && carried[i - 1].league.year == before) {
      carry_from_season_before(season, carried[i - 1].league.teams);
    } else if (before >= 1000) {
      const std::string path = in_dir(o.dir, teams_file_name(std::to_string(before)));
      if (const std::optional<std::string> bytes = read_if_there(io.files, path)) {
        carry_from_season_before(season, teams_of(*bytes, path));
      }
    }
    carried.push_back(season);
    const League& league = season.league;
    const std::string bytes[] = {teams_file_bytes(league), schedule_file_bytes(league),
                                 results_file_bytes(league, season.results)};
    for (std::size_t k = 0; k < save.names.size(); ++k) {
      const std::string path = in_dir(o.dir, save.names[k]);
      const std::optional<std::string> there = read_if_there(io.files, path);
      // A file that already has these bytes is left out of the save, which lets the same import be
      // run again without a refusal.
      if (there && *there == bytes[k]) continue;
      if (there) {
        throw ImportError{path +
                          " exists and differs from the import; remove it first to import again"};
      }
      // Reached just for files that are not there yet. Asking now, for all seasons, brings a
      // refusal out before the first save rather than between two of them.
      if (const Status savable = check_savable(io.files, path); !savable.ok()) {
        throw ImportError{said(savable)};
      }
      save.files.push_back(FileChange{path, bytes[k]});
    }
  }
  // Each season is a save of its own with its own journal. If the second of two fails, the first
  // stays written, and a later run finds its files equal and passes over them.
  for (const SeasonSave& save : saves) {
    // A season with nothing to write skips the save but still gets its line, so the output lists
    // every season imported.
    if (!save.files.empty()) {
      if (const Status saved = save_files(io.files, save.journal, save.files, &lock); !saved.ok()) {
        throw ImportError{"cannot save season " + std::to_string(save.season->league.year) + ": " +
                          said(saved)};
      }
    }
    io.out << season_line(*save.season, save.names) << '\n';
  }
  io.out << std::flush;
  // The files are already saved at this point; a failure here means that the report did not get
  // out, and the exit status says so.
  if (!io.out)
    throw ImportError{std::string("cannot write standard output: ") + std::strerror(errno)};
  return kImportOk;
}

}  // namespace

int run_import(const std::vector<std::string>& args, ImportIo& io) {
  // The inner catch handles ImportError alone. It has no standard base class, so a handler for
  // std::exception would not see it; other exceptions pass on to with_last_resort.
  return with_last_resort(kName, kImportFailed, [&] {
    try {
      return import(args, io);
    } catch (const ImportError& error) {
      io.err << kName << ": " << error.message << '\n';
      return kImportFailed;
    }
  });
}

}  // namespace football

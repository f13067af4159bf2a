/*
 * Carries the command from its arguments to an exit status: it loads a league, results and first
 * ratings, replays the games in memory, and writes a table and the CSV, SVG or HTML asked for.
 * run_backtest_command() parses the arguments and calls backtest(), which handles one season
 * itself or hands a range to backtest_seasons(). Both load first, check the output paths before
 * the model runs, tune after the plain run, then emit the outputs and print the table last. The
 * helpers throw Failure when something is wrong, so neither path has to pass error values back up.
 */
#include "backtest/backtest_tool.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <deque>
#include <exception>
#include <functional>
#include <new>
#include <optional>
#include <string_view>
#include <utility>

#include "backtest/backtest_options.h"
#include "backtest/baselines.h"
#include "backtest/chain_differences.h"
#include "backtest/chain_page.h"
#include "backtest/forecasts.h"
#include "backtest/report_text.h"
#include "backtest/season_chain.h"
#include "backtest/season_page.h"
#include "backtest/tune.h"
#include "backtest/walk_forward.h"
#include "backtest/walk_forward_text.h"
#include "command_line/last_resort.h"
#include "command_line/shared_options.h"
#include "league/league.h"
#include "league/parameters.h"
#include "replay/first_ratings_file.h"
#include "replay/season_results.h"
#include "storage/atomic_file.h"
#include "storage/file_ops.h"
#include "storage/files_in_directory.h"
#include "storage/league_files.h"
#include "storage/output_file.h"
#include "storage/ratings_file.h"
#include "storage/results_file.h"
#include "storage/season_file_guard.h"
#include "storage/season_start.h"
#include "text/fixed_text.h"

namespace football {

namespace {

constexpr const char* kName = "football-backtest";
// A results file a person writes is small; anything past this is not one.
constexpr long kMostInputBytes = 1 << 20;
// The best points of a tuning shown in the table.
constexpr std::size_t kBestShown = kRankedPoints;

// The figures in this text are typed in, not taken from the constants they describe. A change to a
// default, to a grid axis or to kMostGridSeasons (10,000,000) has to be made here too.
const char kHelp[] =
    "usage: football-backtest [--dir DIR] [--season YEAR]\n"
    "         [--first-rating R | --first-ratings FILE | --new-team-rating R]\n"
    "         [--home-advantage X] [--rate Y] [--cap Z] [--through WEEK]\n"
    "         [--elo-k K] [--elo-home H] [--elo-start R]\n"
    "         [--tune [--tune-home-advantage A:B:S] [--tune-rate A:B:S]\n"
    "                 [--tune-cap A:B:S] [--grid-csv FILE] [--threads N]]\n"
    "         [--grid HOME,RATE,CAP]\n"
    "         [--csv FILE] [--svg FILE] [--html FILE] RESULTS.csv\n"
    "       football-backtest [--dir DIR] --seasons FIRST-LAST\n"
    "         (--first-rating R | --first-ratings FILE) [--new-team-rating R]\n"
    "         [--carry F] [--elo-revert R] [--home-advantage X] [--rate Y] [--cap Z]\n"
    "         [--elo-k K] [--elo-home H] [--elo-start R]\n"
    "         [--tune [--tune-by error|brier|winners] [--tune-home-advantage A:B:S]\n"
    "                 [--tune-rate A:B:S] [--tune-cap A:B:S] [--tune-carry A:B:S]\n"
    "                 [--grid-csv FILE] [--threads N]]\n"
    "         [--grid HOME,RATE,CAP[,CARRY]]\n"
    "         [--csv FILE] [--svg FILE] [--html FILE]\n"
    "\n"
    "Runs a season of results through football's rating model in memory and tells\n"
    "how well it predicted: for every week the winners called (as the week's results\n"
    "report counts them), the mean absolute error of the predicted margin, the games\n"
    "whose favourite covered its predicted margin, and the Brier score of the home\n"
    "team's win probability. It writes no data file.\n"
    "\n"
    "The win probability takes the error of a predicted margin as normal, with a\n"
    "standard deviation (error SD) fitted on the games before the week (13.5 points\n"
    "before any).\n"
    "\n"
    "Beside the model, over the same games: always the home team, the team with\n"
    "the better record so far, and an Elo rating; and the calibration of the\n"
    "model's and Elo's win probabilities in bins of 10%. --tune also predicts each\n"
    "week with the point that was best on the weeks before it, as could have been\n"
    "done in real time. With --seasons, --tune runs the chain at every point of the\n"
    "grid and walks forward: the first season is predicted with the built-in\n"
    "values, each later one, out of sample, with the point best on the seasons\n"
    "before it.\n"
    "\n"
    "The results file is as for football-replay (SCOR1985.CSV is one). The first\n"
    "ratings are --first-rating R (every team), --first-ratings FILE (rows of\n"
    "team,rating), or else record 1 of FOOT1985.DAT in DIR.\n"
    "\n"
    "Options:\n"
    "  --dir DIR               where the season's files are read (default: .)\n"
    "  --season YEAR           the season (default: 1985); any other needs its\n"
    "                          TEAMyyyy.CSV and SCHDyyyy.CSV in DIR, and its first\n"
    "                          ratings are record 1 of its FOOTyyyy.DAT\n"
    "  --seasons FIRST-LAST    every season from FIRST to LAST in turn, each from\n"
    "                          its TEAM, SCHD and SCORyyyy.CSV in DIR, each after\n"
    "                          the first from the ratings the one before ended\n"
    "                          with; scored per season and overall (no --season\n"
    "                          or --through with it), beside the model\n"
    "                          calibrated: its margin fitted to a win\n"
    "                          probability on every game before the week\n"
    "  --carry F               --seasons: keep F (0 to 1, default 1) of a carried\n"
    "                          rating's distance from the mean of those carried\n"
    "  --elo-revert R          --seasons: move Elo R (0 to 1, default 1/3) of the\n"
    "                          way to 1505 between seasons\n"
    "  --new-team-rating R     first ratings carried from the season before: a new\n"
    "                          team starts at R, not at the mean of those carried\n"
    "  --home-advantage X      points added to the home team (built in: 1.5)\n"
    "  --rate Y                share of a miss that moves the ratings (0.05)\n"
    "  --cap Z                 real margins count up to Z points (20)\n"
    "  --through WEEK          stop after WEEK (default: the last whole week)\n"
    "  --elo-k K               how far a game moves an Elo rating (default: 20)\n"
    "  --elo-home H            Elo points added to the home team (65)\n"
    "  --elo-start R           every team's Elo rating before week 1 (1500)\n"
    "  --tune                  search home advantage x rate x cap for the lowest\n"
    "                          error and the most winners called; the grid is\n"
    "                          0:6:0.5 x 0.01:0.2:0.01 x 5:40:5 unless --tune-* say\n"
    "  --tune-by WHAT          --seasons --tune: the best point is that of the\n"
    "                          lowest error (the default), the lowest Brier score\n"
    "                          (brier) or the most winners called (winners), over\n"
    "                          every season; ties go to the point nearest the\n"
    "                          built-in values (home advantage 1.5, rate 0.05,\n"
    "                          cap 20, carry 1), the squares of the distances in\n"
    "                          each axis's steps summed, then to the first point\n"
    "                          of the grid; a point whose chain went beyond single\n"
    "                          precision is never chosen\n"
    "  --tune-carry A:B:S      --seasons --tune: the carry's axis (0.1:1:0.1); the\n"
    "                          grid is home advantage x rate x cap x carry, the\n"
    "                          whole chain run at each point\n"
    "  --grid HOME,RATE,CAP[,CARRY]\n"
    "                          the grid's axes in one option, each A:B:S as for\n"
    "                          --tune-* (0:6:0.5,0.01:0.2:0.01,5:40:5 is the\n"
    "                          default), CARRY with --seasons alone (implies\n"
    "                          --tune; not with --tune-*); a grid of more than\n"
    "                          10,000,000 seasons to run (points x seasons) is\n"
    "                          refused\n"
    "  --grid-csv FILE         the whole grid as CSV (implies --tune)\n"
    "  --threads N             seasons of the grid run side by side (default: every\n"
    "                          core; the result is the same)\n"
    "  --csv FILE              one row per game\n"
    "  --svg FILE              the charts\n"
    "  --html FILE             one page with the figures, the charts and the grid\n"
    "  --help, --version\n"
    "\n"
    "The table goes to standard output. FILE \"-\" is standard output instead, for\n"
    "one of the outputs; then the table is not shown.\n"
    "\n"
    "Exit status: 0 done, 1 a bad file, 2 bad command line.\n"
    "\n"
    "See also: football(6), football-history(6), football-replay(6).\n";

// Ends the run with kBacktestFailed: run_backtest_command() catches it and puts the program's name
// in front, so a message must not carry the name itself. A wrong command line does not come this
// way, since its exit status is kBacktestUsage.
struct Failure {
  std::string message;
};

// For files named on the command line. An absent file comes back through `absent` and not as a bad
// Status, so both have to be tested; without the second test a mistyped name would be read as an
// empty file.
std::string read_input(const std::string& path) {
  std::string bytes;
  bool absent = false;
  const Status read = read_whole_file(system_file_ops(), path, bytes, absent, kMostInputBytes);
  if (!read.ok()) throw Failure{"cannot read " + path + ": " + read.message()};
  if (absent) throw Failure{"cannot read " + path + ": no such file"};
  return bytes;
}

// Turns a Status into an exception and adds nothing to its message, so the call that made the
// Status must already have said which file or value was at fault.
void must(const Status& status) {
  if (!status.ok()) throw Failure{status.message()};
}

// An empty string from directory_refusal() means that the directory will do; any other text is the
// whole message.
void refuse_directory(const std::string& dir) {
  if (std::string refused = directory_refusal(dir); !refused.empty()) throw Failure{refused};
}

// The season's first ratings: as given, or record 1 of its ratings file as
// the weekly run would start from it; `source` says which, for the page.
TeamTable first_ratings(const BacktestOptions& o, FileOps& files, const League& league,
                        std::string& source) {
  // Every slot starts at 0. Teams are numbered from 1, so slot 0 and the slots past the league's
  // last team stay 0 when --first-rating fills the table.
  TeamTable rating{};
  if (o.first_rating) {
    for (int k = 1; k <= league.team_count(); ++k) rating[k] = *o.first_rating;
    source = "--first-rating " + points_text(*o.first_rating) + " for every team";
    return rating;
  }
  // The order of these tests is the order of precedence: one rating for all, then a file of
  // ratings, then record 1. The first two return before the season's ratings file is looked at, so
  // they work where there is none.
  if (!o.first_ratings_file.empty()) {
    must(
        read_first_ratings(read_input(o.first_ratings_file), o.first_ratings_file, league, rating));
    source = "--first-ratings " + o.first_ratings_file;
    return rating;
  }
  // backtest() checks the directory only for a season other than the built-in one. The built-in
  // season needs it for the first time here, to find record 1.
  refuse_directory(o.dir);
  const std::string tag = std::to_string(league.year);
  const std::string ratings = in_dir(o.dir, ratings_file_name(tag));
  std::string bytes;
  bool absent = false;
  must(read_whole_file(system_file_ops(), ratings, bytes, absent));
  // Absence is told apart from a failed read because it has a remedy on the command line, which
  // the message names. A file that is there but has no saved record gets the same advice below.
  if (absent) {
    throw Failure{"no first ratings: " + ratings +
                  ": not found; give --first-rating R or --first-ratings FILE"};
  }
  if (saved_record_count(bytes, league.team_count()) < 1) {
    throw Failure{"no first ratings: " + ratings +
                  " holds none; give --first-rating R or --first-ratings FILE"};
  }
  // Record 1 is carried while no save of the season has written a results
  // file beside it.
  struct stat info {};
  // Only ENOENT counts as absent. If stat fails for another reason, such as a lack of permission,
  // the file may exist, so results_absent stays false. errno is read straight after the call,
  // before anything else can change it.
  const bool results_absent =
      files.stat(results_file_name(tag).c_str(), &info) != 0 && errno == ENOENT;
  const bool carried = record_one_is_carried(league, bytes, results_absent);
  // The option sets the rating of a team that has none to carry over. With a record 1 that was not
  // carried it would have nothing to act on, so it is refused here and not silently dropped.
  if (o.new_team_rating && !carried) {
    throw Failure{
        "--new-team-rating is for a season whose first ratings are carried from "
        "the season before, and " +
        ratings + " holds none of those"};
  }
  // Gets the same bytes and the same results_absent as the carried test above, so that the ratings
  // and the words in `source` rest on one reading of the files.
  must(first_ratings_of(files, league, bytes, results_absent, o.new_team_rating, rating));
  source = "record 1 of " + ratings_file_name(tag) + " in " + o.dir;
  if (carried) source += ", carried from the season before";
  if (o.new_team_rating)
    source += ", a team new to the league at " + points_text(*o.new_team_rating);
  return rating;
}

// Starts from the season's own parameters and replaces just those given. The optional is tested,
// not its value, so a given 0 replaces the default too. The grid of --tune does not pass through
// here.
Parameters parameters_of(const BacktestOptions& o) {
  Parameters p = parameters_for(o.season);
  if (o.home_advantage) p.home_advantage = *o.home_advantage;
  if (o.rate) p.adjustment_rate = *o.rate;
  if (o.cap) p.margin_limit = *o.cap;
  return p;
}

// An output may not land on what the backtest reads, nor on a season file;
// standard output is neither.
void check_outputs(const BacktestOptions& o) {
  // The inputs named on the command line. Empty names are left out, so that same_file() is not
  // asked about a file that was not given.
  std::vector<std::string> read;
  if (!o.results.empty()) read.push_back(o.results);
  if (!o.first_ratings_file.empty()) read.push_back(o.first_ratings_file);
  const std::pair<const char*, const std::string*> outputs[] = {
      {"--csv", &o.csv}, {"--grid-csv", &o.grid_csv}, {"--svg", &o.svg}, {"--html", &o.html}};
  for (const auto& [option, output] : outputs) {
    // An output not asked for and one sent to standard output have no path to compare.
    if (output->empty() || *output == "-") continue;
    for (const std::string& input : read) {
      // Asks whether both names lead to the same file and does not compare the strings, as one
      // file can be spelled in several ways, such as a.csv and ./a.csv.
      if (same_file(*output, input)) {
        throw Failure{"will not write over " + input + " (" + *output + ")"};
      }
    }
    // The result is the name of the season's file the output would land on, or empty for none. The
    // option is put in the message because up to four outputs are checked in one run.
    if (const std::string taken = season_file_written_by(system_file_ops(), *output, o.dir);
        !taken.empty()) {
      throw Failure{std::string(option) + " " + *output + " names the season's file " + taken};
    }
  }
}

// The flush is part of the test: stdout is buffered, so a full disk or a closed pipe may show only
// when the buffer is written out. Without it the command could exit with 0 after losing its table.
void print(std::string_view text) {
  if (std::fwrite(text.data(), 1, text.size(), stdout) != text.size() || std::fflush(stdout) != 0) {
    throw Failure{std::string("cannot write standard output: ") + std::strerror(errno)};
  }
}

// An output to its file, or to standard output for "-"; made only when it
// is asked for, since a page or a chart of a large grid takes a while.
void emit(const std::string& path, const std::function<std::string()>& make) {
  if (path.empty()) return;
  // The contents are complete before the file is opened for writing, so an exception while they
  // are made leaves an existing file as it was.
  const std::string contents = make();
  if (path == "-") {
    print(contents);
    return;
  }
  if (const std::string error = write_output_file(path, contents); !error.empty()) {
    throw Failure{error};
  }
}

// Every point's Brier score is needed only for the grid's CSV; the table
// and the page show it for the points they report.
GridBrier grid_brier(const BacktestOptions& o) {
  return o.grid_csv.empty() ? GridBrier::reported_points : GridBrier::every_point;
}

// The grid of --seasons --tune over the chain, from the first ratings and
// a new team's rating of `settings`.
ChainTuning tune_seasons(const BacktestOptions& o, const std::deque<ChainSeason>& seasons,
                         const ChainSettings& settings) {
  // An axis the user did not give keeps the default that ChainGrid sets for the carry; the other
  // three axes come with o.grid, defaults included.
  ChainGrid grid;
  grid.model = o.grid;
  if (o.tune_carry) grid.carry = *o.tune_carry;
  ChainTuning t = tune_chain(seasons, settings, grid, o.tune_by.value_or(TuneBy::error), o.threads,
                             start_thread, grid_brier(o));
  // Fewer threads than wanted is a warning and not a failure: the tuning has already finished on
  // those that started, and the thread count changes the time it takes, not its result. It goes to
  // stderr so that a CSV on standard output stays whole.
  if (t.threads_run < t.threads_wanted) {
    std::fprintf(stderr, "%s: could only start %u of %u threads\n", kName, t.threads_run,
                 t.threads_wanted);
  }
  return t;
}

// Seasons FIRST to LAST in turn, each from its files in the directory.
int backtest_seasons(const BacktestOptions& o) {
  // Every season of a chain is read from the directory, the built-in year included, so the check
  // has no exception here as it has in backtest().
  refuse_directory(o.dir);
  FilesInDirectory files(o.dir);
  std::deque<ChainSeason> seasons;
  const Status loaded = load_chain(files, o.first_season, o.last_season, seasons);
  must(loaded);
  check_outputs(o);
  ChainSettings settings;
  // First ratings are set for the first season's league alone; later seasons start from what the
  // one before left. There is no fall-back to record 1 here: without --first-rating the ratings
  // file is read, so the command line must have given one of the two.
  if (o.first_rating) {
    for (int k = 1; k <= seasons.front().league.team_count(); ++k) {
      settings.first_ratings[static_cast<std::size_t>(k)] = *o.first_rating;
    }
  } else {
    must(read_first_ratings(read_input(o.first_ratings_file), o.first_ratings_file,
                            seasons.front().league, settings.first_ratings));
  }
  // These four are handed on still optional, so the chain can tell a value that was given from one
  // that was not. carry and elo_revert are plain numbers in the settings, so their defaults are
  // overwritten only when the option is there.
  settings.home_advantage = o.home_advantage;
  settings.rate = o.rate;
  settings.cap = o.cap;
  settings.new_team_rating = o.new_team_rating;
  if (o.carry) settings.carry = *o.carry;
  settings.elo = o.elo;
  if (o.elo_revert) settings.elo_revert = *o.elo_revert;
  ChainRun run;
  must(run_chain(seasons, settings, run));

  // Used only for the wording of the title and the page. The run has taken its values from
  // `settings` above, so a new what-if option has to be added in both places, or the report would
  // describe another run.
  Parameters p = kBuiltInParameters;
  if (o.home_advantage) p.home_advantage = *o.home_advantage;
  if (o.rate) p.adjustment_rate = *o.rate;
  if (o.cap) p.margin_limit = *o.cap;
  ChainInputs inputs;
  inputs.seasons = std::to_string(o.first_season) + " to " + std::to_string(o.last_season);
  inputs.directory = o.dir;
  inputs.first_ratings = o.first_rating ? points_text(*o.first_rating) + " for every team"
                                        : "from " + o.first_ratings_file;
  const std::string carried = "ratings carried " + points_text(settings.carry);
  const std::string elo = "Elo from " + points_text(static_cast<float>(o.elo.start)) + ", home " +
                          points_text(static_cast<float>(o.elo.home)) + ", K " +
                          points_text(static_cast<float>(o.elo.k)) + ", moved " +
                          fixed_text(settings.elo_revert, 3) +
                          " of the way to 1505 between seasons";
  inputs.settings = parameters_text(p) + "; " + carried + "; " + elo;
  // Three lines: the seasons and directory, the model's parameters with the carry, then Elo's
  // settings. The page and the chart get the same facts through `inputs`.
  const std::string title = "Backtest of seasons " + inputs.seasons + " in " + o.dir +
                            ", every week of each\n" + parameters_text(p) + "; " + carried + "\n" +
                            elo;
  const ChainDifferences differences = chain_differences(run);
  std::optional<ChainTuning> tuning;
  // The search comes after the plain chain has run without error, so first ratings or values that
  // cannot work are reported before the long part starts. It begins from the same seasons and
  // settings.
  if (o.tune) tuning = tune_seasons(o, seasons, settings);
  emit(o.csv, [&] { return seasons_csv(run); });
  if (tuning) emit(o.grid_csv, [&] { return chain_grid_csv(*tuning); });
  // Null stands for no tuning. The pointer leads into `tuning`, which must therefore outlive both
  // calls below and not be reset between them.
  const ChainTuning* tuned = tuning ? &*tuning : nullptr;
  emit(o.svg, [&] { return seasons_svg(run, differences, inputs, tuned); });
  emit(o.html, [&] { return seasons_html(run, differences, inputs, tuned); });
  std::string table = seasons_table(run, differences, title);
  if (tuning) table += "\n" + chain_tuning_table(*tuning);
  // Printed after the files are written: if one of them fails, Failure is thrown first and no
  // table appears that would look like a finished run.
  if (!o.writes_standard_output()) print(table);
  return 0;
}

// Takes its own copy of the options, because check_backtest_options() gets them by reference and
// settles --through in them once the league is known.
int backtest(BacktestOptions o) {
  if (o.many_seasons()) return backtest_seasons(o);
  // A season other than the built-in one has its league in the directory.
  if (o.season != built_in_league().year) refuse_directory(o.dir);
  FilesInDirectory files(o.dir);
  League league;
  must(load_league(files, o.season, league));
  // A week that the season does not have is a mistake on the command line, though it can be found
  // only after the league is loaded. So it returns kBacktestUsage directly; a Failure would exit
  // with kBacktestFailed.
  if (const std::string wrong = check_backtest_options(o, league); !wrong.empty()) {
    std::fprintf(stderr, "%s: %s (try --help)\n", kName, wrong.c_str());
    return kBacktestUsage;
  }
  check_outputs(o);
  std::vector<ResultRow> rows;
  must(read_results(read_input(o.results), o.results, league, rows));
  SeasonPlan plan;
  must(plan_season(rows, o.results, league, plan));
  // 0 means that --through was not given. If the plan then also answers 0, not even week 1 is
  // whole, and the message names a game missing from it.
  const int last = o.through != 0 ? o.through : plan.last_complete_week();
  if (last == 0) throw Failure{plan.missing_game(1)};
  // Each week's forecast builds on the ratings left by the weeks before, so a gap anywhere up to
  // `last` stops the run. With --through 5 and a game of week 3 missing, the message is about week
  // 3.
  for (int week = 1; week <= last; ++week) {
    if (!plan.complete(week)) throw Failure{plan.missing_game(week)};
  }
  // The third member is left empty and filled by the next statement, which passes it to
  // first_ratings() as `source`.
  SeasonInputs inputs{o.results, o.dir, {}};
  const TeamTable first = first_ratings(o, files, league, inputs.first_ratings);
  Backtest b;
  // False means that a rating or forecast overflowed a float. Nothing is reported from the weeks
  // before it, since the figures would cover fewer weeks than the title claims.
  if (!run_backtest(plan, last, first, parameters_of(o), b)) {
    throw Failure{
        "a value went beyond single precision (Overflow): the weekly run would stop "
        "there"};
  }
  const BaselineRun baselines = run_baselines(b, o.elo);
  std::optional<Tuning> tuning;
  if (o.tune) {
    // The what-if values are not passed: each point of the grid brings its own home advantage,
    // rate and cap. The weeks and first ratings are those of the plain run, so the two can be
    // compared.
    tuning = tune(plan, last, first, o.grid, o.threads, start_thread, grid_brier(o));
    if (tuning->threads_run < tuning->threads_wanted) {
      std::fprintf(stderr, "%s: could only start %u of %u threads\n", kName, tuning->threads_run,
                   tuning->threads_wanted);
    }
  }

  std::string table =
      figures_table(b, "Backtest of " + o.results + ", weeks 1 to " + std::to_string(last));
  table += "\n" + baselines_table(b, baselines);
  if (tuning) table += "\n" + tuning_table(*tuning, kBestShown);
  emit(o.csv, [&] { return games_csv(b, baselines); });
  if (tuning) emit(o.grid_csv, [&] { return grid_csv(*tuning); });
  emit(o.svg, [&] { return backtest_svg(b, baselines); });
  emit(o.html, [&] { return backtest_html(b, baselines, tuning ? &*tuning : nullptr, inputs); });
  // Standard output is the table's unless an output was sent there.
  if (!o.writes_standard_output()) print(table);
  return 0;
}

}  // namespace

// Failure is handled inside the lambda. Any other exception, such as std::bad_alloc, leaves it for
// with_last_resort(), which is given the status to fail with.
int run_backtest_command(const std::vector<std::string>& args) {
  return with_last_resort(kName, kBacktestFailed, [&] {
    try {
      const ParsedBacktestOptions parsed = parse_backtest_options(args);
      // Looked at before anything else in the result, so the options are used only when the whole
      // command line was accepted.
      if (!parsed.error.empty()) {
        std::fprintf(stderr, "%s: %s (try --help)\n", kName, parsed.error.c_str());
        return kBacktestUsage;
      }
      if (parsed.options.help) {
        std::fputs(kHelp, stdout);
        // Help that could not be written out counts as a failure, so a script can trust the exit
        // status.
        return std::fflush(stdout) == 0 ? 0 : kBacktestFailed;
      }
      if (parsed.options.version) {
        // FOOTBALL_VERSION has to be defined as a string literal, because it is joined to its
        // neighbours when compiled.
        std::fputs("football-backtest " FOOTBALL_VERSION "\n", stdout);
        return std::fflush(stdout) == 0 ? 0 : kBacktestFailed;
      }
      return backtest(parsed.options);
    } catch (const Failure& failure) {
      std::fprintf(stderr, "%s: %s\n", kName, failure.message.c_str());
      return kBacktestFailed;
    }
  });
}

}  // namespace football

// The history tool on seasons written by the program's own save code: which
// weeks count as saved, the exports checked against the records, the
// command line and its failures, and the data files left as they were.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <map>
#include <ostream>
#include <sstream>
#include <string>
#include <vector>

#include "console/memory_device.h"
#include "console/run_end.h"
#include "csv_parse.h"
#include "directory_entries.h"
#include "history/history_tool.h"
#include "history/options.h"
#include "history/season_history.h"
#include "league/league.h"
#include "league/teams.h"
#include "memory_run.h"
#include "process_run.h"
#include "season_data.h"
#include "season_script.h"
#include "storage/file_ops.h"
#include "storage/league_files.h"
#include "storage/ratings_file.h"
#include "storage/statistics_file.h"
#include "temp_dir.h"
#include "xml_check.h"

namespace football {
namespace {

namespace fs = std::filesystem;

// The data files are named without a directory, so they are looked up in the current directory.
// The tests that use these names alone count on that being the temporary directory, or on a chdir
// into the season first.
constexpr const char* kRatings = "FOOT1985.DAT";
constexpr const char* kStatistics = "CMLT1985.DAT";

// A rating that differs for every team and record, so that a record read
// from the wrong place shows.
float rating_for(int record, int team) { return static_cast<float>(team) + record / 4.0f; }

// ---------------------------------------------------------------------------
// Which records count as saved, on files written by write_ratings_record.

struct SavedCase {
  const char* what;
  // May have gaps and need not rise; a number left out below the largest one is expected to read
  // back as a week of zeros.
  std::vector<int> records;  // written in this order
  int saved;                 // weeks the history shows
};

// GoogleTest finds this by argument-dependent lookup and prints the case's description as the
// parameter, in place of a dump of the struct's bytes.
void PrintTo(const SavedCase& c, std::ostream* os) { *os << c.what; }

// Each parameter gets its own fixture object and so its own directory, which keeps one case's
// ratings file from adding records to the next.
class HistorySavedWeeks : public ::testing::TestWithParam<SavedCase> {
 protected:
  TempDir dir;
};

TEST_P(HistorySavedWeeks, CountStopsAtTheLastRecordWritten) {
  const SavedCase& c = GetParam();
  write_bytes(kRatings, "");  // the program's read of a new season leaves this
  TeamTable rating{};
  for (int n : c.records) {
    for (int k = 1; k <= kBuiltInTeams; ++k) rating[k] = rating_for(n, k);
    ASSERT_TRUE(write_ratings_record(system_file_ops(), kRatings, n, kBuiltInTeams, rating).ok());
  }
  const std::string bytes = read_bytes(kRatings);
  ASSERT_EQ(saved_record_count(bytes, kBuiltInTeams), c.saved)
      << c.what << ", " << bytes.size() << " bytes";
  const RatingsHistory history = decode_ratings_history(bytes, kBuiltInTeams);
  ASSERT_EQ(history.weeks.size(), static_cast<std::size_t>(c.saved));
  for (int n = 1; n <= c.saved; ++n) {
    const bool written = std::find(c.records.begin(), c.records.end(), n) != c.records.end();
    for (int k = 1; k <= kBuiltInTeams; ++k) {
      EXPECT_EQ(history.weeks[n - 1][k], written ? rating_for(n, k) : 0.0f)
          << c.what << ": record " << n << " team " << k;
    }
  }
}

// A record is 28 ratings of 4 bytes, 112 in all, and the file grows in 128-byte blocks. Seven
// records take 784 bytes, rounded up to 896, which is exactly eight records; so 7 and 8 records
// give the same file size and the content has to decide. The same happens at 15 and 16 records,
// both 1792 bytes.
INSTANTIATE_TEST_SUITE_P(
    Files, HistorySavedWeeks,
    ::testing::Values(
        SavedCase{"an empty file", {}, 0},
        SavedCase{"record 1: its block has room for no second record", {1}, 1},
        SavedCase{
            "records 1-7: the 7th block has room for a zero record 8", {1, 2, 3, 4, 5, 6, 7}, 7},
        SavedCase{"records 1-8 fill the same 7 blocks", {1, 2, 3, 4, 5, 6, 7, 8}, 8},
        SavedCase{"records 1-15: room for a zero record 16",
                  {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15},
                  15},
        SavedCase{"a full season", {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16}, 16},
        SavedCase{"record 2 alone: record 1 reads as a week of zeros", {2}, 2},
        SavedCase{"records written out of order", {3, 1}, 3}));

TEST(HistorySavedWeeksRule, ALastRecordOfAllZeroRatingsCannotBeToldFromPadding) {
  TempDir dir;
  TeamTable rating{};
  for (int k = 1; k <= kBuiltInTeams; ++k) rating[k] = 10;
  ASSERT_TRUE(write_ratings_record(system_file_ops(), kRatings, 1, kBuiltInTeams, rating).ok());
  rating = {};
  ASSERT_TRUE(write_ratings_record(system_file_ops(), kRatings, 2, kBuiltInTeams, rating).ok());
  EXPECT_EQ(saved_record_count(read_bytes(kRatings), kBuiltInTeams), 1);
  // A stored zero with fraction bits set is still a record someone wrote.
  std::string bytes = read_bytes(kRatings);
  bytes[112 + 5] = 1;
  EXPECT_EQ(saved_record_count(bytes, kBuiltInTeams), 2);
}

// ---------------------------------------------------------------------------
// The command line.

struct OptionsCase {
  std::vector<std::string> args;
  std::string error;  // a part of the message; "" when the line is good
  // Called for good lines alone. Lines that must fail leave it null, and calling an empty
  // std::function would throw.
  std::function<bool(const HistoryOptions&)> holds;
};

TEST(HistoryOptions, ParsesValuesInBothFormsAndRefusesWhatItCannotUse) {
  const std::vector<OptionsCase> cases = {
      {{},
       "",
       [](const HistoryOptions& o) {
         return o.dir == "." && o.year == "1985" && o.table_wanted();
       }},
      {{"--dir", "a b", "--year=1986"},
       "",
       [](const HistoryOptions& o) { return o.dir == "a b" && o.year == "1986"; }},
      {{"--svg=c.svg", "--ratings-csv", "-"},
       "",
       [](const HistoryOptions& o) {
         return o.svg == "c.svg" && o.ratings_csv == "-" && !o.table_wanted();
       }},
      {{"--stats-csv", "--dir"},
       "",
       [](const HistoryOptions& o) {
         return o.stats_csv == "--dir" && o.dir == ".";  // a value may look like an option
       }},
      {{"--help", "--bogus"}, "unknown option '--bogus'", nullptr},
      {{"--help"}, "", [](const HistoryOptions& o) { return o.help; }},
      {{"--season", "2014"},
       "",
       [](const HistoryOptions& o) { return o.season == 2014 && o.year == "2014"; }},
      {{"--year", "1986"},  // the files of 1986 through the 1985 league, as before --season
       "",
       [](const HistoryOptions& o) { return o.season == 1985 && o.year == "1986"; }},
      {{"--season=1995", "--year", "1996"},
       "",
       [](const HistoryOptions& o) { return o.season == 1995 && o.year == "1996"; }},
      {{"--season", "85"}, "--season wants a year from 1000 to 9998, not '85'", nullptr},
      {{"--year", "85"}, "four digits", nullptr},
      {{"--year", "19a5"}, "four digits", nullptr},
      {{"--svg"}, "--svg wants a value", nullptr},
      {{"--dir="}, "--dir wants a value", nullptr},
      {{"-x"}, "unknown option '-x'", nullptr},
      {{"season"}, "unexpected argument 'season'", nullptr},
      {{"--", "season"}, "unexpected argument 'season'", nullptr},
      {{"--svg", "-", "--stats-csv", "-"}, "only one output", nullptr},
      {{"--svg", "a", "--ratings-csv", "a"}, "same file", nullptr},
  };
  for (const OptionsCase& c : cases) {
    std::string line;
    for (const auto& a : c.args) line += " " + a;
    const ParsedOptions parsed = parse_history_options(c.args);
    if (c.error.empty()) {
      EXPECT_EQ(parsed.error, "") << line;
      EXPECT_TRUE(c.holds(parsed.options)) << line;
    } else {
      EXPECT_NE(parsed.error.find(c.error), std::string::npos) << line << ": " << parsed.error;
    }
  }
}

// ---------------------------------------------------------------------------
// The built tool on a season of six weeks played through the program.

// Six weekly runs from typed first ratings leave records 1 to 7 (896 bytes,
// seven blocks: room for a zero record 8) and the statistics after week 6.
constexpr int kWeeksPlayed = 6;
// Record 1 holds the typed first ratings and each weekly run adds the record after its own week,
// hence one more record than weeks played.
constexpr int kRecordsSaved = kWeeksPlayed + 1;

class HistoryTool : public ::testing::Test {
 protected:
  void SetUp() override {
    // The season has a directory of its own so that outputs written beside it do not show up in
    // the comparison of its entries.
    fs::create_directory(season);
    fs::current_path(season);
    for (int w = 1; w <= kWeeksPlayed; ++w) {
      // The flag is true for week 1 alone, the run that has no earlier ratings to start from; the
      // later weeks continue from the files left by the one before.
      const MemoryRun week = run_in_memory(week_script(week_options(w, w == 1)));
      // A fatal failure in SetUp makes GoogleTest skip the test body, so no test runs on a
      // half-played season.
      ASSERT_EQ(week.status, kExitNormal) << "week " << w << ": " << week.transcript;
    }
    // Back to the parent, where the tool is run as well, so that a relative name such as
    // "ratings.csv" means the same file to the test and to the tool.
    fs::current_path(dir.path());
    // Seven records are 784 bytes, and seven blocks of 128 make 896.
    ASSERT_EQ(fs::file_size(season / kRatings), 896u);
    snapshot();
    // Kept apart from bytes_before because a test may take a new snapshot after damaging the
    // files, and restore() still needs the contents from before that.
    original = bytes_before;
  }

  // The season as the weekly runs left it.
  void restore() {
    // Brings back files that were removed, cut or overwritten. It does not delete files that were
    // added; the comparison of names has to catch those.
    for (const auto& [name, bytes] : original) write_bytes(season / name, bytes);
  }

  // Makes the present state the one expect_season_unchanged() compares with. A test that changes
  // the files on purpose calls it after the change and before the tool runs.
  void snapshot() {
    names_before = directory_entries(season);
    // Without this a file removed since the last snapshot would keep its old entry and be compared
    // although it is gone.
    bytes_before.clear();
    for (const auto& name : names_before) bytes_before[name] = read_bytes(season / name);
  }

  // The season directory holds what it held, byte for byte.
  void expect_season_unchanged(const std::string& what) {
    // The names show files added or removed, such as a leftover temporary file; the loop below can
    // show changes only in files that were there before.
    EXPECT_EQ(directory_entries(season), names_before) << what;
    for (const auto& [name, bytes] : bytes_before) {
      EXPECT_EQ(read_bytes(season / name), bytes) << what << ": " << name;
    }
  }

  ProcessResult run(const std::vector<std::string>& args) {
    // Runs in the parent of the season directory, so tests name the season as "season" and find
    // their outputs beside it.
    return run_process(history_command(args), "", dir.path());
  }

  // The ratings of record n as the program itself reads them.
  TeamTable program_ratings(int n) {
    fs::current_path(season);
    TeamTable rating{};
    EXPECT_TRUE(read_ratings_record(system_file_ops(), kRatings, n, kBuiltInTeams, rating).ok());
    fs::current_path(dir.path());
    return rating;
  }

  SeasonStatistics program_statistics() {
    fs::current_path(season);
    SeasonStatistics statistics;
    EXPECT_TRUE(
        load_cumulative_statistics(system_file_ops(), kStatistics, kBuiltInTeams, statistics).ok());
    fs::current_path(dir.path());
    return statistics;
  }

  // Must stay above season: members are initialized in the order of their declaration, and season
  // is built from dir.path().
  TempDir dir;
  fs::path season = dir.path() / "season";
  std::vector<std::string> names_before;
  std::map<std::string, std::string> bytes_before;
  std::map<std::string, std::string> original;
};

TEST_F(HistoryTool, ExportsTheSavedWeeksAndStatisticsAndLeavesTheFilesAlone) {
  const ProcessResult r = run({"--dir", "season", "--ratings-csv", "ratings.csv", "--stats-csv",
                               "stats.csv", "--svg", "chart.svg"});
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.out, "");
  EXPECT_EQ(r.err, "");
  expect_season_unchanged("after the export");

  // Ratings: one row per saved week and team, exactly the values the program
  // reads, and nothing for the zero record 8 the last block has room for.
  const auto ratings = parse_csv(read_bytes("ratings.csv"));
  ASSERT_TRUE(ratings.has_value());
  ASSERT_EQ(ratings->size(), 1u + kRecordsSaved * kBuiltInTeams);
  EXPECT_EQ((*ratings)[0], (std::vector<std::string>{"week", "team_index", "team_name", "rating"}));
  std::size_t row = 1;
  for (int w = 1; w <= kRecordsSaved; ++w) {
    const TeamTable expected = program_ratings(w);
    for (int k = 1; k <= kBuiltInTeams; ++k, ++row) {
      const auto& fields = (*ratings)[row];
      ASSERT_EQ(fields.size(), 4u) << "row " << row;
      EXPECT_EQ(fields[0], std::to_string(w));
      EXPECT_EQ(fields[1], std::to_string(k));
      EXPECT_EQ(fields[2], plain_team_name(k));
      EXPECT_EQ(std::strtof(fields[3].c_str(), nullptr), expected[k])
          << "week " << w << " team " << k << ": " << fields[3];
    }
  }
  EXPECT_NE(program_ratings(2)[1], program_ratings(1)[1]);  // the weeks do differ

  // Statistics: one row per team, the 18 numbers of the file.
  const auto stats = parse_csv(read_bytes("stats.csv"));
  ASSERT_TRUE(stats.has_value());
  ASSERT_EQ(stats->size(), 1u + kBuiltInTeams);
  const std::vector<std::string> header = (*stats)[0];
  ASSERT_EQ(header.size(), 20u);
  EXPECT_EQ(header[0], "team_index");
  EXPECT_EQ(header[1], "team_name");
  EXPECT_EQ(header[2], "home_points_scored");
  EXPECT_EQ(header[8], "home_won");
  EXPECT_EQ(header[14], "home_ats_won");
  EXPECT_EQ(header[19], "away_ats_tied");
  const SeasonStatistics tables = program_statistics();
  float games = 0;
  for (int k = 1; k <= kBuiltInTeams; ++k) {
    const auto& fields = (*stats)[k];
    ASSERT_EQ(fields.size(), 20u);
    EXPECT_EQ(fields[0], std::to_string(k));
    EXPECT_EQ(fields[1], plain_team_name(k));
    for (int c = 1; c <= kColumns; ++c) {
      EXPECT_EQ(std::strtof(fields[1 + c].c_str(), nullptr), tables.points_table[k][c]);
      EXPECT_EQ(std::strtof(fields[7 + c].c_str(), nullptr), tables.record_table[k][c]);
      EXPECT_EQ(std::strtof(fields[13 + c].c_str(), nullptr), tables.spread_table[k][c]);
      games += std::strtof(fields[7 + c].c_str(), nullptr);
    }
  }
  EXPECT_EQ(games, static_cast<float>(kWeeksPlayed * kBuiltInTeams));  // every game once per team

  // The chart: well-formed, one line of seven weeks for each team.
  const std::string chart = read_bytes("chart.svg");
  XmlReader reader(chart);
  const auto svg = reader.parse();
  ASSERT_TRUE(svg) << reader.error();
  std::vector<const XmlElement*> lines;
  for (const XmlElement* g : svg->all("g")) {
    if (g->attribute("class") != "team") continue;
    for (const XmlElement* p : g->all("polyline")) lines.push_back(p);
  }
  ASSERT_EQ(lines.size(), static_cast<std::size_t>(kBuiltInTeams));
  for (const XmlElement* p : lines) {
    std::istringstream points(p->attribute("points"));
    std::string point;
    int count = 0;
    while (points >> point) ++count;
    EXPECT_EQ(count, kRecordsSaved);
  }
}

// A save of the weekly run committed but cut short before its rename is
// finished before anything is read, as the run's own next start would; the
// journal is written here as doc/file-formats.md describes it.
TEST_F(HistoryTool, AnInterruptedSaveIsFinishedBeforeTheSeasonIsRead) {
  std::string next = read_bytes(season / kRatings);
  ASSERT_EQ(next.size(), 896u);
  // Offset 784 is where record 8 starts, and 784 + 112 = 896, so the file keeps its length and
  // differs only in that record. The fill is not zero, so the record counts as saved.
  next.replace(7 * 112, 112, 112, '\x41');  // a record 8 in the room the last block has
  write_bytes(season / "FOOT1985.DAT.tmp.save", next);
  std::string journal = "football save\nFOOT1985.DAT.tmp.save\tFOOT1985.DAT\n";
  std::uint32_t hash = 2166136261u;
  // The hash covers the text before the end line. The cast keeps a char from being sign-extended,
  // and the unsigned product wraps modulo 2 to the 32nd, which is defined behaviour.
  for (const char c : journal) hash = (hash ^ static_cast<unsigned char>(c)) * 16777619u;
  char end[32];
  std::snprintf(end, sizeof end, "end 1 %08x\n", static_cast<unsigned>(hash));
  // The season now looks like a save that got as far as its journal: the new contents are in the
  // temporary file and the old ones still under the real name.
  write_bytes(season / "FOOT1985.JNL", journal + end);

  const ProcessResult r = run({"--dir", "season"});
  ASSERT_EQ(r.status, 0) << r.err;
  // Eight weeks in the table show that the save was finished before the ratings were read, not
  // after.
  EXPECT_NE(r.out.find("weeks 1-8 saved"), std::string::npos) << r.out;
  // Here the tool is expected to change the season, so the usual check for unchanged files is
  // replaced by one for the new contents.
  EXPECT_EQ(read_bytes(season / kRatings), next);
  EXPECT_EQ(directory_entries(season), names_before);  // journal and temporary file gone
}

// The history reads the season as of one save: under the lock a weekly run
// saves under, taken shared. A run that holds it, on the season's directory
// or on the directory a data file's link leads to, refuses the history at
// once, as it refuses a second run; another reader does not. (A descriptor
// of this test holds the lock, as the run's would.)
TEST_F(HistoryTool, AReadThatMeetsARunsLockIsRefusedAndAReadersIsShared) {
  fs::create_directory(dir.path() / "store");
  fs::rename(season / kStatistics, dir.path() / "store" / kStatistics);
  fs::create_symlink(fs::path("..") / "store" / kStatistics, season / kStatistics);
  struct Case {
    const char* name;
    fs::path locked;
    int operation;
    bool refused;
  };
  const std::vector<Case> cases = {
      {"a run in the season's directory", season, LOCK_EX, true},
      {"a run where a data file's link leads", dir.path() / "store", LOCK_EX, true},
      {"another reader", season, LOCK_SH, false},
  };
  const ProcessResult unlocked = run({"--dir", "season", "--stats-csv", "-"});
  ASSERT_EQ(unlocked.status, 0) << unlocked.err;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const int fd = ::open(c.locked.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    ASSERT_GE(fd, 0);
    ASSERT_EQ(::flock(fd, c.operation | LOCK_NB), 0);
    const ProcessResult r = run({"--dir", "season", "--stats-csv", "-"});
    ::close(fd);
    if (c.refused) {
      EXPECT_EQ(r.status, 1);
      EXPECT_EQ(r.err,
                "football-history: cannot read the season in season: Files in use by another "
                "run\n");
      EXPECT_EQ(r.out, "");
    } else {
      EXPECT_EQ(r.status, 0) << r.err;
      EXPECT_EQ(r.out, unlocked.out);
    }
  }
}

TEST_F(HistoryTool, WithoutOutputsATableOfTheSavedWeeksGoesToStandardOutput) {
  // In the season's directory, the default.
  const ProcessResult r = run_process(history_command(), "", season);
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.err, "");
  expect_season_unchanged("after the table");
  EXPECT_NE(r.out.find("1985 season (FOOT1985.DAT: weeks 1-7 saved)"), std::string::npos) << r.out;
  EXPECT_NE(r.out.find("Week 7"), std::string::npos);
  EXPECT_EQ(r.out.find("Week 8"), std::string::npos);
  EXPECT_EQ(r.out.find("Final"), std::string::npos);  // a season not finished
  std::istringstream lines(r.out);
  std::string line;
  int team_rows = 0;
  while (std::getline(lines, line)) {
    EXPECT_LE(line.size(), 79u) << line;
    if (line.starts_with("Indianapolis")) {
      EXPECT_NE(line.find("   10.00"), std::string::npos) << line;  // typed first rating
    }
    for (int k = 1; k <= kBuiltInTeams; ++k) {
      if (line.starts_with(std::string(team_names[k]))) ++team_rows;
    }
  }
  EXPECT_EQ(team_rows, kBuiltInTeams);
}

TEST_F(HistoryTool, ADashSendsAnOutputToStandardOutput) {
  const ProcessResult r = run({"--dir", "season/", "--stats-csv", "-"});
  ASSERT_EQ(r.status, 0) << r.err;
  const auto rows = parse_csv(r.out);
  ASSERT_TRUE(rows.has_value()) << r.out;
  EXPECT_EQ(rows->size(), 1u + kBuiltInTeams);
  expect_season_unchanged("after the statistics");
}

TEST_F(HistoryTool, HelpAndVersion) {
  const ProcessResult help = run({"--help"});
  EXPECT_EQ(help.status, 0);
  EXPECT_TRUE(help.out.starts_with("usage: football-history")) << help.out;
  EXPECT_NE(help.out.find("--ratings-csv FILE"), std::string::npos);
  const ProcessResult version = run({"--version"});
  EXPECT_EQ(version.status, 0);
  // The version is joined to its neighbours by the preprocessor, so FOOTBALL_VERSION has to be
  // defined as a string literal.
  EXPECT_EQ(version.out, "football-history " FOOTBALL_VERSION "\n");
}

// One way for the tool to fail: the damage done to the season, the command line, and the status
// and message expected. In these cases status 1 goes with files that cannot be read or written and
// 2 with a bad command line.
struct FailureCase {
  const char* what;
  // Called on a freshly restored season, before the snapshot, so its own changes are not taken for
  // changes made by the tool.
  std::function<void(const fs::path& season)> prepare;
  std::vector<std::string> args;
  int status;
  const char* message;  // a part of the one line on standard error
};

// A regular output is replaced whole, keeping its permissions and leaving no
// temporary file; a symbolic link is written through, so its target changes.
TEST_F(HistoryTool, OutputsReplaceRegularFilesAndWriteThroughLinks) {
  write_bytes("old.csv", "old contents");
  // Narrower than the usual mode of a new file, so a replacement that did not copy the permissions
  // would be likely to show.
  fs::permissions("old.csv", fs::perms::owner_read | fs::perms::owner_write);
  write_bytes("target.csv", "old target");
  fs::create_symlink("target.csv", "link.csv");
  const ProcessResult r =
      run({"--dir", "season", "--ratings-csv", "old.csv", "--stats-csv", "link.csv"});
  ASSERT_EQ(r.status, 0) << r.err;
  // rfind with position 0 can match at the start alone, so this is a test for a prefix; the old
  // contents must be gone from the front.
  EXPECT_EQ(read_bytes("old.csv").rfind("week,team_index,team_name,rating\r\n", 0), 0u);
  EXPECT_EQ(fs::status("old.csv").permissions() & fs::perms::all,
            fs::perms::owner_read | fs::perms::owner_write);
  // Replacing by rename would have put a regular file in the link's place and left target.csv as
  // it was.
  EXPECT_TRUE(fs::is_symlink("link.csv"));
  EXPECT_EQ(read_bytes("target.csv").rfind("team_index,team_name,", 0), 0u);
  // The full list of the directory shows that no temporary file was left beside the outputs.
  EXPECT_EQ(directory_entries(dir.path()),
            (std::vector<std::string>{"link.csv", "old.csv", "season", "target.csv"}));
}

TEST_F(HistoryTool, FailuresGiveOneLineOnStandardErrorAndChangeNoDataFile) {
  const auto nothing = [](const fs::path&) {};
  const std::vector<FailureCase> cases = {
      {"no ratings file",
       [](const fs::path& s) { fs::remove(s / kRatings); },
       {"--dir", "season"},
       1,
       "season/FOOT1985.DAT: no such file"},
      {"no such directory",
       nothing,
       {"--dir", "elsewhere"},
       1,
       "cannot use the directory elsewhere: there is no such directory"},
      {"a file as the directory",
       nothing,
       {"--dir", "season/FOOT1985.DAT"},
       1,
       "cannot use the directory season/FOOT1985.DAT: it is a file, not a directory"},
      {"another season",
       nothing,
       {"--dir", "season", "--year", "1986"},
       1,
       "FOOT1986.DAT: no such file"},
      {"a ratings file cut short",
       [](const fs::path& s) { fs::resize_file(s / kRatings, 300); },
       {"--dir", "season", "--svg", "chart.svg"},
       1,
       "FOOT1985.DAT: 300 bytes, not a whole number of 128-byte blocks"},
      {"no statistics file",
       [](const fs::path& s) { fs::remove(s / kStatistics); },
       {"--dir", "season", "--stats-csv", "stats.csv"},
       1,
       "CMLT1985.DAT: no such file"},
      {"a statistics file cut short",
       [](const fs::path& s) { fs::resize_file(s / kStatistics, 1000); },
       {"--dir", "season", "--stats-csv", "stats.csv"},
       1,
       "1000 bytes, not a whole number"},
      {"a statistics file with too few numbers",
       [](const fs::path& s) { write_bytes(s / kStatistics, std::string(128, '\x1a')); },
       {"--dir", "season", "--stats-csv", "-"},
       1,
       "CMLT1985.DAT: not a statistics file (Input past end)"},
      {"a statistics file with a word",
       [](const fs::path& s) {
         std::string bytes = read_bytes(s / kStatistics);
         bytes.replace(0, 3, " x ");
         write_bytes(s / kStatistics, bytes);
       },
       {"--dir", "season", "--stats-csv", "-"},
       1,
       "(Bad number in CMLT1985.DAT)"},
      {"an output in a missing directory",
       nothing,
       {"--dir", "season", "--ratings-csv", "missing/ratings.csv"},
       1,
       "cannot write missing/ratings.csv: No such file or directory"},
      {"an output that is a directory",
       nothing,
       {"--dir", "season", "--svg", "season"},
       1,
       "cannot write season: Is a directory"},
      {"an output over the ratings file",
       nothing,
       {"--dir", "season", "--ratings-csv", "season/FOOT1985.DAT"},
       1,
       "--ratings-csv season/FOOT1985.DAT names the season's file FOOT1985.DAT"},
      {"an output over the statistics file",
       nothing,
       {"--dir", "season", "--svg", "./season/CMLT1985.DAT"},
       1,
       "--svg ./season/CMLT1985.DAT names the season's file CMLT1985.DAT"},
      {"an output named as the next season's ratings file, not there yet",
       nothing,
       {"--dir", "season", "--svg", "season/FOOT1986.DAT"},
       1,
       "--svg season/FOOT1986.DAT names the season's file FOOT1986.DAT"},
      {"an unknown option",
       nothing,
       {"--dir", "season", "--chart", "x"},
       2,
       "unknown option '--chart'"},
      {"a bad year", nothing, {"--year", "85"}, 2, "four digits"},
      {"an option without its value",
       nothing,
       {"--dir", "season", "--svg"},
       2,
       "--svg wants a value"},
  };
  for (const FailureCase& c : cases) {
    restore();
    c.prepare(season);
    snapshot();
    const ProcessResult r = run(c.args);
    EXPECT_EQ(r.status, c.status) << c.what;
    EXPECT_EQ(r.out, "") << c.what;
    EXPECT_TRUE(r.err.starts_with("football-history: ")) << c.what << ": " << r.err;
    EXPECT_NE(r.err.find(c.message), std::string::npos) << c.what << ": " << r.err;
    ASSERT_FALSE(r.err.empty());
    EXPECT_EQ(r.err.find('\n'), r.err.size() - 1) << c.what << ": " << r.err;
    expect_season_unchanged(c.what);  // nothing created, nothing changed
  }
  EXPECT_FALSE(fs::exists("chart.svg"));  // a bad file leaves no output behind
  EXPECT_FALSE(fs::exists("stats.csv"));
}

// ---------------------------------------------------------------------------
// The built tool on a whole season played through the program: week 16's
// run saves the ratings after it as record 1 of FOOT1986.DAT, and they are
// the season's final ratings.

struct FinalFileCase {
  const char* what;
  std::function<void(const fs::path& season)> prepare;
  // Drives the checks of all three outputs: the table's last column, the CSV's extra rows and the
  // chart's extra point appear together or not at all.
  bool final_shown;
  // Compared as a whole, unlike the messages of FailureCase. A bad file for the next season gives
  // a warning while the exit status stays 0.
  std::string err;  // all of standard error
};

TEST(HistoryToolFinished, AFinishedSeasonShowsItsFinalRatingsUnlessTheNextFileIsBad) {
  TempDir dir;
  const fs::path season = dir.path() / "season";
  fs::create_directory(season);
  fs::current_path(season);
  for (int w = 1; w <= kBuiltInWeeks; ++w) {
    const MemoryRun week = run_in_memory(week_script(week_options(w, w == 1)));
    ASSERT_EQ(week.status, kExitNormal) << "week " << w << ": " << week.transcript;
  }
  TeamTable final_ratings{};
  ASSERT_TRUE(
      read_ratings_record(system_file_ops(), "FOOT1986.DAT", 1, kBuiltInTeams, final_ratings).ok());
  TeamTable week_16{};
  ASSERT_TRUE(read_ratings_record(system_file_ops(), kRatings, 16, kBuiltInTeams, week_16).ok());
  ASSERT_NE(final_ratings[1], week_16[1]);  // week 16's games moved them
  fs::current_path(dir.path());
  const std::string good_next = read_bytes(season / "FOOT1986.DAT");

  const std::vector<FinalFileCase> cases = {
      {"the next season's file as week 16 left it", [](const fs::path&) {}, true, ""},
      {"no next season's file", [](const fs::path& s) { fs::remove(s / "FOOT1986.DAT"); }, false,
       ""},
      {"a next season's file cut short",
       [](const fs::path& s) { fs::resize_file(s / "FOOT1986.DAT", 100); }, false,
       "football-history: season/FOOT1986.DAT: 100 bytes, not a whole number of 128-byte "
       "blocks; the final ratings are not shown\n"},
  };
  for (const FinalFileCase& c : cases) {
    write_bytes(season / "FOOT1986.DAT", good_next);
    c.prepare(season);
    const std::vector<std::string> names = directory_entries(season);
    std::map<std::string, std::string> bytes;
    for (const auto& name : names) bytes[name] = read_bytes(season / name);

    // The table: a column "Final" after week 16, in a table of its own.
    const ProcessResult table = run_process(history_command({"--dir", "season"}), "", dir.path());
    ASSERT_EQ(table.status, 0) << c.what << ": " << table.err;
    EXPECT_EQ(table.err, c.err) << c.what;
    EXPECT_NE(table.out.find("weeks 1-16 saved"), std::string::npos) << c.what;
    EXPECT_NE(table.out.find("Week 16"), std::string::npos) << c.what;
    const std::string final_heading = "\nTeam              Final\n";
    const std::size_t heading = table.out.find(final_heading);
    EXPECT_EQ(heading != std::string::npos, c.final_shown) << c.what << "\n" << table.out;
    EXPECT_EQ(table.out.find("Final: the ratings after week 16, record 1 of FOOT1986.DAT\n") !=
                  std::string::npos,
              c.final_shown)
        << c.what;
    if (c.final_shown && heading != std::string::npos) {
      std::istringstream rows(table.out.substr(heading + final_heading.size()));
      for (int k = 1; k <= kBuiltInTeams; ++k) {
        std::string row;
        ASSERT_TRUE(std::getline(rows, row)) << k;
        char expected[64];
        std::snprintf(expected, sizeof expected, "%-15s %7.2f",
                      std::string(plain_team_name(k)).c_str(),
                      static_cast<double>(final_ratings[k]));
        EXPECT_EQ(row, expected);
      }
    }

    // The CSV: 28 rows of week "final" after week 16, exactly the ratings
    // the next season starts from.
    const ProcessResult csv =
        run_process(history_command({"--dir", "season", "--ratings-csv", "-"}), "", dir.path());
    ASSERT_EQ(csv.status, 0) << c.what << ": " << csv.err;
    EXPECT_EQ(csv.err, c.err) << c.what;
    const auto rows = parse_csv(csv.out);
    ASSERT_TRUE(rows.has_value()) << c.what;
    ASSERT_EQ(rows->size(), 1u + (c.final_shown ? 17u : 16u) * kBuiltInTeams) << c.what;
    EXPECT_EQ((*rows)[16 * kBuiltInTeams][0], "16");
    if (c.final_shown) {
      for (int k = 1; k <= kBuiltInTeams; ++k) {
        const auto& fields = (*rows)[16 * kBuiltInTeams + static_cast<std::size_t>(k)];
        EXPECT_EQ(fields[0], "final");
        EXPECT_EQ(fields[1], std::to_string(k));
        EXPECT_EQ(std::strtof(fields[3].c_str(), nullptr), final_ratings[k]) << fields[3];
      }
    }

    // The chart: each line has a last point for the final ratings.
    const ProcessResult chart =
        run_process(history_command({"--dir", "season", "--svg", "-"}), "", dir.path());
    ASSERT_EQ(chart.status, 0) << c.what << ": " << chart.err;
    EXPECT_EQ(chart.err, c.err) << c.what;
    XmlReader reader(chart.out);
    const auto svg = reader.parse();
    ASSERT_TRUE(svg) << reader.error();
    for (const XmlElement* p : svg->all("polyline")) {
      std::istringstream points(p->attribute("points"));
      std::string point;
      int count = 0;
      while (points >> point) ++count;
      EXPECT_EQ(count, c.final_shown ? 17 : 16) << c.what;
    }
    EXPECT_EQ(chart.out.find(">Final<") != std::string::npos, c.final_shown) << c.what;

    EXPECT_EQ(directory_entries(season), names) << c.what;
    for (const auto& [name, before] : bytes) {
      EXPECT_EQ(read_bytes(season / name), before) << c.what << ": " << name;
    }
  }
}

// ---------------------------------------------------------------------------
// The built tool on files at the edges of what it reads.

// A ratings file of `records` records, each rating different, in whole
// blocks.
std::string ratings_file_of(int records) {
  std::string bytes;
  for (int n = 1; n <= records; ++n) {
    for (int k = 1; k <= kBuiltInTeams; ++k) {
      const auto stored = to_stored_single(rating_for(n, k));
      bytes.append(stored->begin(), stored->end());
    }
  }
  bytes.resize((bytes.size() + kBlockBytes - 1) / kBlockBytes * kBlockBytes, '\0');
  return bytes;
}

// Far more records than a season has, up to the most a file within the
// bound holds (9,362), still give the table, the CSV and the chart.
TEST(HistoryToolLimits, EveryRecordCountWithinTheBoundGivesTableCsvAndChart) {
  for (int records : {1000, static_cast<int>(kMaxDataFileBytes / record_bytes(kBuiltInTeams))}) {
    TempDir dir;
    write_bytes(kRatings, ratings_file_of(records));
    ASSERT_LE(fs::file_size(kRatings), kMaxDataFileBytes);
    const std::string last = "Week " + std::to_string(records);

    const ProcessResult table = run_process(history_command(), "", dir.path());
    ASSERT_EQ(table.status, 0) << records << ": " << table.err;
    EXPECT_EQ(table.err, "");
    EXPECT_NE(table.out.find("weeks 1-" + std::to_string(records) + " saved"), std::string::npos);
    EXPECT_NE(table.out.find(last + "\n"), std::string::npos) << records;
    std::istringstream lines(table.out);
    std::string line;
    while (std::getline(lines, line)) ASSERT_LE(line.size(), 79u) << line;

    const ProcessResult csv = run_process(history_command({"--ratings-csv", "-"}), "", dir.path());
    ASSERT_EQ(csv.status, 0) << records << ": " << csv.err;
    const auto rows = parse_csv(csv.out);
    ASSERT_TRUE(rows.has_value());
    ASSERT_EQ(rows->size(), 1u + static_cast<std::size_t>(records) * kBuiltInTeams);
    EXPECT_EQ(rows->back()[0], std::to_string(records));
    EXPECT_EQ(std::strtof(rows->back()[3].c_str(), nullptr), rating_for(records, kBuiltInTeams));

    const ProcessResult chart = run_process(history_command({"--svg", "-"}), "", dir.path());
    ASSERT_EQ(chart.status, 0) << records << ": " << chart.err;
    XmlReader reader(chart.out);
    const auto svg = reader.parse();
    ASSERT_TRUE(svg) << reader.error();
    std::size_t lines_drawn = 0;
    for (const XmlElement* p : svg->all("polyline")) {
      std::istringstream points(p->attribute("points"));
      std::string point;
      int count = 0;
      while (points >> point) ++count;
      EXPECT_EQ(count, records);
      ++lines_drawn;
    }
    EXPECT_EQ(lines_drawn, static_cast<std::size_t>(kBuiltInTeams));
  }
}

// A data file the tool must refuse. There is no status field, since each of these cases ends with
// status 1.
struct LimitCase {
  const char* what;
  // Makes the file in a new temporary directory. An ASSERT in such a function returns from that
  // function alone, so the loop would still go on to run the tool.
  std::function<void()> prepare;  // in the current directory
  std::vector<std::string> args;
  const char* message;  // a part of the one line on standard error
};

// A data file that is not a regular file, or is longer than the bound, is
// refused from its stat, before it is opened: /dev/zero would never end and
// a pipe would wait for a writer. Nothing is written.
TEST(HistoryToolLimits, AFileThatIsNotRegularOrPastTheBoundIsRefusedBeforeItIsRead) {
  // The statistics cases have no ratings file at all and still expect a message about the
  // statistics, so exporting those alone must not ask for the ratings.
  const std::vector<LimitCase> cases = {
      {"ratings from /dev/zero",
       [] { fs::create_symlink("/dev/zero", kRatings); },
       {"--svg", "chart.svg"},
       "FOOT1985.DAT: not a regular file (a character device)"},
      {"ratings from a pipe",
       [] { ASSERT_EQ(::mkfifo(kRatings, 0600), 0); },
       {"--ratings-csv", "ratings.csv"},
       "FOOT1985.DAT: not a regular file (a pipe)"},
      {"ratings that are a directory",
       [] { fs::create_directory(kRatings); },
       {},
       "FOOT1985.DAT: not a regular file (a directory)"},
      {"ratings a block past the bound",
       [] {
         write_bytes(kRatings, ratings_file_of(2));
         // Adds zeros up to 1048576 + 128 = 1048704 bytes. That is a whole number of blocks, so
         // the length limit is what refuses the file and not the check for whole blocks.
         fs::resize_file(kRatings, kMaxDataFileBytes + kBlockBytes);
       },
       {"--svg", "chart.svg"},
       "FOOT1985.DAT: 1048704 bytes, more than the 1 MiB limit of a data file"},
      {"statistics from /dev/zero",
       [] { fs::create_symlink("/dev/zero", kStatistics); },
       {"--stats-csv", "stats.csv"},
       "CMLT1985.DAT: not a regular file (a character device)"},
      {"statistics far past the bound",
       [] {
         // resize_file needs a file that exists, so an empty one is made first.
         write_bytes(kStatistics, "");
         fs::resize_file(kStatistics, std::uintmax_t{64} << 20);  // sparse: 64 MiB of zeros
       },
       {"--stats-csv", "-"},
       "CMLT1985.DAT: 67108864 bytes, more than the 1 MiB limit"},
  };
  for (const LimitCase& c : cases) {
    // A new directory for each case takes the place of restoring files, and removes the links and
    // pipes with it.
    TempDir dir;
    c.prepare();
    // Names alone are compared here. Reading the contents, as the season tests do, would hang on
    // the pipe and never finish on /dev/zero.
    const std::vector<std::string> before = directory_entries(dir.path());
    const ProcessResult r = run_process(history_command(c.args), "", dir.path());
    EXPECT_EQ(r.status, 1) << c.what;
    EXPECT_EQ(r.out, "") << c.what;
    EXPECT_TRUE(r.err.starts_with("football-history: ")) << c.what << ": " << r.err;
    EXPECT_NE(r.err.find(c.message), std::string::npos) << c.what << ": " << r.err;
    ASSERT_FALSE(r.err.empty()) << c.what;
    EXPECT_EQ(r.err.find('\n'), r.err.size() - 1) << c.what << ": " << r.err;
    // An output file created before the refusal, even an empty one, would show up as an extra
    // name.
    EXPECT_EQ(directory_entries(dir.path()), before) << c.what;
  }
}

// ---------------------------------------------------------------------------
// The built tool on seasons other than 1985, from the leagues kept beside
// the tests, played through by the replay tool from first ratings of 10
// with made-up scores.

std::string year_text(const League& league) { return std::to_string(league.year); }

// The season of `league` replayed in `dir`, its teams and schedule files
// there too (1985's league is built in and has none).
void replay_season(const fs::path& dir, const League& league) {
  const std::string year = year_text(league);
  if (league.year != built_in_league().year) {
    for (const std::string& name : {"TEAM" + year + ".CSV", "SCHD" + year + ".CSV"}) {
      write_bytes(dir / name, season_data_file(name));
    }
  }
  std::string scores = "week,home,home_points,away,away_points\r\n";
  int game = 0;
  for (int w = 1; w <= league.weeks; ++w) {
    for (int t = 1; t <= league.team_count(); ++t) {
      const int away = league.schedule[t][w];
      if (away <= 0) continue;
      ++game;
      scores += std::to_string(w) + "," + league.team(t).name + "," +
                std::to_string(game * 7 % 38) + "," + league.team(away).name + "," +
                std::to_string((game * 13 + 5) % 31) + "\r\n";
    }
  }
  write_bytes(dir / "scores.csv", scores);
  const ProcessResult r = run_process(
      replay_command({"--season", year, "--first-rating", "10", "scores.csv"}), "", dir);
  ASSERT_EQ(r.status, 0) << r.err;
}

TeamTable record_of(const fs::path& file, int n, const League& league) {
  TeamTable rating{};
  EXPECT_TRUE(
      read_ratings_record(system_file_ops(), file.string(), n, league.team_count(), rating).ok())
      << file << " record " << n;
  return rating;
}

// The table lists the league's teams by its names in its order, the CSVs
// hold every saved week, the final ratings as the last week wrote them in
// the league's order, and the statistics of each team, and the chart has a
// panel per division; a team keeps its rating through a bye.
TEST(HistoryOtherSeasons, TheOutputsOfA2014AndA1995SeasonAreOfTheirLeague) {
  struct Case {
    int year;
    std::vector<std::string> divisions;  // the chart's panels
  };
  const std::vector<Case> cases = {
      {2014,
       {"AFC East", "AFC North", "AFC South", "AFC West", "NFC East", "NFC North", "NFC South",
        "NFC West"}},
      {1995, {"AFC East", "AFC Central", "AFC West", "NFC East", "NFC Central", "NFC West"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.year);
    TempDir dir;
    const League league = season_data_league(c.year);
    const int n = league.team_count();
    const int weeks = league.weeks;
    ASSERT_NO_FATAL_FAILURE(replay_season(dir.path(), league));
    const std::string year = year_text(league);
    const std::string next = "FOOT" + std::to_string(c.year + 1) + ".DAT";
    const TeamTable final_ratings = record_of(dir.path() / next, 1, league);

    const ProcessResult table = run_process(history_command({"--season", year}), "", dir.path());
    ASSERT_EQ(table.status, 0) << table.err;
    EXPECT_EQ(table.err, "");
    EXPECT_TRUE(table.out.starts_with("Ratings going into each week, " + year + " season (FOOT" +
                                      year + ".DAT: weeks 1-" + std::to_string(weeks) +
                                      " saved)\nFinal: the ratings after week " +
                                      std::to_string(weeks) + ", record 1 of " + next + "\n"))
        << table.out;
    std::istringstream lines(table.out);
    std::string line;
    int tables = 0;
    while (std::getline(lines, line)) {
      EXPECT_LE(line.size(), 79u) << line;
      if (!line.starts_with("Team ")) continue;
      ++tables;
      for (int k = 1; k <= n; ++k) {
        ASSERT_TRUE(std::getline(lines, line));
        EXPECT_EQ(line.substr(0, 16), (league.team(k).name + std::string(16, ' ')).substr(0, 16));
      }
    }
    EXPECT_EQ(tables, (weeks + 1 + 7) / 8);  // eight columns to a table, Final the last

    const ProcessResult csv =
        run_process(history_command({"--season", year, "--ratings-csv", "-"}), "", dir.path());
    ASSERT_EQ(csv.status, 0) << csv.err;
    const auto rows = parse_csv(csv.out);
    ASSERT_TRUE(rows.has_value());
    ASSERT_EQ(rows->size(), 1u + static_cast<std::size_t>((weeks + 1) * n));
    std::size_t row = 1;
    int byes = 0;
    for (int w = 1; w <= weeks + 1; ++w) {
      const TeamTable expected =
          w <= weeks ? record_of(dir.path() / ("FOOT" + year + ".DAT"), w, league) : final_ratings;
      for (int k = 1; k <= n; ++k, ++row) {
        const auto& fields = (*rows)[row];
        ASSERT_EQ(fields.size(), 4u);
        EXPECT_EQ(fields[0], w <= weeks ? std::to_string(w) : "final");
        EXPECT_EQ(fields[1], std::to_string(k));
        EXPECT_EQ(fields[2], league.team(k).name);
        EXPECT_EQ(std::strtof(fields[3].c_str(), nullptr), expected[k]) << w << " " << k;
        // A bye in week w - 1: the ratings going into week w are those going
        // into the week before.
        if (w > 1 && league.schedule[k][w - 1] == 0) {
          ++byes;
          EXPECT_EQ(fields[3], (*rows)[row - static_cast<std::size_t>(n)][3]) << w << " " << k;
        }
      }
    }
    EXPECT_GT(byes, 0);  // both seasons have byes

    const ProcessResult stats =
        run_process(history_command({"--season", year, "--stats-csv", "-"}), "", dir.path());
    ASSERT_EQ(stats.status, 0) << stats.err;
    const auto stat_rows = parse_csv(stats.out);
    ASSERT_TRUE(stat_rows.has_value());
    ASSERT_EQ(stat_rows->size(), 1u + static_cast<std::size_t>(n));
    for (int k = 1; k <= n; ++k) EXPECT_EQ((*stat_rows)[k][1], league.team(k).name);

    const ProcessResult chart =
        run_process(history_command({"--season", year, "--svg", "-"}), "", dir.path());
    ASSERT_EQ(chart.status, 0) << chart.err;
    XmlReader reader(chart.out);
    const auto svg = reader.parse();
    ASSERT_TRUE(svg) << reader.error();
    std::vector<std::string> titles;
    std::size_t team_lines = 0;
    for (const XmlElement* g : svg->all("g")) {
      if (g->attribute("class") == "team") ++team_lines;
      if (g->attribute("class") != "panel") continue;
      for (const XmlElement* t : g->all("text")) {
        if (t->attribute("class") == "panel-title") titles.push_back(t->text);
      }
    }
    EXPECT_EQ(titles, c.divisions);
    EXPECT_EQ(team_lines, static_cast<std::size_t>(n));
  }
}

// A season whose record 1 the season before's last week wrote, in that
// season's order, shows it as week 1 the way the weekly run starts from it:
// each team at the final rating of its name of the season before. --year
// of the next year still reads that file through the season's own league.
TEST(HistoryOtherSeasons, AWeekOneCarriedFromTheSeasonBeforeIsReadThroughItsNames) {
  TempDir dir;
  ASSERT_NO_FATAL_FAILURE(replay_season(dir.path(), built_in_league()));
  // 1986's teams in the reverse order, so that a record read in the wrong
  // order shows.
  std::istringstream in(season_data_file("TEAM1986.CSV"));
  std::vector<std::string> rows_of_teams;
  for (std::string row; std::getline(in, row);) rows_of_teams.push_back(row + "\n");
  std::reverse(rows_of_teams.begin() + 1, rows_of_teams.end());
  std::string reversed;
  for (const std::string& row : rows_of_teams) reversed += row;
  write_bytes(dir.path() / "TEAM1986.CSV", reversed);
  write_bytes(dir.path() / "SCHD1986.CSV", season_data_file("SCHD1986.CSV"));
  League league;
  ASSERT_TRUE(read_league(1986, reversed, "TEAM1986.CSV", season_data_file("SCHD1986.CSV"),
                          "SCHD1986.CSV", league)
                  .ok());
  const auto csv_of = [&](const std::vector<std::string>& args) {
    std::vector<std::string> line = args;
    line.insert(line.end(), {"--ratings-csv", "-"});
    const ProcessResult r = run_process(history_command(line), "", dir.path());
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.err, "");
    return parse_csv(r.out).value_or(std::vector<std::vector<std::string>>{});
  };
  std::map<std::string, std::string> final_1985;  // by name
  for (const auto& fields : csv_of({})) {
    if (fields[0] == "final") final_1985[fields[2]] = fields[3];
  }
  ASSERT_EQ(final_1985.size(), static_cast<std::size_t>(kBuiltInTeams));

  const auto rows = csv_of({"--season", "1986"});
  ASSERT_EQ(rows.size(), 1u + static_cast<std::size_t>(league.team_count()));
  for (int k = 1; k <= league.team_count(); ++k) {
    const Team& team = league.team(k);
    EXPECT_EQ(rows[k][0], "1");
    EXPECT_EQ(rows[k][2], team.name);
    EXPECT_EQ(rows[k][3], final_1985[team.last_season]) << team.name;
  }
  EXPECT_EQ(rows[1][2], "49ers");

  const ProcessResult table = run_process(history_command({"--season", "1986"}), "", dir.path());
  EXPECT_NE(table.out.find("\nWeek 1: record 1 as the 1985 season left it, carried by the names "
                           "of the season before\n"),
            std::string::npos)
      << table.out;

  const auto as_1985 = csv_of({"--year", "1986"});
  ASSERT_EQ(as_1985.size(), 1u + kBuiltInTeams);
  for (int k = 1; k <= kBuiltInTeams; ++k) {
    EXPECT_EQ(as_1985[k][2], plain_team_name(k));
    EXPECT_EQ(as_1985[k][3], final_1985[std::string(plain_team_name(k))]);
  }
}

// A league that cannot be read ends the tool by its file and line, as the
// weekly run's refusal does, before anything is written.
TEST(HistoryOtherSeasons, ALeagueThatCannotBeReadIsRefusedByFileAndLine) {
  TempDir dir;
  const fs::path season = dir.path() / "season";
  fs::create_directory(season);
  ASSERT_NO_FATAL_FAILURE(replay_season(season, season_data_league(2014)));
  ASSERT_NO_FATAL_FAILURE(replay_season(season, built_in_league()));
  const std::string teams = read_bytes(season / "TEAM2014.CSV");
  const std::string schedule = read_bytes(season / "SCHD2014.CSV");
  const auto third_line_empty = [](std::string bytes) {
    const std::size_t second = bytes.find('\n') + 1;
    const std::size_t third = bytes.find('\n', second) + 1;
    return bytes.replace(third, bytes.find(',', third) - third, "");
  };
  struct Case {
    const char* what;
    std::function<void()> prepare;
    std::vector<std::string> args;
    std::string err;
  };
  const std::vector<Case> cases = {
      {"a team without a name",
       [&] { write_bytes(season / "TEAM2014.CSV", third_line_empty(teams)); },
       {"--season", "2014", "--svg", "chart.svg"},
       "football-history: TEAM2014.CSV:3: a team without a name\n"},
      {"no schedule file",
       [&] { fs::remove(season / "SCHD2014.CSV"); },
       {"--season", "2014", "--ratings-csv", "ratings.csv"},
       "football-history: SCHD2014.CSV: not found: a season other than 1985 needs its schedule "
       "file\n"},
      {"a season without its files",
       [] {},
       {"--season", "2013"},
       "football-history: TEAM2013.CSV: not found: a season other than 1985 needs its teams "
       "file\n"},
      {"a 1985 teams file of other teams",
       [&] { write_bytes(season / "TEAM1985.CSV", teams); },
       {"--stats-csv", "stats.csv"},
       "football-history: TEAM1985.CSV:2: team 1 of 1985 is Indianapolis, not 'Patriots'\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    write_bytes(season / "TEAM2014.CSV", teams);
    write_bytes(season / "SCHD2014.CSV", schedule);
    fs::remove(season / "TEAM1985.CSV");
    c.prepare();
    std::vector<std::string> args = {"--dir", "season"};
    args.insert(args.end(), c.args.begin(), c.args.end());
    const ProcessResult r = run_process(history_command(args), "", dir.path());
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.out, "");
    EXPECT_EQ(r.err, c.err);
    EXPECT_EQ(directory_entries(dir.path()), std::vector<std::string>{"season"});
  }
}

}  // namespace
}  // namespace football

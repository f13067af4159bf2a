#include <gtest/gtest.h>

#include <cctype>
#include <cstdio>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "console/printer_port.h"
#include "data_files.h"
#include "league/league.h"
#include "league/schedule.h"
#include "league/teams.h"
#include "memory_run.h"
#include "replay/replay_options.h"
#include "replay/replay_tool.h"
#include "replay/season_results.h"
#include "replay_run.h"
#include "season_script.h"
#include "storage/memory_file_system.h"
#include "storage/results_file.h"

namespace football {
namespace {

// Week 1 alone passes true to week_options, so each script that types a season from its start has
// to go through week 1 first.
WeekOptions typed_week(int week, const std::vector<std::string>& copies) {
  WeekOptions o = week_options(week, week == 1);
  o.copy_names = copies;
  return o;
}

// Weeks `first` to `last` typed, as the tests' scripts type them.
std::string type_weeks(MemoryFileSystem& files, int first, int last,
                       const std::vector<std::string>& copies = {}) {
  std::string printed;
  for (int week = first; week <= last; ++week) {
    // Each week is a run of its own; only `files` carries the season from one to the next, so the
    // weeks must be typed in order and without a gap.
    const MemoryRun run = run_in_memory(week_script(typed_week(week, copies)), files);
    // EXPECT and not ASSERT, because a fatal assertion can only return from a void function and
    // this one returns the printed text.
    EXPECT_EQ(run.status, kExitNormal) << "week " << week << "\n" << run.transcript;
    printed += run.printed;
  }
  return printed;
}

// The games a season's results file keeps.
SeasonResults kept_results(const MemoryFileSystem& files) {
  std::vector<ResultRow> rows;
  EXPECT_TRUE(
      read_results(files.contents(kResultsName).value_or(""), kResultsName, built_in_league(), rows)
          .ok());
  SeasonResults results;
  for (const ResultRow& row : rows) results.push_back(row.game);
  return results;
}

// The results of a typed season, as its own results file keeps them.
std::string typed_results(int last) {
  MemoryFileSystem files;
  type_weeks(files, 1, last);
  // The optional is dereferenced unchecked, so `last` must be at least 1 for a results file to
  // have been written.
  return *files.contents(kResultsName);
}

// A season's own results file that holds weeks its ratings do not (as an
// import leaves one) stops the weekly run; the replay says why on a line of
// its own, as football does, and nothing is saved.
TEST(Replay, AWeekTheSeasonsFilesRefuseIsReportedWithItsCause) {
  MemoryFileSystem files;
  files.put(kResultsName, typed_results(2));
  const ReplayRun run = replay(files, {"--first-rating", "10", kResultsName});
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(run.err,
            "football-replay: week 1: File not found; not saved\n"
            "football-replay: the season's files disagree: FOOT1985.DAT is missing (no week "
            "saved), SCOR1985.CSV holds weeks 1 to 2, CMLT1985.DAT is missing; run "
            "football-replay --rebuild to make them agree\n");
  EXPECT_FALSE(files.contents("FOOT1985.DAT"));
}

TEST(Replay, ASeasonReplayedEqualsTheSeasonTypedFileForFileAndPrinterByteForByte) {
  // A name with a comma is typed in quotes.
  MemoryFileSystem typed;
  const std::string typed_printed = type_weeks(typed, 1, kBuiltInWeeks, {"\"Smith, J.\"", ""});

  MemoryFileSystem replayed;
  replayed.put("R.CSV", *typed.contents(kResultsName));
  const ReplayRun run =
      replay(replayed, {"--first-rating", "10", "--copy", "Smith, J.", "--copy", "", "R.CSV"});
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(read_data_files(replayed), read_data_files(typed));
  EXPECT_EQ(run.printed, typed_printed);
  EXPECT_EQ(run.err, "");
  // One line per week, with the winners the results report counts.
  std::istringstream lines(run.out);
  std::string line;
  int week = 0;
  while (std::getline(lines, line)) {
    ++week;
    EXPECT_TRUE(line.starts_with("week " + std::to_string(week) + ": ")) << line;
    EXPECT_TRUE(line.ends_with(" of 14 winners called, saved")) << line;
  }
  EXPECT_EQ(week, kBuiltInWeeks);
}

TEST(Replay, TypedWeeksThenReplayedOnesEqualTheSeasonTyped) {
  MemoryFileSystem typed;
  type_weeks(typed, 1, kBuiltInWeeks);
  MemoryFileSystem files;
  type_weeks(files, 1, 5);
  files.put("R.CSV", *typed.contents(kResultsName));
  ReplayRun run = replay(files, {"--through", "9", "R.CSV"});
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_TRUE(run.out.starts_with("week 6: ")) << run.out;  // record 6 is the last saved
  run = replay(files, {"R.CSV"});
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_TRUE(run.out.starts_with("week 10: ")) << run.out;
  EXPECT_EQ(read_data_files(files), read_data_files(typed));
  EXPECT_EQ(run.printed, "");  // no --copy, nothing printed
}

// With every week of the file saved, mid-season or at its end, a replay
// has nothing to do, says so, and that is no failure.
TEST(Replay, NothingLeftToReplayIsToldAndDone) {
  MemoryFileSystem mid_season;
  type_weeks(mid_season, 1, 2);
  mid_season.put("R.CSV", typed_results(2));
  MemoryFileSystem season_end;
  type_weeks(season_end, 1, kBuiltInWeeks);
  season_end.put("R.CSV", *season_end.contents(kResultsName));
  for (auto [files, through] : {std::pair{&mid_season, 2}, std::pair{&season_end, kBuiltInWeeks}}) {
    SCOPED_TRACE(through);
    const DataFiles before = read_data_files(*files);
    const ReplayRun run = replay(*files, {"R.CSV"});
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.out,
              "nothing to replay: every week of R.CSV is saved already (the season is saved "
              "through week " +
                  std::to_string(through) + ")\n");
    EXPECT_EQ(run.err, "");
    EXPECT_EQ(read_data_files(*files), before);
  }
}

// The winners called each week are the count behind the percentage the
// week's results report shows.
TEST(Replay, TheWinnersCalledAreThoseOfTheResultsReport) {
  MemoryFileSystem typed;
  std::vector<std::string> shown;
  for (int week = 1; week <= 4; ++week) {
    const MemoryRun run = run_in_memory(week_script(week_options(week, week == 1)), typed);
    const size_t at = run.transcript.find(" % correct for week");
    ASSERT_NE(at, std::string::npos) << run.transcript;
    // The line's start is found backwards from the text. With no newline before it, rfind gives
    // npos, and npos + 1 wraps to 0, the start of the transcript.
    const size_t line = run.transcript.rfind('\n', at) + 1;
    std::string percent = run.transcript.substr(line, at - line);
    // The report pads the number on the left, as in " 71.43", while the %.2f below does not, so
    // the blanks go before the two are compared.
    percent.erase(0, percent.find_first_not_of(' '));
    shown.push_back(percent);
  }
  MemoryFileSystem files;
  files.put("R.CSV", *typed.contents(kResultsName));
  const ReplayRun run = replay(files, {"--first-rating", "10", "R.CSV"});
  ASSERT_EQ(run.status, 0) << run.err;
  for (size_t i = 0; i < shown.size(); ++i) {
    const std::string week = "week " + std::to_string(i + 1) + ": ";
    const size_t line = run.out.find(week);
    ASSERT_NE(line, std::string::npos) << run.out;
    // stoi stops at the first character that is not a digit, so from "10 of 14 winners called" it
    // takes 10.
    const int called = std::stoi(run.out.substr(line + week.size()));
    char percent[16];
    // Ten winners give 10 * 100 / 14 = 71.43. The sum is done in single precision so that the two
    // decimals can be compared as text.
    std::snprintf(percent, sizeof percent, "%.2f", static_cast<float>(called) * 100.0f / 14.0f);
    EXPECT_EQ(percent, shown[i]) << week;
  }
}

// Weeks 1 to `last` typed, with a typo in week 3's first score: 70.
void type_season_with_typo(MemoryFileSystem& files, int last) {
  ReplyScript script = week_steps(week_options(3));
  type_weeks(files, 1, 2);
  script.at("scores", 0) = "70";
  ASSERT_EQ(run_in_memory(script.replies(), files).status, kExitNormal);
  type_weeks(files, 4, last);
}

TEST(Replay, ARebuildAfterAnEditedScoreEqualsTheSeasonTypedWithIt) {
  // The season typed, with a typo in week 3.
  MemoryFileSystem files;
  type_season_with_typo(files, kBuiltInWeeks);
  const DataFiles before = read_data_files(files);

  // The same season typed right.
  MemoryFileSystem right;
  type_weeks(right, 1, kBuiltInWeeks);

  // Mend the typo in the season's own results file, and rebuild.
  SeasonResults results = kept_results(files);
  results[28] = kept_results(right)[28];  // week 3's first game
  files.put(kResultsName, results_file_bytes(built_in_league(), results));

  const ReplayRun run = replay(files, {"--rebuild"});
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(read_data_files(files), read_data_files(right));
  EXPECT_EQ(files.contents("FOOT1985.BAK"), before.ratings);
  EXPECT_EQ(files.contents("CMLT1985.BAK"), before.statistics);
  EXPECT_EQ(files.contents("FOOT1986.BAK"), before.next_ratings);
  EXPECT_NE(run.out.find("rebuilt weeks 1 to 16, saved; the previous files are kept as "
                         "FOOT1985.BAK, CMLT1985.BAK, FOOT1986.BAK"),
            std::string::npos)
      << run.out;
}

// Every file of a directory in memory, by name.
std::map<std::string, std::string> every_file(const MemoryFileSystem& files) {
  std::map<std::string, std::string> all;
  for (const std::string& name : files.names()) all[name] = *files.contents(name);
  return all;
}

// The .BAK set of a season, as the files were: an empty .BAK for an absent
// one.
std::map<std::string, std::string> as_kept(const DataFiles& was) {
  return {{"FOOT1985.BAK", was.ratings.value_or("")},
          {"CMLT1985.BAK", was.statistics.value_or("")},
          {"FOOT1986.BAK", was.next_ratings.value_or("")},
          {"SCOR1985.BAK", was.results.value_or("")}};
}

std::map<std::string, std::string> kept_set(const MemoryFileSystem& files) {
  std::map<std::string, std::string> set;
  for (const char* name : {"FOOT1985.BAK", "CMLT1985.BAK", "FOOT1986.BAK", "SCOR1985.BAK"}) {
    set[name] = files.contents(name).value_or("(missing)");
  }
  return set;
}

// Each rebuild keeps the whole season as it was before it, whichever files
// it changes: a rebuild after a rebuild that changes only the results keeps
// the first rebuild's files, not the ones before it. A restore puts that
// set back byte for byte and keeps the files it replaces, so a second
// restore undoes the first.
TEST(Replay, ARebuildKeepsTheWholeSeasonBeforeItAndARestorePutsItBack) {
  MemoryFileSystem files;
  WeekOptions typo = week_options(3);
  ReplyScript script = week_steps(typo);
  type_weeks(files, 1, 2);
  script.at("scores", 0) = "70";
  ASSERT_EQ(run_in_memory(script.replies(), files).status, kExitNormal);
  const DataFiles typed = read_data_files(files);
  ASSERT_FALSE(typed.next_ratings.has_value());

  SeasonResults results = kept_results(files);
  results[28].home_points = 7;
  files.put(kResultsName, results_file_bytes(built_in_league(), results));
  const DataFiles mended = read_data_files(files);
  ASSERT_EQ(replay(files, {"--rebuild"}).status, 0);
  EXPECT_EQ(kept_set(files), as_kept(mended));
  const DataFiles first_rebuild = read_data_files(files);

  // The same scores written another way: only the results file changes.
  std::string lower = *first_rebuild.results;
  for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  files.put(kResultsName, lower);
  const DataFiles respelled = read_data_files(files);
  const ReplayRun only_results = replay(files, {"--rebuild"});
  ASSERT_EQ(only_results.status, 0) << only_results.err;
  EXPECT_EQ(read_data_files(files), first_rebuild);
  EXPECT_EQ(kept_set(files), as_kept(respelled));
  EXPECT_NE(only_results.out.find("saved; the previous files are kept as SCOR1985.BAK\n"),
            std::string::npos)
      << only_results.out;

  const std::map<std::string, std::string> rebuilt = every_file(files);
  const ReplayRun restored = replay(files, {"--restore"});
  ASSERT_EQ(restored.status, 0) << restored.err;
  EXPECT_EQ(restored.out,
            "restored the earlier set, saved; the files it replaced are kept as the .BAK set "
            "(football-replay --restore puts them back)\n");
  EXPECT_EQ(read_data_files(files), respelled);
  EXPECT_EQ(kept_set(files), as_kept(first_rebuild));
  ASSERT_EQ(replay(files, {"--restore"}).status, 0);
  EXPECT_EQ(every_file(files), rebuilt);
}

// The row of the results file that gives `game`.
std::string row_of(const GameResult& game) {
  return std::to_string(game.week) + "," + std::string(plain_team_name(game.home)) + "," +
         points_text(game.home_points) + "," + std::string(plain_team_name(game.away)) + "," +
         points_text(game.away_points);
}

// A score mended with --set gives the season typed right from the start, and
// keeps the season as it was; of two --set for one game, the last wins.
TEST(Replay, ASetScoreEqualsTheSeasonTypedWithIt) {
  constexpr int kLast = 4;
  MemoryFileSystem files;
  type_season_with_typo(files, kLast);
  const DataFiles before = read_data_files(files);

  MemoryFileSystem right;
  type_weeks(right, 1, kLast);
  GameResult mended = kept_results(right)[28];  // week 3's first game
  GameResult wrong = mended;
  wrong.home_points = 99;
  ASSERT_NE(kept_results(files)[28].home_points, mended.home_points);

  const ReplayRun run = replay(files, {"--set", row_of(wrong), "--set", row_of(mended)});
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(read_data_files(files), read_data_files(right));
  EXPECT_EQ(kept_set(files), as_kept(before));
  EXPECT_TRUE(
      run.out.ends_with("rebuilt weeks 1 to 4, saved; the previous files are kept as "
                        "FOOT1985.BAK, CMLT1985.BAK, SCOR1985.BAK\n"))
      << run.out;
}

// A --set that names no game of the schedule, or with the wrong points, is a
// bad command line; one of a week not saved yet changes nothing.
TEST(Replay, ABadSetIsRefusedNamingTheRowAsGiven) {
  const Fixture game = week_fixtures(built_in_league(), 1)[0];
  const std::string home(plain_team_name(game.home()));
  const std::string away(plain_team_name(game.away()));
  const Fixture second = week_fixtures(built_in_league(), 1)[1];
  const std::string other(plain_team_name(second.home()));
  const std::pair<std::vector<std::string>, std::string> bad_lines[] = {
      {{"--set", "1,Raider,3," + away + ",7"},
       "--set '1,Raider,3," + away + ",7': unknown team 'Raider'"},
      {{"--set", "1," + home + ",3," + other + ",7"},
       "--set '1," + home + ",3," + other + ",7': week 1: " + home + " and " + other +
           " do not meet; the schedule has " +
           game_name(built_in_league(), game.home(), game.away()) + " and " +
           game_name(built_in_league(), second.home(), second.away())},
      {{"--set", "1," + away + ",3," + home + ",7"},
       "--set '1," + away + ",3," + home +
           ",7': week 1: the game is at the other ground; the schedule has " +
           game_name(built_in_league(), game.home(), game.away())},
      {{"--set", "1," + home + ",-," + away + ",7"},
       "--set '1," + home + ",-," + away + ",7': '-' is not a number of points"},
      {{"--set", "1," + home + ",3," + away},
       "--set '1," + home + ",3," + away +
           "': a row has 5 fields (week,home,home_points,away,away_points), this one has 4"},
      {{"--set", ""}, "--set '': it is not one row"},
      {{"--set", "1," + home + ",3," + away + ",7", "R.CSV"},
       "--set mends the season's own SCOR1985.CSV; it takes no results file"},
      {{"--restore", "--set", "1," + home + ",3," + away + ",7"},
       "--restore takes no other option than --dir and --season"},
  };
  // A row is read once the season's league is known.
  for (const auto& [args, error] : bad_lines) {
    ParsedReplayOptions parsed = parse_replay_options(args);
    if (parsed.error.empty())
      parsed.error = check_replay_options(parsed.options, built_in_league());
    EXPECT_EQ(parsed.error, error);
  }

  MemoryFileSystem files;
  type_weeks(files, 1, 2);
  const DataFiles before = read_data_files(files);
  const Fixture later = week_fixtures(built_in_league(), 3)[0];
  const std::string row = "3," + std::string(plain_team_name(later.home())) + ",3," +
                          std::string(plain_team_name(later.away())) + ",7";
  const ReplayRun run = replay(files, {"--set", row});
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(run.err, "football-replay: --set '" + row +
                         "': week 3 is not saved yet: type it, or replay it\n");
  EXPECT_EQ(read_data_files(files), before);
}

// A file that was absent before a rebuild is kept as an empty .BAK, and a
// restore removes it again in the same save.
TEST(Replay, ARestoreRemovesAFileTheRebuildMade) {
  MemoryFileSystem files;
  type_weeks(files, 1, 3);
  const DataFiles before = read_data_files(files);
  files.put("SEASON.CSV", typed_results(kBuiltInWeeks));
  ASSERT_EQ(replay(files, {"--rebuild", "SEASON.CSV"}).status, 0);
  ASSERT_TRUE(files.contents("FOOT1986.DAT").has_value());
  EXPECT_EQ(files.contents("FOOT1986.BAK"), "");
  const DataFiles after = read_data_files(files);

  ASSERT_EQ(replay(files, {"--restore"}).status, 0);
  EXPECT_EQ(read_data_files(files), before);
  EXPECT_EQ(kept_set(files), as_kept(after));
}

// Without a whole kept set, as before any rebuild or as an earlier version
// left it (no .BAK of a file it did not change), a restore changes nothing
// and names the first copy that is missing.
TEST(Replay, ARestoreWithoutAWholeKeptSetIsRefused) {
  const std::pair<std::vector<std::string>, std::string> cases[] = {
      {{}, "FOOT1985.BAK"},
      {{"FOOT1985.BAK", "CMLT1985.BAK", "FOOT1986.BAK"}, "SCOR1985.BAK"},
      {{"SCOR1985.BAK"}, "FOOT1985.BAK"},
  };
  for (const auto& [backups, missing] : cases) {
    MemoryFileSystem files;
    type_weeks(files, 1, 2);
    for (const std::string& name : backups) files.put(name, "kept");
    const std::map<std::string, std::string> before = every_file(files);
    const ReplayRun run = replay(files, {"--restore"});
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.err, "football-replay: no earlier set is kept: " + missing +
                           " is missing; the season's files were not changed\n");
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(every_file(files), before);
  }
}

// A week that fails part way: the weeks before it stay saved and are told,
// nothing of it or after it is saved.
TEST(Replay, AWeekThatCannotBeRunStopsTheReplayThereWithTheWeeksBeforeItSaved) {
  MemoryFileSystem typed;
  type_weeks(typed, 1, 6);
  SeasonResults results = kept_results(typed);
  results[14 * 3].home_points = 3e38f;  // week 4 overflows
  results[14 * 3].away_points = -3e38f;

  MemoryFileSystem three;
  type_weeks(three, 1, 3);
  MemoryFileSystem files;
  files.put("R.CSV", results_file_bytes(built_in_league(), results));
  const ReplayRun run = replay(files, {"--first-rating", "10", "R.CSV"});
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(run.err, "football-replay: week 4: Overflow; not saved\n");
  EXPECT_TRUE(run.out.starts_with("week 1: ")) << run.out;
  EXPECT_NE(run.out.find("\nweek 3: "), std::string::npos) << run.out;
  EXPECT_EQ(run.out.find("week 4"), std::string::npos) << run.out;
  EXPECT_EQ(read_data_files(files), read_data_files(three));
}

// Another run saves week 3 after the replay has read the season: before
// the replay's look at the files ahead of the week, or after that look and
// before the replay's run of the week takes the lock, which then finds the
// week saved. Either way the replay says so, as a failure, not as an
// interrupt.
TEST(Replay, AWeekSavedByAnotherRunMeanwhileIsTold) {
  MemoryFileSystem typed;
  type_weeks(typed, 1, 2);
  const DataFiles two = read_data_files(typed);
  type_weeks(typed, 3, 3);
  const DataFiles three = read_data_files(typed);

  // The other run's save comes as the replay takes its k-th lock: the first
  // is its read of the season, the second its look before week 3, the third
  // the run of week 3.
  class OtherRunAtLock : public MemoryFileSystem {
   public:
    OtherRunAtLock(const DataFiles& saved, int lock) : saved_(saved), lock_(lock) {}
    int flock(int fd, int operation) override {
      if (++locks_ == lock_) {
        restore_data_files(saved_, *this);
        put("R.CSV", *saved_.results);
      }
      return MemoryFileSystem::flock(fd, operation);
    }

   private:
    const DataFiles& saved_;
    int lock_;
    int locks_ = 0;
  };
  for (const int lock : {2, 3}) {
    SCOPED_TRACE(lock);
    OtherRunAtLock files(three, lock);
    restore_data_files(two, files);
    files.put("R.CSV", *three.results);
    const ReplayRun run = replay(files, {"R.CSV"});
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.err, "football-replay: week 3 was saved by another run\n");
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(read_data_files(files), three);
  }
}

TEST(Replay, BadInputIsRefusedWithTheFileAndLineAndChangesNothing) {
  const std::string good = typed_results(4);
  std::vector<ResultRow> rows;
  ASSERT_TRUE(read_results(good, "", built_in_league(), rows).ok());
  const auto with_row = [&](size_t index, const std::string& row) {
    // Rows start at line 2; row `index` replaced by `row`.
    std::istringstream in(good);
    std::string line, out;
    for (size_t n = 0; std::getline(in, line); ++n)
      out += (n == index + 1 ? row + "\r" : line) + "\n";
    return out;
  };
  const GameResult& g = rows[14 * 2 + 1].game;  // week 3, its second game
  const std::string home = std::string(plain_team_name(g.home));
  const std::string away = std::string(plain_team_name(g.away));
  const GameResult& other = rows[14 * 2 + 2].game;  // another game of week 3
  const std::string elsewhere = std::string(plain_team_name(other.away));

  struct Case {
    std::string name;
    std::string results;
    std::vector<std::string> args;
    std::string message;
  };
  const std::string line = "R.CSV:31: ";  // row 29, after the header
  const Case cases[] = {
      {"teams that do not meet",
       with_row(29, "3," + home + ",7," + elsewhere + ",3"),
       {},
       line + "week 3: " + home + " and " + elsewhere + " do not meet; the schedule has "},
      {"the other's ground",
       with_row(29, "3," + away + ",7," + home + ",3"),
       {},
       line + "week 3: the game is at the other ground; the schedule has " + away + " at " + home},
      {"unknown team", with_row(29, "3,Hogs,7," + away + ",3"), {}, line + "unknown team 'Hogs'"},
      {"a team twice",
       with_row(30, "3," + home + ",7," + away + ",3"),
       {},
       "R.CSV:32: week 3: " + home + " already have a game, in line 31"},
      {"not a number",
       with_row(29, "3," + home + ",seven," + away + ",3"),
       {},
       line + "'seven' is not a number of points"},
      {"not CSV", std::string("PK\x03\x04", 4) + good, {}, "R.CSV:1: not CSV text"},
      {"a missing game",
       with_row(29, ""),
       {},
       "R.CSV: week 3 has no row for the game " + away + " at " + home},
      {"a week saved already",
       good,
       {"--through", "1"},
       "week 1 is saved already (the season is saved through week 1); to run saved weeks again, "
       "use football-replay --rebuild"},
      {"a saved week with other scores",
       with_row(0, "1," + std::string(plain_team_name(rows[0].game.home)) + ",99," +
                       std::string(plain_team_name(rows[0].game.away)) + ",0"),
       {},
       "R.CSV:2: week 1 is saved already, with other scores for "},
      {"first ratings saved and given",
       good,
       {"--first-rating", "3"},
       "FOOT1985.DAT holds the season's first ratings already"},
  };
  MemoryFileSystem season;
  type_weeks(season, 1, 1);  // week 1 saved: the next is week 2
  const DataFiles before = read_data_files(season);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    MemoryFileSystem files;
    restore_data_files(before, files);
    files.put("R.CSV", c.results);
    std::vector<std::string> args = c.args;
    args.push_back("R.CSV");
    const ReplayRun run = replay(files, args);
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.out, "");
    const std::string expected = "football-replay: " + c.message;
    EXPECT_EQ(run.err.substr(0, expected.size()), expected) << run.err;
    files.unlink("R.CSV");
    EXPECT_EQ(read_data_files(files), before);
    EXPECT_EQ(files.names().size(), before.count());
  }

  // Week one with no ratings saved needs them given.
  MemoryFileSystem empty;
  empty.put("R.CSV", good);
  const ReplayRun run = replay(empty, {"R.CSV"});
  EXPECT_EQ(run.status, 1);
  EXPECT_TRUE(run.err.starts_with("football-replay: week 1 needs the season's first ratings"))
      << run.err;
  EXPECT_EQ(empty.names().size(), 1u);
}

TEST(Replay, FirstRatingsFromAFileAreTypedInWeekOne) {
  // The typed season's first ratings, all 10, as a file with a header, by
  // name and by number.
  std::string ratings = "team,rating\n";
  for (int k = 1; k <= kBuiltInTeams; ++k) {
    ratings += (k % 2 ? std::string(plain_team_name(k)) : std::to_string(k)) + ",10\n";
  }
  MemoryFileSystem typed;
  type_weeks(typed, 1, 2);
  MemoryFileSystem files;
  files.put("R.CSV", *typed.contents(kResultsName));
  files.put("first.csv", ratings);
  const ReplayRun run = replay(files, {"--first-ratings", "first.csv", "R.CSV"});
  ASSERT_EQ(run.status, 0) << run.err;
  files.unlink("R.CSV");
  files.unlink("first.csv");
  EXPECT_EQ(read_data_files(files), read_data_files(typed));

  MemoryFileSystem short_of_one;
  short_of_one.put("R.CSV", *typed.contents(kResultsName));
  short_of_one.put("first.csv", ratings.substr(0, ratings.rfind("28,")));
  const ReplayRun missing = replay(short_of_one, {"--first-ratings", "first.csv", "R.CSV"});
  EXPECT_EQ(missing.status, 1);
  EXPECT_EQ(missing.err, "football-replay: first.csv: no rating for San Francisco\n");
}

TEST(ReplayOptions, ABadCommandLineSaysWhy) {
  const std::pair<std::vector<std::string>, std::string> cases[] = {
      {{}, "the results file is missing"},
      {{"--x", "R.CSV"}, "unknown option '--x'"},
      {{"R.CSV", "S.CSV"}, "unexpected argument 'S.CSV'"},
      {{"--through", "17", "R.CSV"}, "--through wants a week from 1 to 16"},
      {{"--through", "x", "R.CSV"}, "--through wants a week from 1 to 16"},
      {{"--first-rating", "ten", "R.CSV"}, "--first-rating wants a number, not 'ten'"},
      {{"--first-rating", "1", "--first-ratings", "F", "R.CSV"},
       "give --first-rating or --first-ratings, not both"},
      {{"--copy", "a\"b", "R.CSV"},
       "a copy's name cannot hold a quote or a control character, nor be longer than 253"},
      {{"R.CSV", "--dir"}, "--dir wants a value"},
      {{"--restore", "R.CSV"}, "--restore takes no results file"},
      {{"--restore", "--rebuild"}, "--restore takes no other option than --dir and --season"},
      {{"--restore", "--through", "3"}, "--restore takes no other option than --dir and --season"},
      {{"--restore", "--first-rating", "1"},
       "--restore takes no other option than --dir and --season"},
      {{"--restore", "--first-ratings", "F"},
       "--restore takes no other option than --dir and --season"},
      {{"--copy", "", "--restore"}, "--restore takes no other option than --dir and --season"},
      {{"--season", "85", "R.CSV"}, "--season wants a year from 1000 to 9998, not '85'"},
  };
  // A week is checked once the season's league is known.
  for (const auto& [args, error] : cases) {
    ParsedReplayOptions parsed = parse_replay_options(args);
    if (parsed.error.empty())
      parsed.error = check_replay_options(parsed.options, built_in_league());
    EXPECT_EQ(parsed.error, error);
  }
  ReplayOptions o =
      parse_replay_options({"--rebuild", "--dir=season", "--copy=", "--through=3"}).options;
  EXPECT_EQ(check_replay_options(o, built_in_league()), "");
  EXPECT_TRUE(o.rebuild);
  EXPECT_EQ(o.dir, "season");
  EXPECT_EQ(o.copy_names, std::vector<std::string>{""});
  EXPECT_EQ(o.through, 3);
  EXPECT_EQ(o.results, "");
  const ReplayOptions restore = parse_replay_options({"--dir", "season", "--restore"}).options;
  EXPECT_TRUE(restore.restore);
  EXPECT_EQ(restore.dir, "season");
}

}  // namespace
}  // namespace football

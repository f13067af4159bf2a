#include "flow/run_week.h"

#include <fcntl.h>
#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

#include "console/memory_device.h"
#include "data_files.h"
#include "memory_run.h"
#include "season_script.h"
#include "storage/file_ops.h"
#include "storage/memory_file_system.h"
#include "storage/ratings_file.h"
#include "storage/statistics_file.h"
#include "temp_dir.h"

namespace football {
namespace {

namespace fs = std::filesystem;

using Outcome = MemoryRun;

MemoryRun run(const std::vector<std::string>& replies) { return run_in_memory(replies); }

StoredSingle field(const std::string& file, int record, int team) {
  StoredSingle f;
  for (int i = 0; i < 4; ++i)
    f[i] = static_cast<uint8_t>(file.at(112 * (record - 1) + 4 * (team - 1) + i));
  return f;
}

float rating_in(const std::string& file, int record, int team) {
  return from_stored_single(field(file, record, team));
}

class RunWeek : public ::testing::Test {
 protected:
  // A ratings file whose records 1 to `last` are saved, so that `last` is
  // the next week to run; records written before keep their ratings.
  static void save_records_through(int last) {
    TeamTable rating{};
    rating.fill(10);
    for (int n = 1; n <= last; ++n) {
      TeamTable kept{};
      ASSERT_TRUE(
          read_ratings_record(system_file_ops(), "FOOT1985.DAT", n, kBuiltInTeams, kept).ok());
      if (kept == TeamTable{}) {
        ASSERT_TRUE(
            write_ratings_record(system_file_ops(), "FOOT1985.DAT", n, kBuiltInTeams, rating).ok());
      }
    }
  }

  TempDir dir;
};

TEST_F(RunWeek, WeekOneWithTypedRatingsWritesRecordsOneAndTwoAndTheStatistics) {
  const Outcome out = run(week_script(week_options(1, true)));
  ASSERT_EQ(out.status, kExitNormal) << out.transcript;
  EXPECT_EQ(out.replies_left, 0u);
  const std::string ratings = read_bytes("FOOT1985.DAT");
  ASSERT_EQ(ratings.size(), 256u);
  for (int t = 1; t <= kBuiltInTeams; ++t) EXPECT_EQ(rating_in(ratings, 1, t), 10);
  // Indianapolis played at Pittsburgh; both started at 10.
  EXPECT_NE(rating_in(ratings, 2, 1), 10);
  EXPECT_TRUE(fs::exists("CMLT1985.DAT"));
  EXPECT_EQ(fs::file_size("CMLT1985.DAT") % 128, 0u);
  EXPECT_EQ(out.transcript.find("The computer is reading last weeks ratings"), std::string::npos);
  EXPECT_NE(out.transcript.find("Ratings for week # 2 of 1985 are now being saved...."),
            std::string::npos);
}

TEST_F(RunWeek, WeekOneWithoutTypedRatingsIgnoresTheStatisticsFile) {
  save_records_through(2);  // week 1 saved, and run again
  write_bytes("CMLT1985.DAT", "not a number at all\x1a");
  const ReplyScript steps = week_steps(week_options(1));
  std::vector<std::string> replies = steps.replies();
  replies.insert(replies.begin() + static_cast<std::ptrdiff_t>(steps.end_of("week number")), "y");
  const Outcome out = run(replies);
  ASSERT_EQ(out.status, kExitNormal) << out.transcript;
  EXPECT_NE(out.transcript.find("The computer is reading last weeks ratings ...."),
            std::string::npos);
  const std::string ratings = read_bytes("FOOT1985.DAT");
  ASSERT_EQ(ratings.size(), 256u);
  EXPECT_NE(read_bytes("CMLT1985.DAT").substr(0, 5), "not a");
}

TEST_F(RunWeek, LaterWeeksReadTheirRecordAndTheStatistics) {
  ASSERT_EQ(run(week_script(week_options(1, true))).status, kExitNormal);
  const std::string after_one = read_bytes("FOOT1985.DAT");
  const Outcome out = run(week_script(week_options(2)));
  ASSERT_EQ(out.status, kExitNormal) << out.transcript;
  EXPECT_EQ(out.transcript.find("Since this is week one"), std::string::npos);
  const std::string after_two = read_bytes("FOOT1985.DAT");
  ASSERT_EQ(after_two.size(), 384u);
  EXPECT_EQ(after_two.substr(0, 224), after_one.substr(0, 224));  // records 1 and 2 kept

  SeasonStatistics s;
  ASSERT_TRUE(load_cumulative_statistics(system_file_ops(), "CMLT1985.DAT", kBuiltInTeams, s).ok());
  float games = 0;
  for (int t = 1; t <= kBuiltInTeams; ++t)
    for (int c = 1; c <= kColumns; ++c) games = games + s.record_table[t][c];
  EXPECT_EQ(games, 2 * 28);  // two weeks, every team once a week
}

TEST_F(RunWeek, MissingStatisticsFileStopsBeforeAnyScore) {
  save_records_through(5);
  const std::string ratings = read_bytes("FOOT1985.DAT");
  const Outcome out = run(week_script(week_options(5)));
  EXPECT_EQ(out.status, kExitFatal);
  EXPECT_NE(out.transcript.find("File not found at address "), std::string::npos);
  EXPECT_EQ(out.transcript.find("Enter points scored by"), std::string::npos);
  EXPECT_FALSE(fs::exists("CMLT1985.DAT"));
  EXPECT_EQ(read_bytes("FOOT1985.DAT"), ratings);
}

// A directory where no file may be made: a read-only one, or a read-only
// mount. Created files fail; the others are as on any file system.
class UnwritableDirectory : public MemoryFileSystem {
 public:
  explicit UnwritableDirectory(int error_number) : error_number_(error_number) {}
  int open(const char* path, int flags, mode_t mode) override {
    if ((flags & O_CREAT) == 0) return MemoryFileSystem::open(path, flags, mode);
    errno = error_number_;
    return -1;
  }

 private:
  int error_number_;
};

// The save's directory is tried before anything is asked: a week that
// cannot be saved ends before its first score, not after its last, with the
// save's own message and the file and cause for the script.
TEST(RunWeekChecks, ADirectoryThatCannotBeWrittenStopsBeforeAnyScore) {
  MemoryFileSystem season;
  ASSERT_EQ(run_in_memory(week_script(week_options(1, true)), season).status, kExitNormal);
  const DataFiles before = read_data_files(season);
  struct Case {
    int error_number;
    const char* cause;
  };
  for (const Case c : {Case{EROFS, "Read-only file system"}, Case{EACCES, "Permission denied"},
                       Case{EPERM, "Operation not permitted"}}) {
    SCOPED_TRACE(c.cause);
    UnwritableDirectory files(c.error_number);
    restore_data_files(before, files);
    MemoryConsole m;
    m.device.add_replies(week_script(week_options(2)));
    RunReport report;
    EXPECT_EQ(run_to_end(m.console, files, &report), kExitFatal);
    const std::string& shown = m.device.transcript();
    EXPECT_EQ(last_error_message(shown), "Disk Write Protect") << shown;
    EXPECT_EQ(shown.find("Enter points scored by"), std::string::npos);
    EXPECT_EQ(report.failure.cause(),
              std::string("FOOT1985.DAT cannot be saved: cannot create FOOT1985.DAT.tmp.save: ") +
                  c.cause);
    EXPECT_EQ(read_data_files(files), before);
    EXPECT_EQ(files.names(), season.names());
  }
}

TEST_F(RunWeek, LastWeekStartsTheNextSeasonAndLeavesThisOneAlone) {
  ASSERT_EQ(run(week_script(week_options(1, true))).status, kExitNormal);
  save_records_through(16);
  fs::remove("SCOR1985.CSV");  // weeks saved without their scores, as before the results file
  const std::string ratings = read_bytes("FOOT1985.DAT");
  const std::string statistics = read_bytes("CMLT1985.DAT");
  const Outcome out = run(week_script(week_options(16)));
  ASSERT_EQ(out.status, kExitNormal) << out.transcript;
  EXPECT_EQ(out.replies_left, 0u);
  EXPECT_EQ(read_bytes("FOOT1985.DAT"), ratings);
  EXPECT_EQ(read_bytes("CMLT1985.DAT"), statistics);
  EXPECT_EQ(fs::file_size("FOOT1986.DAT"), 128u);
  EXPECT_EQ(out.transcript.find("Prediction for week"), std::string::npos);
  EXPECT_NE(out.transcript.find("Ratings for week # 1 of 1986 Are now being saved..."),
            std::string::npos);
}

TEST_F(RunWeek, WeekNumberOutsideTheSeasonIsAskedAgain) {
  std::vector<std::string> replies = week_script(week_options(3));
  const auto week_reply = std::find(replies.begin(), replies.end(), "3");
  replies.insert(week_reply, {"0", "17", "2.5", "x"});
  save_records_through(3);
  write_bytes("CMLT1985.DAT", "");  // too short: the run stops once the week is taken
  const Outcome out = run(replies);
  EXPECT_EQ(out.status, kExitFatal);
  EXPECT_NE(out.transcript.find("Week number? 0\nWeek must be a whole number from 1 to 16\n"
                                "? 17\nWeek must be a whole number from 1 to 16\n"
                                "? 2.5\nWeek must be a whole number from 1 to 16\n"
                                "? x\n?Redo from start\n? 3\n"),
            std::string::npos)
      << out.transcript;
  EXPECT_NE(out.transcript.find("Input past end"), std::string::npos);
}

TEST_F(RunWeek, EndOfInputEndsTheRunWithNothingSaved) {
  std::vector<std::string> replies = week_script(week_options(1, true));
  replies.resize(replies.size() - 3);  // stop during the report pauses
  const Outcome out = run(replies);
  EXPECT_EQ(out.status, kExitBreak);
  EXPECT_NE(out.transcript.find("*Break*"), std::string::npos);
  EXPECT_EQ(fs::file_size("FOOT1985.DAT"), 128u);  // only the typed record 1
  EXPECT_FALSE(fs::exists("CMLT1985.DAT"));
}

// The end of every run: a printer that fails, mid-copy or only as it is
// closed, shows its error line once and makes the run a fatal one.
TEST_F(RunWeek, APrinterFailureEndsTheRunWithOneErrorLine) {
  WeekOptions printed = week_options(1, true);
  printed.copy_names = {"Ann"};
  struct Case {
    const char* name;
    bool at_close;
    bool saved;  // the week was saved before the printer failed
  };
  for (const Case c : {Case{"a write", false, false}, Case{"the close", true, false}}) {
    SCOPED_TRACE(c.name);
    fs::remove_all(dir.path() / "FOOT1985.DAT");
    fs::remove_all(dir.path() / "CMLT1985.DAT");
    MemoryConsole m;
    m.device.add_replies(week_script(printed));
    if (c.at_close) {
      m.printer.fail_close_with("Device Fault");
    } else {
      m.printer.fail_writes_with("Out of Paper");
    }
    EXPECT_EQ(run_to_end(m.console, system_file_ops()), kExitFatal);
    const std::string& shown = m.device.transcript();
    const std::string message = c.at_close ? "Device Fault" : "Out of Paper";
    EXPECT_EQ(last_error_message(shown), message) << shown;
    EXPECT_EQ(shown.find(" at address "), shown.rfind(" at address "));  // one error line
    EXPECT_EQ(fs::exists("CMLT1985.DAT"), c.saved);
  }
}

// Each game is asked once, whatever its margin: a win by exactly 9999 (the
// mark of a margin not yet typed) must not bring the loser's game back.
TEST_F(RunWeek, EveryGameIsAskedOnceWhateverItsMargin) {
  ASSERT_EQ(run(week_script(week_options(1, true))).status, kExitNormal);
  ReplyScript week2 = week_steps(week_options(2));
  week2.at("scores", 0) = "9999";
  week2.at("scores", 1) = "0";
  const Outcome out = run(week2.replies());
  ASSERT_EQ(out.status, kExitNormal) << out.transcript;
  EXPECT_EQ(out.replies_left, 0u);
  size_t prompts = 0;
  for (size_t at = out.transcript.find("Enter points scored by"); at != std::string::npos;
       at = out.transcript.find("Enter points scored by", at + 1)) {
    ++prompts;
  }
  EXPECT_EQ(prompts, 28u);
}

// The week typed must fit the saved season: a week whose ratings are not
// saved is asked again with nothing created, and a week run before is run
// again only on a yes, after saying what that does.
TEST_F(RunWeek, TheWeekTypedMustFitTheSavedSeason) {
  struct Case {
    const char* name;
    int saved_through;               // records saved before the run
    std::vector<std::string> first;  // replies typed at the week number first
    int week;                        // the week then run
    const char* shown;               // what the first replies were answered with
  };
  const Case cases[] = {
      {"a week beyond the saved ones",
       3,
       {"5"},
       3,
       "No ratings are saved for week 5: the next week to run is 3\nWeek number? "},
      {"week 1 of a new season without typed ratings",
       0,
       {"1", "n", "n"},
       1,
       "No ratings are saved for week 1: the next week to run is 1\nWeek number? "},
      {"a later week run before, declined",
       3,
       {"2", ""},
       3,
       "Week 2 was run before.\nRunning it again counts its games twice.\nRun it anyway? \n"
       "Week number? "},
      {"week 1 run before, declined",
       3,
       {"1", "no"},
       3,
       "Week 1 was run before.\nRunning it again replaces the statistics of weeks 1 to 2.\n"
       "Run it anyway? no\nWeek number? "},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    fs::remove_all(dir.path() / "FOOT1985.DAT");
    fs::remove_all(dir.path() / "CMLT1985.DAT");
    fs::remove_all(dir.path() / "SCOR1985.CSV");
    if (c.saved_through > 0) {
      ASSERT_EQ(run(week_script(week_options(1, true))).status, kExitNormal);
      for (int w = 2; w < c.saved_through; ++w) {
        ASSERT_EQ(run(week_script(week_options(w))).status, kExitNormal);
      }
    }
    const std::string ratings = c.saved_through > 0 ? read_bytes("FOOT1985.DAT") : "";
    const ReplyScript steps = week_steps(week_options(c.week, c.week == 1));
    std::vector<std::string> replies = steps.replies();
    replies.insert(replies.begin() + static_cast<std::ptrdiff_t>(steps.start_of("week number")),
                   c.first.begin(), c.first.end());
    const Outcome out = run(replies);
    ASSERT_EQ(out.status, kExitNormal) << out.transcript;
    EXPECT_EQ(out.replies_left, 0u);
    EXPECT_NE(out.transcript.find(c.shown), std::string::npos) << out.transcript;
    // The week run is the one typed last: its record is the one added.
    const std::string after = read_bytes("FOOT1985.DAT");
    EXPECT_EQ(saved_record_count(after, kBuiltInTeams), c.week + 1);
    if (!ratings.empty()) {
      EXPECT_EQ(after.substr(0, 112 * c.week), ratings.substr(0, 112 * c.week));
    }
  }
}

TEST_F(RunWeek, AWeekRunBeforeIsRunAgainOnAYes) {
  ASSERT_EQ(run(week_script(week_options(1, true))).status, kExitNormal);
  ASSERT_EQ(run(week_script(week_options(2))).status, kExitNormal);
  const ReplyScript steps = week_steps(week_options(2));
  std::vector<std::string> replies = steps.replies();
  replies.insert(replies.begin() + static_cast<std::ptrdiff_t>(steps.end_of("week number")), "y");
  const Outcome out = run(replies);
  ASSERT_EQ(out.status, kExitNormal) << out.transcript;
  EXPECT_EQ(out.replies_left, 0u);
  SeasonStatistics s;
  ASSERT_TRUE(load_cumulative_statistics(system_file_ops(), "CMLT1985.DAT", kBuiltInTeams, s).ok());
  float games = 0;
  for (int t = 1; t <= kBuiltInTeams; ++t)
    for (int c = 1; c <= kColumns; ++c) games = games + s.record_table[t][c];
  EXPECT_EQ(games, 3 * 28);  // week 2 counted twice, as the question said
}

// The season's files after each week of a whole season, run in memory:
// entry w after week w (entry 16 a finished season).
const std::vector<DataFiles>& season_after_weeks() {
  static const std::vector<DataFiles> after = [] {
    MemoryFileSystem files;
    std::vector<DataFiles> saved(1);
    for (int week = 1; week <= kBuiltInWeeks; ++week) {
      const int status = run_in_memory(week_script(week_options(week, week == 1)), files).status;
      if (status != kExitNormal) throw std::runtime_error("week " + std::to_string(week));
      saved.push_back(read_data_files(files));
    }
    return saved;
  }();
  return after;
}

// The replies of a run up to the week number, which then is not typed.
std::vector<std::string> replies_before_the_week() {
  const ReplyScript steps = week_steps(week_options(2));
  const std::vector<std::string>& all = steps.replies();
  return {all.begin(), all.begin() + static_cast<std::ptrdiff_t>(steps.start_of("week number"))};
}

// Every season file is read before anything is asked, and files that
// disagree on the weeks saved stop the run then, naming what each holds;
// nothing is written. Files that agree reach the week number.
TEST(RunWeekGuard, FilesThatDisagreeOnTheWeeksSavedStopTheRunBeforeAnyQuestion) {
  const std::vector<DataFiles>& after = season_after_weeks();
  const auto with = [](DataFiles files, auto change) {
    change(files);
    return files;
  };
  DataFiles first_ratings_only;
  first_ratings_only.ratings = after[1].ratings->substr(0, kBlockBytes);
  const std::string disagree = "the season's files disagree: ";
  const std::string rebuild = "; run football-replay --rebuild to make them agree";
  struct Case {
    const char* name;
    DataFiles files;
    std::string cause;  // "" when the files agree
  };
  const Case cases[] = {
      // Each file missing in turn, after week 5.
      {"the ratings missing", with(after[5], [](DataFiles& f) { f.ratings.reset(); }),
       disagree +
           "FOOT1985.DAT is missing (no week saved), SCOR1985.CSV holds weeks 1 to 5, "
           "CMLT1985.DAT is there" +
           rebuild},
      {"the statistics missing", with(after[5], [](DataFiles& f) { f.statistics.reset(); }),
       disagree +
           "FOOT1985.DAT holds the ratings into week 6 (weeks 1 to 5 saved), SCOR1985.CSV holds "
           "weeks 1 to 5, CMLT1985.DAT is missing" +
           rebuild},
      {"the results missing, as before the results file",
       with(after[5], [](DataFiles& f) { f.results.reset(); }), ""},
      {"the ratings and the results missing",
       with(after[5],
            [](DataFiles& f) {
              f.ratings.reset();
              f.results.reset();
            }),
       disagree +
           "FOOT1985.DAT is missing (no week saved), SCOR1985.CSV is missing, CMLT1985.DAT is "
           "there" +
           rebuild},
      // Two files of different saves.
      {"the ratings of week 3, the results of week 5",
       with(after[5], [&](DataFiles& f) { f.ratings = after[2].ratings; }),
       disagree +
           "FOOT1985.DAT holds the ratings into week 3 (weeks 1 to 2 saved), SCOR1985.CSV holds "
           "weeks 1 to 5, CMLT1985.DAT is there" +
           rebuild},
      {"the results of week 3, the ratings of week 5",
       with(after[5], [&](DataFiles& f) { f.results = after[3].results; }),
       disagree +
           "FOOT1985.DAT holds the ratings into week 6 (weeks 1 to 5 saved), SCOR1985.CSV holds "
           "weeks 1 to 3, CMLT1985.DAT is there" +
           rebuild},
      {"results without week 4",
       with(after[5],
            [&](DataFiles& f) {
              const std::string& five = *after[5].results;
              const std::string& three = *after[3].results;
              const std::string& four = *after[4].results;
              f.results = three + five.substr(four.size());
            }),
       disagree +
           "FOOT1985.DAT holds the ratings into week 6 (weeks 1 to 5 saved), SCOR1985.CSV holds "
           "weeks 1 to 3 and 5, CMLT1985.DAT is there" +
           rebuild},
      {"statistics beside the first ratings",
       with(first_ratings_only, [&](DataFiles& f) { f.statistics = after[5].statistics; }),
       disagree +
           "FOOT1985.DAT holds the ratings into week 1 (no week saved), SCOR1985.CSV is missing, "
           "CMLT1985.DAT is there" +
           rebuild},
      {"the first ratings alone", first_ratings_only, ""},
      {"no files at all", DataFiles{}, ""},
      // The finished season.
      {"a finished season", after[16], ""},
      {"a finished season without its results",
       with(after[16], [](DataFiles& f) { f.results.reset(); }), ""},
      {"a finished season without the next season's ratings",
       with(after[16], [](DataFiles& f) { f.next_ratings.reset(); }),
       disagree +
           "FOOT1985.DAT holds the ratings into week 16 (weeks 1 to 15 saved), FOOT1986.DAT holds "
           "no ratings (week 16 not saved), SCOR1985.CSV holds weeks 1 to 16, CMLT1985.DAT is "
           "there" +
           rebuild},
      {"a finished season without its statistics",
       with(after[16], [](DataFiles& f) { f.statistics.reset(); }),
       disagree +
           "FOOT1985.DAT holds the ratings into week 16 (weeks 1 to 15 saved), FOOT1986.DAT holds "
           "the next season's first ratings, SCOR1985.CSV holds weeks 1 to 16, CMLT1985.DAT is "
           "missing" +
           rebuild},
      {"a finished season with the results of week 14",
       with(after[16], [&](DataFiles& f) { f.results = after[14].results; }),
       disagree +
           "FOOT1985.DAT holds the ratings into week 16 (weeks 1 to 15 saved), FOOT1986.DAT holds "
           "the next season's first ratings, SCOR1985.CSV holds weeks 1 to 14, CMLT1985.DAT is "
           "there" +
           rebuild},
      // The next season's file begun on its own: week 16 is still to run.
      {"the next season's ratings before week 16",
       with(after[15], [&](DataFiles& f) { f.next_ratings = after[16].next_ratings; }), ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    MemoryFileSystem files;
    restore_data_files(c.files, files);
    MemoryConsole m;
    m.device.add_replies(replies_before_the_week());
    RunReport report;
    const int status = run_to_end(m.console, files, &report);
    const std::string& shown = m.device.transcript();
    EXPECT_EQ(read_data_files(files), c.files);
    EXPECT_EQ(files.names().size(), c.files.count());
    if (c.cause.empty()) {
      EXPECT_EQ(status, kExitBreak) << shown;  // the replies end at the week number
      EXPECT_NE(shown.find("Week number? "), std::string::npos) << shown;
      continue;
    }
    EXPECT_EQ(status, kExitFatal);
    EXPECT_EQ(last_error_message(shown), "File not found") << shown;
    EXPECT_EQ(shown.find('?'), std::string::npos) << shown;  // nothing was asked
    EXPECT_EQ(report.failure.cause(), c.cause);
  }
}

// A finished season says so at the week number, and any week of it is run
// again only on a yes: the default declines.
TEST(RunWeekGuard, AFinishedSeasonAsksBeforeRunningAWeekAgain) {
  const DataFiles finished = season_after_weeks()[16];
  MemoryFileSystem files;
  restore_data_files(finished, files);
  const ReplyScript steps = week_steps(week_options(5));
  std::vector<std::string> replies = steps.replies();
  replies.insert(replies.begin() + static_cast<std::ptrdiff_t>(steps.end_of("week number")), "y");
  replies.insert(replies.begin() + static_cast<std::ptrdiff_t>(steps.start_of("week number")),
                 {"16", ""});
  const MemoryRun out = run_in_memory(replies, files);
  ASSERT_EQ(out.status, kExitNormal) << out.transcript;
  EXPECT_EQ(out.replies_left, 0u);
  EXPECT_NE(out.transcript.find("Every week of the season is saved.\nWeek number? 16\n"
                                "Week 16 was run before.\n"
                                "Running it again replaces the next season's first ratings.\n"
                                "Run it anyway? \nWeek number? 5\nWeek 5 was run before.\n"
                                "Running it again counts its games twice.\nRun it anyway? y\n"),
            std::string::npos)
      << out.transcript;
  // Week 5 was run: its games are in the statistics twice; week 16 was not.
  const DataFiles after = read_data_files(files);
  EXPECT_EQ(after.next_ratings, finished.next_ratings);
  EXPECT_EQ(after.results, finished.results);  // week 5's games, replaced by the same
  EXPECT_NE(after.statistics, finished.statistics);
  EXPECT_NE(out.transcript.find("Ratings for week # 6 of 1985 are now being saved...."),
            std::string::npos);
}

}  // namespace
}  // namespace football

// Week 2 run on data files that are damaged, oddly laid out or hold extreme
// numbers: each run either does what the file layout allows or ends with a
// clear message, and a run that ends early leaves both files as they were.

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "console/memory_device.h"
#include "data_files.h"
#include "memory_run.h"
#include "season_script.h"
#include "storage/memory_file_system.h"
#include "storage/ratings_file.h"
#include "storage/statistics_file.h"
#include "support/statistics_readable.h"

namespace football {
namespace {

std::string replace_all(std::string text, const std::string& from, const std::string& to) {
  for (size_t at = 0; (at = text.find(from, at)) != std::string::npos; at += to.size()) {
    text.replace(at, from.size(), to);
  }
  return text;
}

// The statistics without the end mark and the fill after it.
std::string lines_of(const std::string& statistics) {
  return statistics.substr(0, statistics.find('\x1a'));
}

// Every field of record 2 set to the same four bytes.
void set_record_two(std::string& ratings, StoredSingle field) {
  for (int k = 0; k < kBuiltInTeams; ++k) {
    for (int i = 0; i < 4; ++i)
      ratings[record_bytes(kBuiltInTeams) + 4 * k + i] = static_cast<char>(field[i]);
  }
}

enum class Outcome {
  same_save,   // a normal end that saves what the undamaged files give
  normal_end,  // a normal end; the save is sound (checked below)
  fatal,       // ends with `message`, files untouched
  refused,     // the week typed does not fit the files: asked again, files untouched
};

struct BadInput {
  const char* name;
  std::function<void(DataFiles&)> spoil;
  Outcome outcome;
  const char* message = "";
  std::function<void(ReplyScript&)> retype = nullptr;
};

// The statistics saved by a normal end can be read again.
bool statistics_load(const std::string& bytes) {
  MemoryFileSystem files;
  files.put("check.dat", bytes);
  return statistics_readable(files, "check.dat");
}

TEST(BadDataFiles, EachEndsAsTheLayoutAllowsOrWithAClearMessage) {
  auto statistics = [](std::function<std::string(std::string)> change) {
    return [change](DataFiles& f) { f.statistics = change(*f.statistics); };
  };
  auto ratings = [](std::function<void(std::string&)> change) {
    return [change](DataFiles& f) { change(*f.ratings); };
  };
  // The first team's record cells (home won, lost): every game count of the
  // points report is their sum.
  auto records = [](const char* value) {
    return [value](std::string s) {
      return replace_all(
          s, " 0  0  0 \r\n 0  0  0 \r\n 0  0  0 \r\n",
          std::string(" 0 ") + value + "  0 \r\n 0 " + value + "  0 \r\n" + " 0  0  0 \r\n");
    };
  };
  std::string junk;
  for (int i = 0; i < 3000; ++i) junk += static_cast<char>(i * 37 % 251);

  const std::vector<BadInput> cases = {
      // Statistics laid out differently: the reader only counts numbers.
      {"no end mark", statistics(lines_of), Outcome::same_save},
      {"CR without LF",
       statistics([](std::string s) { return replace_all(lines_of(s), "\r\n", "\r"); }),
       Outcome::same_save},
      {"LF without CR", statistics([](std::string s) { return replace_all(s, "\r\n", "\n"); }),
       Outcome::same_save},
      {"all numbers on one line",
       statistics([](std::string s) { return replace_all(s, "\r\n", " "); }), Outcome::same_save},
      {"commas between the numbers",
       statistics([](std::string s) { return replace_all(s, "  ", ","); }), Outcome::same_save},
      {"40000 blanks before the first number",
       statistics([](std::string s) { return std::string(40000, ' ') + s; }), Outcome::same_save},
      {"-0 for every 0", statistics([](std::string s) { return replace_all(s, " 0 ", "-0 "); }),
       Outcome::same_save},
      {"junk after the last number",
       statistics([&junk](std::string s) { return lines_of(s) + junk; }), Outcome::same_save},
      {"1E38 games", statistics(records("1E38")), Outcome::normal_end},
      // Damaged statistics.
      {"empty", statistics([](std::string) { return std::string(); }), Outcome::fatal,
       "Input past end"},
      {"cut in the middle", statistics([](std::string s) { return s.substr(0, s.size() / 2); }),
       Outcome::fatal, "Input past end"},
      {"end mark in line 100", statistics([](std::string s) {
         size_t at = 0;
         for (int line = 1; line < 100; ++line) at = s.find('\n', at) + 1;
         return s.insert(at, 1, '\x1a');
       }),
       Outcome::fatal, "Input past end"},
      {"text that is not a number", statistics([](std::string s) { return "abc" + s; }),
       Outcome::fatal, "Bad number in CMLT1985.DAT"},
      {"a number of 40000 digits",
       statistics([](std::string s) { return std::string(40000, '7') + s; }), Outcome::fatal,
       "Bad number in CMLT1985.DAT"},
      // Files no season makes are refused before any score, without being
      // read whole.
      {"statistics far larger than a season's",
       statistics([](std::string s) { return std::string(100000, ' ') + s; }), Outcome::fatal,
       "CMLT1985.DAT is too large for a season (over 64 KiB)"},
      {"ratings far larger than a season's",
       ratings([](std::string& r) { r.resize(100000, '\0'); }), Outcome::fatal,
       "FOOT1985.DAT is too large for a season (over 64 KiB)"},
      {"a number beyond single precision", statistics([](std::string s) { return " 1E39 " + s; }),
       Outcome::fatal, "Bad number in CMLT1985.DAT"},
      {"binary junk", statistics([&junk](std::string) { return junk; }), Outcome::fatal,
       "Bad number in CMLT1985.DAT"},
      {"3E38 games, whose sum overflows", statistics(records("3E38")), Outcome::fatal, "Overflow"},
      // Damaged or extreme ratings.
      {"ratings of odd length, a part of record 3 there",
       ratings([](std::string& r) { r.resize(300, '\x55'); }), Outcome::same_save},
      // Record 2 cut off: alone, the other files still hold week 1; in a
      // season of record 1 only, week 2 is not saved.
      {"ratings of odd length, record 2 missing", ratings([](std::string& r) { r.resize(113); }),
       Outcome::fatal, "File not found"},
      {"ratings of odd length, record 2 never saved",
       [](DataFiles& f) {
         f.ratings->resize(113);
         f.statistics.reset();
         f.results.reset();
       },
       Outcome::refused},
      {"stored exponent 255, the largest ratings", ratings([](std::string& r) {
         set_record_two(r, {0xff, 0xff, 0x7f, 0xff});
       }),
       Outcome::normal_end},
      {"every byte FF, the most negative ratings", ratings([](std::string& r) {
         set_record_two(r, {0xff, 0xff, 0xff, 0xff});
       }),
       Outcome::normal_end},
      {"stored exponent 1, below the normal range", ratings([](std::string& r) {
         set_record_two(r, {0x01, 0x00, 0x00, 0x01});
       }),
       Outcome::normal_end},
      // Typed scores whose margin is beyond single precision.
      {"scores 3E38 and -3E38", [](DataFiles&) {}, Outcome::fatal, "Overflow",
       [](ReplyScript& replies) {
         replies.at("scores", 0) = "3E38";
         replies.at("scores", 1) = "-3E38";
       }},
  };

  MemoryFileSystem files;
  ASSERT_EQ(run_in_memory(week_script(week_options(1, true)), files).status, kExitNormal);
  const DataFiles good = read_data_files(files);
  const ReplyScript replies = week_steps(week_options(2));
  ASSERT_EQ(run_in_memory(replies.replies(), files).status, kExitNormal);
  const DataFiles good_save = read_data_files(files);

  for (const BadInput& c : cases) {
    SCOPED_TRACE(c.name);
    DataFiles before = good;
    c.spoil(before);
    restore_data_files(before, files);
    ReplyScript typed = replies;
    if (c.retype) c.retype(typed);
    const MemoryRun out = run_in_memory(typed.replies(), files);
    const DataFiles after = read_data_files(files);
    EXPECT_EQ(files.names().size(), after.count())
        << "a file beside the data files: " << ::testing::PrintToString(files.names());
    switch (c.outcome) {
      case Outcome::same_save:
        EXPECT_EQ(out.status, kExitNormal) << out.transcript;
        EXPECT_EQ(after, good_save);
        break;
      case Outcome::normal_end: {
        EXPECT_EQ(out.status, kExitNormal) << out.transcript;
        // Record 3 is the only part of the ratings that changes.
        ASSERT_TRUE(after.ratings);
        EXPECT_EQ(after.ratings->size() % kBlockBytes, 0u);
        const size_t kept =
            std::min<size_t>(before.ratings->size(), 2 * record_bytes(kBuiltInTeams));
        EXPECT_EQ(after.ratings->substr(0, kept), before.ratings->substr(0, kept));
        ASSERT_TRUE(after.statistics);
        EXPECT_TRUE(statistics_load(*after.statistics));
        break;
      }
      case Outcome::fatal:
        EXPECT_EQ(out.status, kExitFatal);
        EXPECT_EQ(last_error_message(out.transcript), c.message) << out.transcript;
        EXPECT_EQ(after, before);
        break;
      case Outcome::refused:
        EXPECT_EQ(out.status, kExitBreak);  // the replies end at the week asked again
        EXPECT_NE(out.transcript.find("No ratings are saved for week 2"), std::string::npos)
            << out.transcript;
        EXPECT_EQ(after, before);
        break;
    }
  }
}

TEST(BadDataFiles, AStatisticsValueBeyondSinglePrecisionIsNeverSaved) {
  MemoryFileSystem files;
  files.put(kStatisticsName, "last week");
  for (const float value : {INFINITY, -INFINITY, NAN}) {
    SeasonStatistics s;
    s.spread_table[kBuiltInTeams][kColumns] = value;
    EXPECT_EQ(save_cumulative_statistics(files, kStatisticsName, kBuiltInTeams, s).message(),
              "Overflow");
    EXPECT_EQ(files.contents(kStatisticsName), "last week");
    EXPECT_EQ(files.names(), std::vector<std::string>{kStatisticsName});
  }
}

}  // namespace
}  // namespace football

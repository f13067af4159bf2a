#include "dialogue/first_ratings.h"

#include <gtest/gtest.h>

#include "console/memory_device.h"
#include "league/league.h"
#include "memory_run.h"
#include "season_script.h"
#include "storage/ratings_file.h"
#include "temp_dir.h"

namespace football {
namespace {

std::vector<std::string> ratings_replies(int base) {
  std::vector<std::string> r;
  for (int k = 1; k <= kBuiltInTeams; ++k) r.push_back(std::to_string(base + k));
  return r;
}

TEST(InitialRatings, ARetypedListReplacesTheFirst) {
  MemoryConsole m;
  ReplyScript replies;
  replies.add("first list", ratings_replies(0));
  replies.add("not all right", {"no"});
  std::vector<std::string> second = ratings_replies(100);
  second.insert(second.begin() + 2, "abc");  // refused for team 3 only
  replies.add("second list", second);
  replies.add("all right", {"yes"});
  replies.add("save pause", {""});
  m.device.add_replies(replies.replies());

  TeamTable rating{};
  enter_initial_ratings(m.console, built_in_league(), rating);
  EXPECT_EQ(m.device.replies_left(), 0u);
  for (int k = 1; k <= kBuiltInTeams; ++k) EXPECT_EQ(rating[k], 100 + k);

  const auto& screens = m.device.screens();
  EXPECT_EQ(screens[0].substr(0, 36), "Enter team ratings\nIndianapolis   ?");
  // After "no" the list starts over on a cleared screen.
  EXPECT_EQ(screens[29].substr(0, 36), "Enter team ratings\nIndianapolis   ?");
  EXPECT_NE(screens[32].find("Miami          ? abc\n?Redo from start\n?"), std::string::npos);
  EXPECT_EQ(screens.back(), "Push enter when ready to save data?");
  EXPECT_EQ(m.console.screen().text(), "");
}

TEST(InitialRatings, TheTypedListIsSavedAsRecordOneBeforeTheWeekIsPlayed) {
  TempDir dir;
  // An existing file with records 1 to 3: the run writes records 1 and 2.
  // The statistics of weeks 1 and 2 beside it, which week 1 does not read.
  const std::string old(384, '\x07');
  write_bytes("FOOT1985.DAT", old);
  write_bytes("CMLT1985.DAT", "weeks 1 and 2");
  WeekOptions week1 = week_options(1, true);
  week1.first_ratings = ratings_replies(100);
  const ReplyScript steps = week_steps(week1);
  std::vector<std::string> replies = steps.replies();
  // Three records are saved: week 1 was run before, and is run again.
  replies.insert(replies.begin() + static_cast<std::ptrdiff_t>(steps.end_of("week number")), "y");
  const MemoryRun run = run_in_memory(replies);
  ASSERT_EQ(run.status, kExitNormal) << run.transcript;
  EXPECT_NE(
      run.transcript.find(
          "Push enter when ready to save data? \n[clear screen]\nData is now being saved....."),
      std::string::npos)
      << run.transcript.substr(0, 2000);

  const std::string file = read_bytes("FOOT1985.DAT");
  ASSERT_EQ(file.size(), 384u);
  EXPECT_EQ(file.substr(224), old.substr(224));
  TeamTable record1{};
  decode_ratings_record(file, 1, kBuiltInTeams, record1);
  for (int k = 1; k <= kBuiltInTeams; ++k) EXPECT_EQ(record1[k], 100 + k) << k;
}

}  // namespace
}  // namespace football

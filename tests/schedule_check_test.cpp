/*
 * Runs check_schedule on the built-in league and on copies with one damaged game, then compares
 * its return value with what it leaves on the memory console's screen and printer.
 */
#include "dialogue/schedule_check.h"

#include <gtest/gtest.h>

#include "console/memory_device.h"
#include "league/league.h"
#include "league/schedule.h"

namespace football {
namespace {

TEST(ScheduleCheck, BuiltInScheduleIsPerfect) {
  MemoryConsole m;
  EXPECT_TRUE(check_schedule(built_in_league(), true, m.console));
  const std::string screen = m.console.screen().text();
  EXPECT_EQ(screen.substr(0, screen.find_last_not_of('\n') + 1),
            "Processing .....\nTotal not all right = 0\nEverything is perfect");
  EXPECT_EQ(m.console.screen().row_text(2).substr(0, 24), "Total not all right = 0 ");
  EXPECT_EQ(m.printer.bytes(), "Total not all right = 0 \r\n\x8c");
}

TEST(ScheduleCheck, InconsistentGamesAreListedFromBothSides) {
  struct Case {
    const char* name;
    int third, sixth;  // week 5 entries of teams 3 and 6
  };
  // The opponents still agree and only the signs clash: 6 and 3 put both teams at home, -6 and -3
  // both away.
  for (const Case c : {Case{"both at home", 6, 3}, Case{"both away", -6, -3}}) {
    SCOPED_TRACE(c.name);
    MemoryConsole m;
    League s = built_in_league();
    s.schedule[3][5] = c.third;
    s.schedule[6][5] = c.sixth;
    EXPECT_FALSE(check_schedule(s, false, m.console));
    const ScreenGrid& g = m.console.screen();
    // One bad game counts twice, once from each team's row, so the total is 2. No other team is
    // listed, so teams 3 and 6 must already meet in week 5.
    EXPECT_EQ(g.row_text(2).substr(0, 20), " 3  5 Not all right ");
    EXPECT_EQ(g.row_text(3).substr(0, 20), " 6  5 Not all right ");
    EXPECT_EQ(g.row_text(4).substr(0, 24), "Total not all right = 2 ");
    EXPECT_EQ(g.text().find("Everything is perfect"), std::string::npos);
    EXPECT_EQ(m.printer.bytes(), "");  // no printouts asked for
  }
}

}  // namespace
}  // namespace football

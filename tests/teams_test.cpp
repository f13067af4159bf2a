#include "league/teams.h"

#include <gtest/gtest.h>

#include "console/memory_device.h"
#include "console/run_end.h"

namespace football {
namespace {

TEST(Teams, EveryNameIsFifteenCharacters) {
  for (int k = 1; k <= kTeams; ++k) EXPECT_EQ(team_names[k].size(), 15u) << k;
  EXPECT_EQ(team_names[15], "New York Giants");
  EXPECT_EQ(team_names[27], "Rams           ");
}

TEST(Teams, NameGoesToThePrinterOnlyForUpperCaseY) {
  for (const char* printer_on : {"Y", "y", "N", ""}) {
    MemoryConsole m;
    SeasonState s;
    s.printer_on = printer_on;
    write_team_name(s, m.console, 27);
    write_team_name(s, m.console, 15);
    // Two names in a row touch, 30 characters on one line.
    EXPECT_EQ(m.console.screen().row_text(1).substr(0, 31), "Rams           New York Giants ");
    m.console.end_line(Channel::printer);
    m.console.finish_run();
    const std::string expected =
        std::string(printer_on) == "Y" ? "Rams           New York Giants\r\n" : "\r\n";
    EXPECT_EQ(m.printer.bytes(), expected) << printer_on;
  }
}

TEST(Teams, IndexesOutsideTheLeague) {
  MemoryConsole m;
  SeasonState s;
  write_team_name(s, m.console, 29);
  write_team_name(s, m.console, 255);
  EXPECT_EQ(m.console.column(Channel::screen), 0);
  write_team_name(s, m.console, 1.4f);  // rounded to team 1
  EXPECT_EQ(m.console.column(Channel::screen), 15);

  struct Case {
    float index;
    const char* message;
  };
  for (const Case c : {Case{0, "Illegal function call"}, Case{-3, "Illegal function call"},
                       Case{256, "Illegal function call"}, Case{40000, "Overflow"}}) {
    MemoryConsole f;
    try {
      write_team_name(s, f.console, c.index);
      ADD_FAILURE() << c.index << " was accepted";
    } catch (const RunEnd& end) {
      EXPECT_EQ(end.status, kExitFatal);
    }
    EXPECT_NE(f.console.screen().text().find(c.message), std::string::npos) << c.index;
  }
}

}  // namespace
}  // namespace football

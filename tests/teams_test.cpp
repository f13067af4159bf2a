#include "model/teams.h"

#include <gtest/gtest.h>

#include "console/memory_device.h"
#include "console/output.h"
#include "console/run_end.h"

namespace football {
namespace {

TEST(Teams, EveryNameIsFifteenCharacters) {
  for (int k = 1; k <= kTeams; ++k) EXPECT_EQ(team_names[k].size(), 15u) << k;
  EXPECT_EQ(team_names[15], "New York Giants");
  EXPECT_EQ(team_names[27], "Rams           ");
}

TEST(Teams, NameGoesToThePrinterOnlyWhilePrinting) {
  for (const bool printing : {true, false}) {
    MemoryConsole m;
    Output out(m.console, printing);
    write_team_name(out, 27);
    write_team_name(out, 15);
    // Two names in a row touch, 30 characters on one line.
    EXPECT_EQ(m.console.screen().row_text(1).substr(0, 31), "Rams           New York Giants ");
    m.console.end_line(Channel::printer);
    const std::string expected = printing ? "Rams           New York Giants\r\n" : "\r\n";
    EXPECT_EQ(m.printer.bytes(), expected) << printing;
  }
}

TEST(Teams, IndexesOutsideTheLeague) {
  MemoryConsole m;
  Output out(m.console, false);
  write_team_name(out, 29);
  write_team_name(out, 255);
  EXPECT_EQ(m.console.column(Channel::screen), 0);

  for (const int index : {0, -3, 256, 40000}) {
    MemoryConsole f;
    Output other(f.console, false);
    try {
      write_team_name(other, index);
      ADD_FAILURE() << index << " was accepted";
    } catch (const RunEnd& end) {
      EXPECT_EQ(end.status, kExitFatal);
      EXPECT_EQ(end.failure.message(), "Illegal function call") << index;
    }
  }
}

}  // namespace
}  // namespace football

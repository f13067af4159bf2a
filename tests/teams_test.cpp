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

// The divisions follow one another through the league order without a gap
// or an overlap, and each team is where 1985 had it.
TEST(Teams, TheSixDivisionsHoldEveryTeamOnceInLeagueOrder) {
  int next = 1;
  for (const Division& d : divisions) {
    EXPECT_EQ(d.first, next) << d.name;
    EXPECT_GE(d.last, d.first + 3) << d.name;  // four or five teams each
    EXPECT_LE(d.last, d.first + 4) << d.name;
    next = d.last + 1;
  }
  EXPECT_EQ(next, kTeams + 1);

  const auto division_of = [](int k) -> std::string_view {
    for (const Division& d : divisions) {
      if (k >= d.first && k <= d.last) return d.name;
    }
    return "none";
  };
  const struct {
    std::string_view team;
    std::string_view division;
  } cases[] = {
      {"Indianapolis", "AFC East"},    {"New York Jets", "AFC East"}, {"Pittsburgh", "AFC Central"},
      {"Cincinnati", "AFC Central"},   {"Raiders", "AFC West"},       {"San Diego", "AFC West"},
      {"New York Giants", "NFC East"}, {"Washington", "NFC East"},    {"Chicago", "NFC Central"},
      {"Tampa Bay", "NFC Central"},    {"Atlanta", "NFC West"},       {"San Francisco", "NFC West"},
  };
  for (const auto& c : cases) {
    const int k = team_named(c.team);
    ASSERT_NE(k, 0) << c.team;
    EXPECT_EQ(division_of(k), c.division) << c.team;
  }
}

// Every team by the name the program writes, and nothing else: a name that
// differs in case, padding or one letter, or shares a slot of length and
// first letter with another (New England, New Orleans), is not taken for it.
TEST(Teams, APlainNameIsFoundExactly) {
  for (int k = 1; k <= kTeams; ++k) EXPECT_EQ(team_with_plain_name(plain_team_name(k)), k) << k;
  for (const std::string_view other :
       {"", "rams", "Rams ", " Rams", "New Englanc", "New Orleanz", "New York Giants ", "27",
        "Raiders\r\n", "NEW ORLEANS", "Ne", "\x80", "A really long name here"}) {
    EXPECT_EQ(team_with_plain_name(other), 0) << other;
  }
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

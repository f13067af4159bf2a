#include "league/teams.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <string>
#include <string_view>
#include <utility>

#include "console/memory_device.h"
#include "console/output.h"
#include "console/run_end.h"
#include "league/league.h"

namespace football {
namespace {

TEST(Teams, EveryNameIsFifteenCharacters) {
  for (int k = 1; k <= kBuiltInTeams; ++k) EXPECT_EQ(team_names[k].size(), 15u) << k;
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
  EXPECT_EQ(next, kBuiltInTeams + 1);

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
    const int k = team_named(built_in_league(), c.team);
    ASSERT_NE(k, 0) << c.team;
    EXPECT_EQ(division_of(k), c.division) << c.team;
  }
}

// A team as a person names it: its name without the padding in any case,
// with blanks or tabs around it, or its number 1 to 28. A name that differs
// by a letter, keeps a blank inside, or is cut short or made longer is no
// team, nor is a number outside the league.
TEST(Teams, ATeamIsNamedByItsNameInAnyCaseOrItsNumber) {
  for (int k = 1; k <= kBuiltInTeams; ++k) {
    SCOPED_TRACE(k);
    const std::string name(plain_team_name(k));
    EXPECT_EQ(team_named(built_in_league(), name), k);
    EXPECT_EQ(team_named(built_in_league(), team_names[k]), k);  // the padded name
    EXPECT_EQ(team_named(built_in_league(), std::to_string(k)), k);
    std::string other_case = name;
    for (char& c : other_case) c = static_cast<char>(c ^ (c >= 'A' ? 0x20 : 0));
    EXPECT_EQ(team_named(built_in_league(), other_case), k) << other_case;
    EXPECT_EQ(team_named(built_in_league(), name.substr(0, name.size() - 1)), 0);
    EXPECT_EQ(team_named(built_in_league(), name + "s"), 0);
  }
  const std::pair<std::string_view, int> cases[] = {
      {" \tNew York Giants\t ", 15},
      {"NEW ORLEANS", 26},
      {"san francisco", 28},
      {"05", 5},
      {" 27 ", 27},
      {"", 0},
      {"   ", 0},
      {"0", 0},
      {"00", 0},
      {"29", 0},
      {"100", 0},
      {"-1", 0},
      {"+1", 0},
      {"New  York Giants", 0},
      {"New Englanc", 0},
      {"Rams\r\n", 0},
      {"Ram s", 0},
      {"\x80", 0},
  };
  for (const auto& [text, team] : cases)
    EXPECT_EQ(team_named(built_in_league(), text), team) << text;
}

TEST(Teams, NameGoesToThePrinterOnlyWhilePrinting) {
  for (const bool printing : {true, false}) {
    MemoryConsole m;
    Output out(m.console, printing);
    write_team_name(out, built_in_league(), 27);
    write_team_name(out, built_in_league(), 15);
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
  write_team_name(out, built_in_league(), 29);
  write_team_name(out, built_in_league(), 255);
  EXPECT_EQ(m.console.column(Channel::screen), 0);

  for (const int index : {0, -3, 256, 40000}) {
    MemoryConsole f;
    Output other(f.console, false);
    try {
      write_team_name(other, built_in_league(), index);
      ADD_FAILURE() << index << " was accepted";
    } catch (const RunEnd& end) {
      EXPECT_EQ(end.status, kExitFatal);
      EXPECT_EQ(end.failure.message(), "Illegal function call") << index;
    }
  }
}

}  // namespace
}  // namespace football

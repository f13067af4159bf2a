#include "model/teams.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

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

// A name found at the start of a text is the name exactly, then the byte
// asked for after it, whatever follows in the sixteen bytes looked at: each
// team with a comma after its name and other text after that, and each
// name with one byte changed at each place in it (in either word of the
// comparison), cut short, made longer, or followed by another byte, which
// find nothing or the team they are the name of. The plain name lookup
// agrees on every one of them.
TEST(Teams, APlainNameBeforeAByteIsFoundExactly) {
  struct Case {
    std::string text;  // the name and the bytes after it
    int team;          // 0 for none
  };
  std::vector<Case> cases;
  for (int k = 1; k <= kTeams; ++k) {
    const std::string name(plain_team_name(k));
    cases.push_back({name + ",24,Dallas,17", k});
    cases.push_back({name + ",", k});
    cases.push_back({name + "\r\n", 0});
    cases.push_back({name + "s,", 0});
    cases.push_back({name + " ,", 0});
    cases.push_back({name.substr(0, name.size() - 1) + ",", 0});
    for (std::size_t i = 0; i < name.size(); ++i) {
      std::string changed = name;
      changed[i] = static_cast<char>(changed[i] ^ 0x20);  // a letter's case, a blank's 0
      cases.push_back({changed + ",", 0});
    }
  }
  for (const char* other : {",", "27,", "Ram,", "New ,", "San ,", "New York ,", "NEW ENGLAND,",
                            "New Orleans Saints,", "\0\0\0\0,"}) {
    cases.push_back({other, 0});
  }
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    char text[32] = {};
    ASSERT_LE(c.text.size(), sizeof text);
    std::memcpy(text, c.text.data(), c.text.size());
    std::size_t length = 99;
    EXPECT_EQ(team_with_plain_name_before(text, ',', length), c.team);
    const std::size_t comma = c.text.find(',');
    if (c.team != 0) {
      EXPECT_EQ(length, plain_team_name(c.team).size());
    } else {
      EXPECT_EQ(length, 99u) << "a length for no team";
    }
    if (comma != std::string::npos) {
      EXPECT_EQ(team_with_plain_name(std::string_view(c.text).substr(0, comma)), c.team);
    }
  }
  // The byte after the name is the one asked for.
  std::size_t length = 0;
  EXPECT_EQ(team_with_plain_name_before("Rams\r\n0123456789ab", '\r', length), 27);
  EXPECT_EQ(length, 4u);
  EXPECT_EQ(team_with_plain_name_before("Rams,\n0123456789ab", '\r', length), 0);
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

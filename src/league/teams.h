#pragma once
// The 28 teams of the built-in league in their order, and the one way any
// league's team is named on the screen and the printer.

#include <array>
#include <cstddef>
#include <string_view>

namespace football {

class Output;
struct League;

constexpr int kBuiltInTeams = 28;

// Slot 0 is empty; slots 1..28 are exactly 15 characters each.
inline constexpr std::array<std::string_view, kBuiltInTeams + 1> team_names = {
    "",
    "Indianapolis   ",
    "New England    ",
    "Miami          ",
    "Buffalo        ",
    "New York Jets  ",
    "Pittsburgh     ",
    "Houston        ",
    "Cleveland      ",
    "Cincinnati     ",
    "Raiders        ",
    "Denver         ",
    "Kansas City    ",
    "Seattle        ",
    "San Diego      ",
    "New York Giants",
    "Dallas         ",
    "Philadelphia   ",
    "St. Louis      ",
    "Washington     ",
    "Chicago        ",
    "Green Bay      ",
    "Detroit        ",
    "Minnesota      ",
    "Tampa Bay      ",
    "Atlanta        ",
    "New Orleans    ",
    "Rams           ",
    "San Francisco  ",
};

// The same without their padding ("Raiders"): the results file is written
// and read in them.
inline constexpr std::array<std::string_view, kBuiltInTeams + 1> plain_team_names = [] {
  std::array<std::string_view, kBuiltInTeams + 1> plain{};
  for (std::size_t k = 0; k < plain.size(); ++k) {
    std::string_view name = team_names[k];
    while (!name.empty() && name.back() == ' ') name.remove_suffix(1);
    plain[k] = name;
  }
  return plain;
}();

// The six divisions of 1985, in league order: each holds the teams first to
// last, and together they hold 1 to 28 once each: the league order lists
// the teams of a division together.
struct Division {
  std::string_view name;  // "AFC East"
  int first;
  int last;
};
extern const std::array<Division, 6> divisions;

// Team k's name without the padding ("Raiders").
std::string_view plain_team_name(int k);

// Writes the name of the league's team k, padded to 15 characters, on the
// screen, and on the printer while the output is printing; no blank and no
// line end after it. The index is a subscript of a name table with room for
// 255 names of which only the league's are filled: the others up to 255
// write nothing, 0 or below and 256 or above end the run ("Illegal function
// call").
void write_team_name(Output& out, const League& league, int k);

}  // namespace football

/*
 * Holds the padded names of the 28 teams and writes one by its number.
 */
#include "model/teams.h"

#include "console/output.h"
#include "console/run_end.h"

namespace football {

const std::array<std::string_view, kTeams + 1> team_names = {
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

void write_team_name(Output& out, int k) {
  constexpr int kNameSlots = 255;
  // The range is tested before the table is read: 0 and 256 end the run, 29 to 255 return without
  // output, and only 1 to 28 reach the subscript.
  if (k <= 0 || k > kNameSlots) end_run("Illegal function call");
  if (k > kTeams) return;
  // The table's names already carry their padding, so the text goes out as it stands.
  out.text(team_names[k]);
}

}  // namespace football

#include "league/teams.h"

#include "console/console.h"

namespace football {

const std::array<std::string_view, kTeams + 1> team_names = {
    "",
    "Indianapolis   ", "New England    ", "Miami          ", "Buffalo        ",
    "New York Jets  ", "Pittsburgh     ", "Houston        ", "Cleveland      ",
    "Cincinnati     ", "Raiders        ", "Denver         ", "Kansas City    ",
    "Seattle        ", "San Diego      ", "New York Giants", "Dallas         ",
    "Philadelphia   ", "St. Louis      ", "Washington     ", "Chicago        ",
    "Green Bay      ", "Detroit        ", "Minnesota      ", "Tampa Bay      ",
    "Atlanta        ", "New Orleans    ", "Rams           ", "San Francisco  ",
};

void write_team_name(SeasonState& s, Console& con, float k) {
  // The index behaves like a 16-bit integer subscript of a name table with
  // room for 255 names, of which only 28 are filled.
  if (!(k >= -32768.5f && k < 32767.5f)) con.fatal_error("Overflow");
  const long index = whole(k);
  if (index <= 0 || index >= 256) con.fatal_error("Illegal function call");
  if (index > kTeams) return;
  con.write_text(Channel::screen, team_names[index]);
  if (printer_is_on(s)) con.write_text(Channel::printer, team_names[index]);
}

}  // namespace football

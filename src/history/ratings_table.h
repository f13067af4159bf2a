#pragma once
// The ratings of every saved week as a plain-text table for a terminal.

#include <string>
#include <string_view>

#include "history/season_history.h"
#include "league/league.h"

namespace football {

// A title line, an empty line, then the league's teams down, in its order and
// by its names, and weeks across, eight weeks to a table so that no line is
// longer than 79 characters; ratings with two decimals. The final ratings of
// a finished season are a column "Final" after its last week, in the table
// where they fall. With 100 weeks or more (a file of more records than
// a season has) every column is as wide as the last week's heading and a blank need, and a table
// holds fewer weeks, still within 79 characters. A file with no saved week gives the title and a
// line saying so.
std::string ratings_table(const RatingsHistory& history, const League& league,
                          std::string_view title);

}  // namespace football

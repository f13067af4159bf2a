#pragma once

#include <string_view>

namespace football {

class Console;
struct League;

// The page about the program, naming the season's ratings file
// (FOOT1985.DAT), then the league's numbered team list on the screen (in two
// pages, the first holding the larger half) or the printer if wanted.
void show_instructions(Console& con, const League& league, std::string_view ratings_file);

}  // namespace football

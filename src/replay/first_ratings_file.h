#pragma once
// The first ratings of a season from a file a person writes: CSV rows of
// team,rating (a header "team,rating" may come first), every team once.

#include <string>
#include <string_view>

#include "console/status.h"
#include "league/league.h"
#include "league/season.h"

namespace football {

// A failure names the file and the line.
Status read_first_ratings(std::string_view bytes, const std::string& file, const League& league,
                          TeamTable& rating);

}  // namespace football

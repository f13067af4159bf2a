#pragma once
// The ratings of every saved week as an SVG chart for a browser.

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "history/season_history.h"
#include "league/league.h"

namespace football {

// The panels of team_groups (league/league.h), each titled with its name, in two columns
// (one for a single panel): the first half of them down the left, the rest
// down the right, so that 1985's AFC East, Central and West are on the left
// and the NFC's on the right. Each panel has the weeks
// across, the ratings up (the same scale in every panel, so that panels
// compare), gridlines at round values, one line of its own colour per team
// with a dot at each week, and the team's name at the line's end; a panel
// is tall enough for the names of its teams apart. The colours are eight;
// a panel of more teams takes them round again. The final
// ratings of a finished season are one more point after its last week,
// labelled "Final" on the week axis. Each team
// is a group <g class="team" id="team-K">, K its place in the league's order,
// holding a <polyline class="rating-line">, its dots and its name.
//
// Every finite rating is drawn, however large or small. A rating that is
// not a finite number (NaN, an infinity) is left out of its line, and the
// subtitle says how many were. A ratings file cannot hold one, since its
// stored form has neither and stops short of 2^127, but a history made
// otherwise can.
std::string ratings_chart(const RatingsHistory& history, const League& league,
                          std::string_view title, std::string_view subtitle);

// The ratings ratings_chart leaves out, and the words it adds to the
// subtitle for them ("2 ratings are not a finite number and not drawn").
std::size_t undrawable_ratings(const RatingsHistory& history, const League& league);
std::string undrawable_text(std::size_t count);

}  // namespace football

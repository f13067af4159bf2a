#pragma once
// The ratings of every saved week as an SVG chart for a browser.

#include <cstddef>
#include <string>
#include <string_view>

#include "history/season_history.h"

namespace football {

// Six panels, one per division of 1985 (league/teams.h), each titled with its
// name: the AFC's East, Central and West down the left, the NFC's down the
// right. Each panel has the weeks
// across, the ratings up (the same scale in every panel, so that panels
// compare), gridlines at round values, one line of its own colour per team
// with a dot at each week, and the team's name at the line's end. The final
// ratings of a finished season are one more point after week 16, labelled
// "Final" on the week axis. Each team
// is a group <g class="team" id="team-K"> holding a <polyline
// class="rating-line">, its dots and its name.
//
// Every finite rating is drawn, however large or small. A rating that is
// not a finite number (NaN, an infinity) is left out of its line, and the
// subtitle says how many were. A ratings file cannot hold one, since its
// stored form has neither and stops short of 2^127, but a history made
// otherwise can.
std::string ratings_chart(const RatingsHistory& history, std::string_view title,
                          std::string_view subtitle);

// The ratings ratings_chart leaves out, and the words it adds to the
// subtitle for them ("2 ratings are not a finite number and not drawn").
std::size_t undrawable_ratings(const RatingsHistory& history);
std::string undrawable_text(std::size_t count);

}  // namespace football

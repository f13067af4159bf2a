#pragma once
// The season history as CSV (RFC 4180): a header row, fields quoted when
// they hold a comma, a quote, CR or LF (quotes doubled), every row ended by
// CR LF.

#include <string>
#include <string_view>
#include <vector>

#include "history/season_history.h"
#include "league/league.h"
#include "league/season.h"
#include "storage/csv_reader.h"

namespace football {

std::string csv_row(const std::vector<std::string>& fields);

// week,team_index,team_name,rating: one row per saved week and team, week by
// week, teams in league order. Week n is record n, the ratings going into
// week n. The final ratings of a finished season follow as rows of week
// "final". team_index is the team's place in the league's order, team_name
// its name there.
std::string ratings_csv(const RatingsHistory& history, const League& league);

// team_index,team_name and the 18 cumulative numbers of each team of the
// league, one row per team.
std::string statistics_csv(const SeasonStatistics& statistics, const League& league);

// The names of the 18 columns of statistics, in the order of the rows: the
// six columns of points, then of won-lost-tied, then against the spread.
const std::vector<std::string>& statistics_column_names();

}  // namespace football

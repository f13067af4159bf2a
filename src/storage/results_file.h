#pragma once
// The results file: the scores of every week saved, one game per row, as
// RFC 4180 text with CR LF line ends under the header
// week,home,home_points,away,away_points. doc/file-formats.md describes it.
//
// The same reader takes the results a user writes by hand: a team by its
// name in any case or by its number in the league, points in any form a typed
// reply accepts but those without a digit (a blank field, "-", "E5", "&H":
// no score, where a typed reply reads 0), LF line ends, blank lines.

#include <string>
#include <string_view>
#include <vector>

#include "console/status.h"
#include "league/league.h"
#include "league/results.h"

namespace football {

// A game read from a results file and the line its row starts on.
struct ResultRow {
  GameResult game;
  int line = 0;
};

// The rows of a results file's bytes in file order, its teams and weeks
// those of `league`. A failure names the file and the line
// ("SCOR1985.CSV:7: unknown team 'Raider'"); no row is kept then.
Status read_results(std::string_view bytes, std::string_view file_name, const League& league,
                    std::vector<ResultRow>& rows);

// Why `field` is not points of a results row, or "" with the points read: a
// number as a typed reply reads it, with a digit of its own ("'-' is not a
// number of points"). Every reader of a game's points reads them so.
std::string read_points(std::string_view field, float& points);

// The points as the file keeps them: the shortest decimal text that reads
// back as the same single-precision value.
std::string points_text(float points);

// The whole file for `results`, in the order given. A save writes it whole
// every week, from with_week_replaced.
std::string results_file_bytes(const League& league, const SeasonResults& results);

// `kept` with the games of `week` replaced by `games`, weeks in order and the
// games of each week in the order they were added.
SeasonResults with_week_replaced(const SeasonResults& kept, int week, const SeasonResults& games);

}  // namespace football

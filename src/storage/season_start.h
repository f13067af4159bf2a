#pragma once
// Where a season starts from when its first ratings are not typed: record 1
// of its ratings file. The last week of a season writes that record into the
// next season's file in its own league's order (the roll-over); the next
// season reads it through its teams file's names of the season before, and
// its first save writes it back in its own order. doc/file-formats.md says
// how the two are told apart.

#include <optional>
#include <string>
#include <string_view>

#include "console/status.h"
#include "league/league.h"
#include "league/season.h"

namespace football {

class FileOps;

// A league some team of which has a name of the season before: its first
// ratings may come from that season.
bool carries_from_season_before(const League& league);

// Whether a record 1 alone in the season's ratings file may be the one the
// season before's last week wrote: in any season but the built-in one, and
// in that one when its TEAM1985.CSV names a season before. Every save of
// such a season's own record 1 writes a results file beside it, which tells
// the two apart.
bool may_start_from_season_before(const League& league);

// Whether record 1 of the ratings file's bytes is still the one the season
// before's last week wrote: the season may start from the season before, the
// file holds that one record alone, and no results file is beside it.
bool record_one_is_carried(const League& league, std::string_view ratings_bytes,
                           bool results_absent);

// Record 1 as the season starts from it: read through the league of the
// season before (loaded by load_league) when it is carried, each team
// taking the rating of its name of the season before and a new team
// `new_team_rating` or the mean of those carried; else record 1 as it
// stands. A season before whose files cannot be read, a name that is no
// team of it, or a league that names no team's season before (its ratings
// could only be read by place, in another league's order) is refused by
// name.
Status first_ratings_of(FileOps& files, const League& league, std::string_view ratings_bytes,
                        bool results_absent, std::optional<float> new_team_rating,
                        TeamTable& ratings);

// The next season's league when that season has begun on its own first
// ratings (its results file is there), which a run of this season's last
// week then replaces; nullopt while it has not begun. Found before the
// week's scores are asked: a begun next season whose league cannot be
// read, or that cannot take this one's ratings by name (its teams file
// names none of this season's teams, or a name that is no team of it), is
// refused, since its first ratings would be replaced by another league's
// order.
Status begun_next_season(FileOps& files, const League& league, std::optional<League>& next);

// Record 1 of the next season's ratings file as a season's last week saves
// it into `next_bytes`: the final ratings in this league's order, for the
// next season to read through its teams file; or, into a begun next season
// (begun_next_season), those first ratings replaced in its own league's
// order, read through its teams file as its week 1 read them.
Status encode_next_first_ratings(const League& league, const std::optional<League>& next,
                                 const TeamTable& final_ratings, std::string& next_bytes);

}  // namespace football

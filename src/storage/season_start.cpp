#include "storage/season_start.h"

#include <algorithm>
#include <string>

#include "league/carried_ratings.h"
#include "league/parameters.h"
#include "storage/atomic_file.h"
#include "storage/league_files.h"
#include "storage/ratings_file.h"

namespace football {

bool carries_from_season_before(const League& league) {
  return std::any_of(league.teams.begin(), league.teams.end(),
                     [](const Team& team) { return !team.last_season.empty(); });
}

bool may_start_from_season_before(const League& league) {
  return league.year != built_in_league().year || carries_from_season_before(league);
}

bool record_one_is_carried(const League& league, std::string_view ratings_bytes,
                           bool results_absent) {
  // Whatever the team count of the season before, record 1 is its first
  // 128-byte block and nothing follows it.
  return may_start_from_season_before(league) && results_absent &&
         ratings_bytes.size() <= static_cast<std::size_t>(kBlockBytes) &&
         ratings_bytes.find_first_not_of('\0') != std::string_view::npos;
}

Status first_ratings_of(FileOps& files, const League& league, std::string_view ratings_bytes,
                        bool results_absent, std::optional<float> new_team_rating,
                        TeamTable& ratings) {
  if (!record_one_is_carried(league, ratings_bytes, results_absent)) {
    decode_ratings_record(ratings_bytes, 1, league.team_count(), ratings);
    return {};
  }
  const std::string year = std::to_string(league.year);
  if (!carries_from_season_before(league)) {
    return Status::failure(ratings_file_name(year) + " holds the ratings the season " +
                           std::to_string(league.year - 1) +
                           " ended with, in its league's order, and " + teams_file_name(year) +
                           " names no team's season before (last_season) to read them by: "
                           "name them there, or type the season's first ratings");
  }
  League before;
  if (Status loaded = load_league(files, league.year - 1, before); !loaded.ok()) {
    return Status::failure(loaded.message() + " (the season " + std::to_string(league.year) +
                           " starts from its ratings)");
  }
  TeamTable before_ratings{};
  decode_ratings_record(ratings_bytes, 1, before.team_count(), before_ratings);
  return carry_ratings(before, before_ratings, league, new_team_rating, ratings);
}

Status encode_next_first_ratings(FileOps& files, const League& league,
                                 const TeamTable& final_ratings, std::string& next_bytes) {
  const std::string next_year = std::to_string(league.year + 1);
  std::string results;
  bool results_absent = true;
  League next;
  const bool next_begun =
      read_whole_file(files, results_file_name(next_year), results, results_absent).ok() &&
      !results_absent;
  if (next_begun && load_league(files, league.year + 1, next).ok() &&
      carries_from_season_before(next)) {
    TeamTable carried{};
    if (Status mapped = carry_ratings(league, final_ratings, next, std::nullopt, carried);
        !mapped.ok()) {
      return mapped;
    }
    return encode_ratings_record(next_bytes, 1, next.team_count(), carried);
  }
  return encode_ratings_record(next_bytes, 1, league.team_count(), final_ratings);
}

}  // namespace football

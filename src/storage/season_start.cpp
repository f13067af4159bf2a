/*
 * Moves ratings across the boundary between two seasons, matching teams by name where the two
 * leagues may order them differently. At a season's start, first_ratings_of lets
 * record_one_is_carried choose between decoding record 1 as it stands and passing it through
 * carry_ratings with the earlier league. At a season's end, begun_next_season has to run before
 * encode_next_first_ratings, because the optional league it fills decides whose team order the
 * record is written in. Files are only read here; the encoded bytes go back to the caller.
 */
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

// The three tests must hold together. With a 128-byte block, a 256-byte file already has a second
// record and is refused, and so is an empty or all-zero record, which has no ratings to carry.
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
  // On this path the record is already in this league's order, so new_team_rating plays no part.
  if (!record_one_is_carried(league, ratings_bytes, results_absent)) {
    decode_ratings_record(ratings_bytes, 1, league.team_count(), ratings);
    return {};
  }
  const std::string year = std::to_string(league.year);
  // Only a year other than the built-in one can get here without names, since
  // may_start_from_season_before demands them in the built-in year.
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
  // The bytes follow the earlier league's order, so its team count bounds the decoding, not this
  // league's.
  decode_ratings_record(ratings_bytes, 1, before.team_count(), before_ratings);
  return carry_ratings(before, before_ratings, league, new_team_rating, ratings);
}

Status begun_next_season(FileOps& files, const League& league, std::optional<League>& next) {
  // Cleared first, so that every early return, failure or not, leaves no league behind.
  next.reset();
  const std::string next_year = std::to_string(league.year + 1);
  const std::string results_name = results_file_name(next_year);
  std::string results;
  bool results_absent = true;
  if (Status read = read_whole_file(files, results_name, results, results_absent); !read.ok()) {
    return read;
  }
  if (results_absent) return {};
  // A file that cannot be read fails as it failed; one that the next season
  // cannot be run from keeps the program's own words on the error line, the
  // cause saying which and why.
  const auto refused = [](const std::string& why) {
    return Status::failure("File not found").with_cause(why);
  };
  League begun;
  if (Status loaded = load_league(files, league.year + 1, begun); !loaded.ok()) {
    // A nonzero error number marks a failed read and passes through unchanged; any other failure
    // becomes the cause under "File not found".
    return loaded.error_number() != 0 ? loaded : refused(loaded.message());
  }
  // Carried with no ratings, to find a name that cannot be carried now,
  // not after the week's scores.
  TeamTable carried{};
  // A trial run on an all-zero table: only the status counts, and `carried` is thrown away.
  const Status takes = carries_from_season_before(begun)
                           ? carry_ratings(league, TeamTable{}, begun, std::nullopt, carried)
                           : Status::failure(teams_file_name(next_year) +
                                             " names no team's season before (last_season)");
  if (!takes.ok()) {
    return refused("the season " + next_year + " has begun (" + results_name +
                   "), and this season's final ratings cannot replace its first ratings by "
                   "name: " +
                   takes.message());
  }
  // Set only once the trial has passed, so a filled `next` is one whose names were accepted.
  next = std::move(begun);
  return {};
}

Status encode_next_first_ratings(const League& league, const std::optional<League>& next,
                                 const TeamTable& final_ratings, std::string& next_bytes) {
  if (!next) return encode_ratings_record(next_bytes, 1, league.team_count(), final_ratings);
  TeamTable carried{};
  // A failed mapping returns before next_bytes is touched.
  if (Status mapped = carry_ratings(league, final_ratings, *next, std::nullopt, carried);
      !mapped.ok()) {
    return mapped;
  }
  return encode_ratings_record(next_bytes, 1, next->team_count(), carried);
}

}  // namespace football

#pragma once
// Fuzz target: the results file reader and the schedule check behind it,
// and the first ratings reader, fed the input as a file a person wrote.

#include <bit>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "league/league.h"
#include "league/schedule.h"
#include "replay/first_ratings_file.h"
#include "replay/season_results.h"
#include "storage/results_file.h"

namespace football {

inline bool same_game(const GameResult& a, const GameResult& b) {
  return a.week == b.week && a.home == b.home && a.away == b.away &&
         std::bit_cast<uint32_t>(a.home_points) == std::bit_cast<uint32_t>(b.home_points) &&
         std::bit_cast<uint32_t>(a.away_points) == std::bit_cast<uint32_t>(b.away_points);
}

// False when a property of the readers does not hold: what is read is
// within its ranges, and written out it reads back to the very same games,
// one a line after the header, which write the very same file again.
inline bool check_results_file(const uint8_t* data, size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  TeamTable rating{};
  (void)read_first_ratings(bytes, "F.CSV", built_in_league(), rating);

  std::vector<ResultRow> rows;
  const Status read = read_results(bytes, "R.CSV", built_in_league(), rows);
  if (!read.ok()) return rows.empty() && read.message().starts_with("R.CSV:");
  SeasonResults games;
  for (const ResultRow& row : rows) {
    const GameResult& g = row.game;
    if (g.week < 1 || g.week > kBuiltInWeeks || g.home < 1 || g.home > kBuiltInTeams ||
        g.away < 1 || g.away > kBuiltInTeams || row.line < 2) {
      return false;
    }
    games.push_back(g);
  }
  SeasonPlan plan;
  if (plan_season(rows, "R.CSV", built_in_league(), plan).ok()) {
    for (int week = 1; week <= kBuiltInWeeks; ++week) {
      if (plan.games_in(week) > kBuiltInTeams / 2) return false;
    }
  }
  const std::string written = results_file_bytes(built_in_league(), games);
  std::vector<ResultRow> again;
  if (!read_results(written, "R.CSV", built_in_league(), again).ok()) return false;
  if (again.size() != games.size()) return false;
  SeasonResults games_again;
  for (size_t i = 0; i < games.size(); ++i) {
    if (!same_game(again[i].game, games[i]) || again[i].line != static_cast<int>(i) + 2) {
      return false;
    }
    games_again.push_back(again[i].game);
  }
  return results_file_bytes(built_in_league(), games_again) == written;
}

}  // namespace football

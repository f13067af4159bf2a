#pragma once
// The season's tables as one run holds them: the ratings, the week's working
// margins and the cumulative statistics.

#include <array>

#include "league/league.h"

namespace football {

constexpr int kColumns = 6;

// week_margin of a team whose game has not been typed yet.
constexpr float not_entered = -9999.0f;

// Per-team tables are indexed by team 1..N of the league; entry 0 and those
// past the league's teams are never used.
using TeamTable = std::array<float, kMaxTeams + 1>;
// Statistics tables: team 1..N, column 1..6 (1-3 home games, 4-6 away games).
using StatTable = std::array<std::array<float, kColumns + 1>, kMaxTeams + 1>;

// What the statistics file keeps from week to week.
struct SeasonStatistics {
  StatTable points_table{};  // scored, allowed, tied games' points
  StatTable record_table{};  // won, lost, tied
  StatTable spread_table{};  // beat, fell short of, matched the prediction
};

struct SeasonState {
  TeamTable rating{};
  TeamTable adjusted_rating{};   // the week's ratings with the home advantage
  TeamTable week_margin{};       // each team's margin of the week
  TeamTable predicted_margin{};  // each team's predicted margin of the week
  SeasonStatistics statistics;
  int correct_count = 0;  // games of the week whose winner was predicted
};

}  // namespace football

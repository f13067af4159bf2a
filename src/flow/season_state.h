#pragma once
// The one body of data that every phase of a run works on.

#include <array>
#include <cmath>
#include <string>

namespace football {

constexpr int kTeams = 28;
constexpr int kWeeks = 16;
constexpr int kColumns = 6;
constexpr int kMaxCopies = 25;

// week_margin of a team whose game has not been typed yet.
constexpr float not_entered = -9999.0f;

// Per-team tables are indexed by TeamIndex 1..28; entry 0 is never used.
using TeamTable = std::array<float, kTeams + 1>;
// Statistics tables: team 1..28, column 1..6 (1-3 home games, 4-6 away games).
using StatTable = std::array<std::array<float, kColumns + 1>, kTeams + 1>;
using ScheduleTable = std::array<std::array<float, kWeeks + 1>, kTeams + 1>;

struct SeasonState {
  ScheduleTable schedule{};  // signed opponent: positive = at home

  TeamTable rating{};
  TeamTable adjusted_rating{};
  TeamTable week_margin{};
  TeamTable predicted_margin{};
  TeamTable saved_prediction{};

  StatTable points_table{};
  StatTable record_table{};
  StatTable spread_table{};

  std::array<std::string, kMaxCopies + 1> copy_names{};  // slot 0 unused

  float week = 0;
  float correct_count = 0;
  std::string printer_on;  // output also goes to the printer exactly when "Y"
  float printouts_wanted = 0;
  float copies = 0;
  float season_rolled_over = 0;

  // Parameters, from the built-in parameter list.
  float home_advantage = 0;
  float adjustment_rate = 0;
  float margin_limit = 0;
  float season_year = 0;
  std::string season_tag;
  std::string next_season_tag;
  std::string ratings_prefix;
  std::string cumulative_prefix;

  std::string cumulative_file_name;
  std::string ratings_file_name;
  std::string next_ratings_file_name;
};

inline bool printer_is_on(const SeasonState& s) { return s.printer_on == "Y"; }

// A number that selects a table entry or a record is first rounded to the
// nearest whole number (halves away from zero).
inline long whole(float v) { return std::lround(v); }

}  // namespace football

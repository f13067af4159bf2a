#pragma once
// Helpers of the end-to-end tests beside running the program as a process
// (process_run.h): read back its data files, and tally the statistics the
// typed scores must give.

#include <array>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <optional>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "league/schedule.h"
#include "league/season.h"
#include "league/teams.h"
#include "process_run.h"
#include "season_script.h"
#include "storage/ratings_file.h"
#include "temp_dir.h"
#include "text_lines.h"

namespace football {

namespace fs = std::filesystem;

inline std::string printf_text(const char* format, double value) {
  char buffer[64];
  std::snprintf(buffer, sizeof buffer, format, value);
  return buffer;
}

// ---- The data files ---------------------------------------------------------

// Rating of `team` in record `record` of a ratings file's bytes (0 beyond the end).
inline float stored_rating(const std::string& file, int record, int team) {
  StoredSingle field{};
  const size_t at = 112 * static_cast<size_t>(record - 1) + 4 * static_cast<size_t>(team - 1);
  for (size_t i = 0; i < 4; ++i)
    if (at + i < file.size()) field[i] = static_cast<std::uint8_t>(file[at + i]);
  return from_stored_single(field);
}

struct Tables {
  StatTable points{};
  StatTable record{};
  StatTable spread{};
};

// The cumulative statistics file split into its numbers; nullopt (with the
// reason in `why`) when it is not 168 lines of three numbers ended by CR LF
// and the 0x1A mark in whole 128-byte blocks.
inline std::optional<Tables> parse_statistics(const std::string& bytes, std::string& why) {
  if (bytes.size() % 128 != 0) {
    why = "size " + std::to_string(bytes.size()) + " is not whole blocks";
    return std::nullopt;
  }
  const auto mark = bytes.find('\x1a');
  if (mark == std::string::npos) {
    why = "no end mark";
    return std::nullopt;
  }
  std::vector<std::string> lines = split(bytes.substr(0, mark), '\n');
  if (lines.size() != 169 || !lines.back().empty()) {
    why = std::to_string(lines.size()) + " pieces split at line feeds";
    return std::nullopt;
  }
  Tables t;
  for (int k = 1; k <= kBuiltInTeams; ++k) {
    for (int c = 1; c <= kColumns; ++c) {
      const std::string& line = lines[static_cast<size_t>(6 * (k - 1) + c - 1)];
      std::istringstream in(line);
      float p, r, s;
      std::string rest;
      if (line.empty() || line.back() != '\r' || !(in >> p >> r >> s) || (in >> rest)) {
        why = "line of team " + std::to_string(k) + " column " + std::to_string(c) + ": " + line;
        return std::nullopt;
      }
      t.points[k][c] = p;
      t.record[k][c] = r;
      t.spread[k][c] = s;
    }
  }
  return t;
}

// ---- Games and the statistics they must give --------------------------------

struct GameScore {
  int first;  // the team asked for first: the lower index
  int opponent;
  bool first_at_home;
  float first_points;
  float opponent_points;
};

// The games of a week in the order they are asked, with the typed scores
// (two per game, in the same order).
inline std::vector<GameScore> games_with_scores(int week, const std::vector<std::string>& scores) {
  std::vector<GameScore> games;
  size_t next = 0;
  for (const auto& [first, opponent] : week_games(week)) {
    GameScore g;
    g.first = first;
    g.opponent = opponent;
    g.first_at_home = built_in_league().schedule[first][week] > 0;
    g.first_points = std::stof(scores.at(next++));
    g.opponent_points = std::stof(scores.at(next++));
    games.push_back(g);
  }
  return games;
}

// Adds one game to the home and away points and won-lost-tied counts.
inline void tally(Tables& t, const GameScore& g) {
  const int home = g.first_at_home ? g.first : g.opponent;
  const int away = g.first_at_home ? g.opponent : g.first;
  const float home_points = g.first_at_home ? g.first_points : g.opponent_points;
  const float away_points = g.first_at_home ? g.opponent_points : g.first_points;
  if (home_points == away_points) {
    t.points[home][3] += home_points;
    t.points[away][6] += away_points;
    t.record[home][3] += 1;
    t.record[away][6] += 1;
    return;
  }
  t.points[home][1] += home_points;
  t.points[home][2] += away_points;
  t.points[away][4] += away_points;
  t.points[away][5] += home_points;
  if (home_points > away_points) {
    t.record[home][1] += 1;
    t.record[away][5] += 1;
  } else {
    t.record[home][2] += 1;
    t.record[away][4] += 1;
  }
}

// Deterministic scores of a season, two per game in the order asked. Among
// them: a 17-17 tie and a 45-3 blowout in week 1, a 0-0 tie in week 2 and a
// 10.5 to 10 game in week 3.
inline std::vector<std::string> season_scores(int week) {
  std::vector<std::string> scores;
  for (int g = 0; g < kBuiltInTeams / 2; ++g) {
    std::string a = std::to_string((g * 13 + week * 7) % 35);
    std::string b = std::to_string((g * 5 + week * 11 + 3) % 31);
    if (week == 1 && g == 2) a = b = "17";
    if (week == 1 && g == 5) a = "45", b = "3";
    if (week == 2 && g == 0) a = b = "0";
    if (week == 3 && g == 4) a = "10.5", b = "10";
    scores.push_back(a);
    scores.push_back(b);
  }
  return scores;
}

// Ratings typed at the start of the season: quarters between 4 and 16, some
// of them equal.
inline std::vector<std::string> season_first_ratings() {
  std::vector<std::string> r;
  for (int k = 1; k <= kBuiltInTeams; ++k) r.push_back(printf_text("%g", 4 + (k * 5 % 17) * 0.75));
  return r;
}

}  // namespace football

#pragma once
// Reply scripts for whole runs: the answers a user types for one week.

#include <array>
#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "model/schedule.h"

namespace football {

struct WeekOptions {
  int week = 1;
  bool initialise = false;                 // week one: type the first ratings
  float first_rating = 10;                 // ...all equal to this
  std::vector<std::string> copy_names;     // printed copies; none = screen run
  bool instructions = false;               // read them, with the team list on the screen
  bool schedule_test = false;              // week one: have the schedule tested
  std::vector<std::string> first_ratings;  // typed instead of first_rating (28)
  std::vector<std::string> scores;         // two per game, in the order asked; none =
                                           // script_points
};

inline WeekOptions week_options(int week, bool initialise = false) {
  WeekOptions o;
  o.week = week;
  o.initialise = initialise;
  return o;
}

// Deterministic points for a team in a week: varied, with ties and blowouts.
inline int script_points(int team, int week) { return (team * 7 + week * 11) % 38; }

// The games of a week in the order their scores are asked: the lower team
// index first, paired with its opponent.
inline std::vector<std::pair<int, int>> week_games(int week) {
  std::vector<std::pair<int, int>> games;
  for (const Fixture& f : week_fixtures(built_in_schedule(), week)) {
    games.emplace_back(f.team, f.opponent);
  }
  return games;
}

inline std::vector<std::string> week_script(const WeekOptions& o) {
  std::vector<std::string> r;
  if (o.instructions) {
    // yes; the team list; on the screen; its two pages
    for (const char* reply : {"y", "y", "c", "", ""}) r.push_back(reply);
  } else {
    r.push_back("n");
  }
  if (o.copy_names.empty()) {
    r.push_back("n");
  } else {
    r.push_back("y");
    r.push_back(std::to_string(o.copy_names.size()));
    for (const auto& name : o.copy_names) r.push_back(name);
  }
  r.push_back(std::to_string(o.week));
  if (o.week == 1) {
    r.push_back(o.schedule_test ? "y" : "n");
    if (o.schedule_test) r.push_back("");  // after "Everything is perfect"
    r.push_back(o.initialise ? "y" : "n");
    if (o.initialise) {
      for (int k = 1; k <= kTeams; ++k)
        r.push_back(o.first_ratings.empty() ? std::to_string(o.first_rating)
                                            : o.first_ratings.at(k - 1));
      r.push_back("y");  // All Right
      r.push_back("");   // ready to save
    }
  }
  if (!o.scores.empty()) {
    r.insert(r.end(), o.scores.begin(), o.scores.end());
  } else {
    for (const auto& [t, o2] : week_games(o.week)) {
      r.push_back(std::to_string(script_points(t, o.week)));
      r.push_back(std::to_string(script_points(o2, o.week)));
    }
  }
  if (o.copy_names.empty()) {
    const int pauses = 1 + 1 + 2 + 2 + 2 + (o.week < kWeeks ? 1 : 0);
    for (int i = 0; i < pauses; ++i) r.push_back("");
  }
  return r;
}

}  // namespace football

#pragma once
// Reply scripts for whole runs: the answers a user types for one week.

#include <cstddef>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "league/league.h"
#include "league/schedule.h"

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
  for (const Fixture& f : week_fixtures(built_in_league(), week)) {
    games.emplace_back(f.team, f.opponent);
  }
  return games;
}

// The replies of a run as named steps, so a test can cut or change a run at a
// step ("scores", "save pause") instead of at a counted position.
class ReplyScript {
 public:
  void add(std::string step, std::vector<std::string> replies) {
    steps_.push_back({std::move(step), replies_.size(), replies_.size() + replies.size()});
    replies_.insert(replies_.end(), replies.begin(), replies.end());
  }

  const std::vector<std::string>& replies() const { return replies_; }
  // Where the step's first reply is, and where the reply after its last is.
  size_t start_of(std::string_view step) const { return find(step).begin; }
  size_t end_of(std::string_view step) const { return find(step).end; }
  // The replies up to and including the whole step.
  std::vector<std::string> through(std::string_view step) const {
    return {replies_.begin(), replies_.begin() + static_cast<std::ptrdiff_t>(end_of(step))};
  }
  // Reply `n` (from 0) of the step.
  std::string& at(std::string_view step, size_t n) {
    const Step& found = find(step);
    if (found.begin + n >= found.end) throw std::out_of_range("no such reply in step");
    return replies_[found.begin + n];
  }

 private:
  struct Step {
    std::string name;
    size_t begin, end;
  };
  const Step& find(std::string_view name) const {
    for (const Step& step : steps_) {
      if (step.name == name) return step;
    }
    throw std::out_of_range("no step " + std::string(name) + " in this script");
  }

  std::vector<Step> steps_;
  std::vector<std::string> replies_;
};

// The steps of one week: "instructions", "printouts", "week number", then
// for week one "schedule test" and "initialise" (with "first ratings", "all
// right" and "save pause" when typed), "scores" and, in a screen run,
// "pauses".
inline ReplyScript week_steps(const WeekOptions& o) {
  ReplyScript script;
  // yes; the team list; on the screen; its two pages
  script.add("instructions", o.instructions ? std::vector<std::string>{"y", "y", "c", "", ""}
                                            : std::vector<std::string>{"n"});
  std::vector<std::string> printouts = {o.copy_names.empty() ? "n" : "y"};
  if (!o.copy_names.empty()) {
    printouts.push_back(std::to_string(o.copy_names.size()));
    printouts.insert(printouts.end(), o.copy_names.begin(), o.copy_names.end());
  }
  script.add("printouts", printouts);
  script.add("week number", {std::to_string(o.week)});
  if (o.week == 1) {
    // After "Everything is perfect", a pause.
    script.add("schedule test",
               o.schedule_test ? std::vector<std::string>{"y", ""} : std::vector<std::string>{"n"});
    script.add("initialise", {o.initialise ? "y" : "n"});
    if (o.initialise) {
      std::vector<std::string> ratings;
      for (int k = 1; k <= kBuiltInTeams; ++k) {
        ratings.push_back(o.first_ratings.empty() ? std::to_string(o.first_rating)
                                                  : o.first_ratings.at(k - 1));
      }
      script.add("first ratings", ratings);
      script.add("all right", {"y"});
      script.add("save pause", {""});
    }
  }
  std::vector<std::string> scores = o.scores;
  if (scores.empty()) {
    for (const auto& [t, o2] : week_games(o.week)) {
      scores.push_back(std::to_string(script_points(t, o.week)));
      scores.push_back(std::to_string(script_points(o2, o.week)));
    }
  }
  script.add("scores", scores);
  if (o.copy_names.empty()) {
    const int pauses = 1 + 1 + 2 + 2 + 2 + (o.week < kBuiltInWeeks ? 1 : 0);
    script.add("pauses", std::vector<std::string>(pauses, ""));
  }
  return script;
}

inline std::vector<std::string> week_script(const WeekOptions& o) {
  return week_steps(o).replies();
}

}  // namespace football

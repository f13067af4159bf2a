#pragma once
// The replies a user types for one week, made from its results: no
// instructions, no schedule test, the copies asked for, and the scores in
// the order the program asks for them.

#include <optional>
#include <string>
#include <vector>

#include "league/season.h"
#include "replay/season_results.h"

namespace football {

struct WeekToType {
  const League* league = nullptr;
  int week = 1;
  const WeekGames* games = nullptr;
  // Week one of a season with no ratings saved: the first ratings to type.
  std::optional<TeamTable> first_ratings;
  std::vector<std::string> copy_names;  // none: the week is shown, not printed
};

std::vector<std::string> week_replies(const WeekToType& w);

// A copy's name as a reply that reads back as the name, or nullopt when no
// reply does (a name with a quote or a control character, or too long).
std::optional<std::string> copy_name_reply(const std::string& name);

// A number as a reply that reads back as the very same single.
std::string number_reply(float value);

}  // namespace football

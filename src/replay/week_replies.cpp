#include "replay/week_replies.h"

#include "league/schedule.h"
#include "storage/results_file.h"

namespace football {

namespace {

// A typed reply is at most 255 characters; a name goes in quotes.
constexpr std::size_t kLongestName = 253;

// The pauses of a week shown on the screen: after the results, the ratings,
// the two pages of each of three statistics reports, and (but after the last
// week) the predictions.
int screen_pauses(int week, int last_week) {
  return 1 + 1 + 2 + 2 + 2 + (week < last_week ? 1 : 0);
}

}  // namespace

std::string number_reply(float value) { return points_text(value); }

std::optional<std::string> copy_name_reply(const std::string& name) {
  if (name.size() > kLongestName) return std::nullopt;
  for (const char c : name) {
    if (c == '"' || static_cast<unsigned char>(c) < 0x20 || c == 0x7f) return std::nullopt;
  }
  // Quoted, a name keeps its commas and its blanks at either end.
  return "\"" + name + "\"";
}

std::vector<std::string> week_replies(const WeekToType& w) {
  std::vector<std::string> replies = {"n"};  // no instructions
  if (w.copy_names.empty()) {
    replies.push_back("n");
  } else {
    replies.push_back("y");
    replies.push_back(std::to_string(w.copy_names.size()));
    for (const std::string& name : w.copy_names) replies.push_back(*copy_name_reply(name));
  }
  replies.push_back(std::to_string(w.week));
  if (w.week == 1) {
    replies.push_back("n");  // no schedule test
    replies.push_back(w.first_ratings ? "y" : "n");
    if (w.first_ratings) {
      for (int k = 1; k <= w.league->team_count(); ++k) {
        replies.push_back(number_reply((*w.first_ratings)[k]));
      }
      replies.push_back("y");  // all right
      replies.push_back("");   // ready to save
    }
  }
  const std::vector<Fixture> fixtures = week_fixtures(*w.league, w.week);
  for (std::size_t i = 0; i < fixtures.size(); ++i) {
    const GameResult& g = (*w.games)[i].game;
    const bool home_first = fixtures[i].team_at_home;
    replies.push_back(number_reply(home_first ? g.home_points : g.away_points));
    replies.push_back(number_reply(home_first ? g.away_points : g.home_points));
  }
  if (w.copy_names.empty()) {
    for (int n = 0; n < screen_pauses(w.week, w.league->weeks); ++n) replies.push_back("");
  }
  return replies;
}

}  // namespace football

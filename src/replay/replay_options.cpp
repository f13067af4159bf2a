/*
 * Turns the arguments into ReplayOptions in two stages, because weeks and teams can be judged only
 * against a season's league. parse_replay_options needs no league: it walks the arguments, stores
 * flags and values, and refuses combinations that do not go together. check_replay_options must
 * then run on the same options once the league is loaded; until it has, the week of --through is 0
 * and the --set games are blank. Both stages report a problem as a one-line string, "" meaning
 * none.
 */
#include "replay/replay_options.h"

#include <cstddef>
#include <string_view>

#include "command_line/command_line.h"
#include "command_line/shared_options.h"
#include "console/line_device.h"
#include "league/league.h"
#include "league/parameters.h"
#include "league/schedule.h"
#include "replay/season_results.h"
#include "replay/week_replies.h"
#include "storage/results_file.h"

namespace football {

namespace {

// The most copies the program prints of a week.
constexpr std::size_t kMostCopies = 25;

// The replay's own options that take a value.
bool takes_value(std::string_view name) {
  // A name added here needs a branch in set_option too, which otherwise drops the value and
  // reports no error.
  return name == "--through" || name == "--copy" || name == "--set";
}

// A --set's row read as the results file's one row, by the file's own reader,
// and checked against the schedule. The reason it is not a game, or "".
std::string read_set_row(const std::string& row, const League& league, GameResult& game) {
  const std::string named = "--set '" + shown_text(row) + "': ";
  // Inside the small file built below, a line break would end the row early and let the rest be
  // read as further rows.
  if (row.find_first_of("\r\n") != std::string::npos) return named + "it is not one row";
  // The row is line 2, under the header; the reader's messages name that line.
  const std::string file = "week,home,home_points,away,away_points\r\n" + row + "\r\n";
  // The file is read under an empty name, so a message about the row starts with ":2: ", which
  // means nothing to someone who typed a single option. A message that starts otherwise is kept
  // whole.
  const std::string_view at_line = ":2: ";
  const auto why = [&](const Status& status) {
    std::string_view message = status.message();
    if (message.starts_with(at_line)) message.remove_prefix(at_line.size());
    return named + std::string(message);
  };
  std::vector<ResultRow> rows;
  if (const Status read = read_results(file, "", league, rows); !read.ok()) return why(read);
  // Text the reader accepts without making a row of it ends here; rows[0] below relies on this.
  if (rows.size() != 1) return named + "it is not one row";
  SeasonPlan plan;
  // The plan itself is dropped; it is built for its check of the game against the schedule.
  if (const Status planned = plan_season(rows, "", league, plan); !planned.ok()) {
    return why(planned);
  }
  game = rows[0].game;
  return {};
}

// Sets one of them; the reason it cannot be set, or "".
std::string set_option(ReplayOptions& o, std::string_view name, const std::string& value) {
  if (name == "--through") {
    o.through_text = value;
  } else if (name == "--copy") {
    if (!copy_name_reply(value)) {
      return "a copy's name cannot hold a quote or a control character, nor be longer than 253";
    }
    // Tested before the push, so the 25th name is taken and the 26th refused.
    if (o.copy_names.size() == kMostCopies) return "at most 25 copies";
    o.copy_names.push_back(value);
  } else if (name == "--set") {
    // The game stays blank for now, as reading the row's team names needs the league.
    o.set_games.push_back(SetGame{value, {}});
  }
  return {};
}

}  // namespace

ParsedReplayOptions parse_replay_options(const std::vector<std::string>& args) {
  ParsedReplayOptions parsed;
  ReplayOptions& o = parsed.options;
  std::vector<std::string> operands;
  // The rules point into parsed.options, so the walk writes straight into the result.
  const CommandLineRules rules{.flags = {{"--help", &o.help},
                                         {"-h", &o.help},
                                         {"--version", &o.version},
                                         {"--rebuild", &o.rebuild},
                                         {"--restore", &o.restore}},
                               .shared = {.dir = &o.dir,
                                          .first_rating = &o.first_rating,
                                          .first_ratings_file = &o.first_ratings_file,
                                          .season = &o.season,
                                          .new_team_rating = &o.new_team_rating},
                               .takes_value = takes_value,
                               .set = [&](std::string_view name, const std::string& value) {
                                 return set_option(o, name, value);
                               }};
  parsed.error = walk_command_line(args, rules, operands);
  // Returning here lets --help or --version stand alone, without the complaint that the results
  // file is missing.
  if (!parsed.error.empty() || o.help || o.version) return parsed;
  // Settled before the checks below, since a restore reads no results file. The week is tested
  // through its text because o.through is still 0 at this stage.
  if (o.restore) {
    if (!operands.empty()) {
      parsed.error = "--restore takes no results file";
    } else if (o.rebuild || !o.through_text.empty() || o.first_rating ||
               !o.first_ratings_file.empty() || !o.copy_names.empty() || !o.set_games.empty() ||
               o.new_team_rating) {
      parsed.error = "--restore takes no other option than --dir and --season";
    }
    return parsed;
  }
  if (!o.set_games.empty()) {
    if (!operands.empty()) {
      parsed.error = "--set mends the season's own " + results_file_name(std::to_string(o.season)) +
                     "; it takes no results file";
      return parsed;
    }
    // Set before the test for a missing results file, so that --set alone is a whole command.
    o.rebuild = true;
  }
  if (operands.size() > 1) {
    parsed.error = "unexpected argument '" + operands[1] + "'";
  } else if (operands.empty() && !o.rebuild) {
    parsed.error = "the results file is missing";
  } else if (std::string conflict = check_shared_options(rules.shared); !conflict.empty()) {
    parsed.error = conflict;
  } else if (!operands.empty()) {
    o.results = operands[0];
  }
  return parsed;
}

std::string check_replay_options(ReplayOptions& o, const League& league) {
  if (!o.through_text.empty()) {
    const std::string wanted = "--through wants a week from 1 to " + std::to_string(league.weeks);
    int week = 0;
    for (const char c : o.through_text) {
      // Testing the week before adding a digit keeps it far from overflow: in a season of 16
      // weeks, "99999" stands at 99 after two digits and is refused at the third.
      if (c < '0' || c > '9' || week > league.weeks) return wanted;
      week = week * 10 + (c - '0');
    }
    // Catches what the loop lets through: "0", and a last digit that goes too far, such as "17" in
    // a season of 16 weeks.
    if (week < 1 || week > league.weeks) return wanted;
    o.through = week;
  }
  for (SetGame& set : o.set_games) {
    const std::string row = set.row;
    // Only the stored row is made printable, for later messages; the copy taken above keeps the
    // real characters, so that the reader judges what was typed.
    set.row = shown_text(row);
    if (std::string why = read_set_row(row, league, set.game); !why.empty()) return why;
  }
  return {};
}

}  // namespace football

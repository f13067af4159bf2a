#include "replay/replay_options.h"

#include <cstddef>
#include <string_view>

#include "command_line/command_line.h"
#include "command_line/shared_options.h"
#include "league/schedule.h"
#include "replay/week_replies.h"

namespace football {

namespace {

// The most copies the program prints of a week.
constexpr std::size_t kMostCopies = 25;

// The replay's own options that take a value.
bool takes_value(std::string_view name) { return name == "--through" || name == "--copy"; }

// Sets one of them; the reason it cannot be set, or "".
std::string set_option(ReplayOptions& o, std::string_view name, const std::string& value) {
  if (name == "--through") {
    int week = 0;
    for (const char c : value) {
      if (c < '0' || c > '9' || week > kWeeks) return "--through wants a week from 1 to 16";
      week = week * 10 + (c - '0');
    }
    if (week < 1 || week > kWeeks) return "--through wants a week from 1 to 16";
    o.through = week;
  } else if (name == "--copy") {
    if (!copy_name_reply(value)) {
      return "a copy's name cannot hold a quote or a control character, nor be longer than 253";
    }
    if (o.copy_names.size() == kMostCopies) return "at most 25 copies";
    o.copy_names.push_back(value);
  }
  return {};
}

}  // namespace

ParsedReplayOptions parse_replay_options(const std::vector<std::string>& args) {
  ParsedReplayOptions parsed;
  ReplayOptions& o = parsed.options;
  std::vector<std::string> operands;
  const CommandLineRules rules{.flags = {{"--help", &o.help},
                                         {"-h", &o.help},
                                         {"--version", &o.version},
                                         {"--rebuild", &o.rebuild},
                                         {"--restore", &o.restore}},
                               .shared = {.dir = &o.dir,
                                          .first_rating = &o.first_rating,
                                          .first_ratings_file = &o.first_ratings_file},
                               .takes_value = takes_value,
                               .set = [&](std::string_view name, const std::string& value) {
                                 return set_option(o, name, value);
                               }};
  parsed.error = walk_command_line(args, rules, operands);
  if (!parsed.error.empty() || o.help || o.version) return parsed;
  if (o.restore) {
    if (!operands.empty()) {
      parsed.error = "--restore takes no results file";
    } else if (o.rebuild || o.through != 0 || o.first_rating || !o.first_ratings_file.empty() ||
               !o.copy_names.empty()) {
      parsed.error = "--restore takes no other option than --dir";
    }
    return parsed;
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

}  // namespace football

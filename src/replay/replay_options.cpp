#include "replay/replay_options.h"

#include <cstddef>
#include <string_view>

#include "command_line/command_line.h"
#include "console/reply.h"
#include "model/schedule.h"
#include "replay/week_replies.h"

namespace football {

namespace {

// The most copies the program prints of a week.
constexpr std::size_t kMostCopies = 25;

bool takes_value(std::string_view name) {
  return name == "--dir" || name == "--through" || name == "--first-rating" ||
         name == "--first-ratings" || name == "--copy";
}

// Sets the option; the reason it cannot be set, or "".
std::string set_option(ReplayOptions& o, std::string_view name, const std::string& value) {
  if (name == "--dir") {
    if (value.empty()) return "--dir wants a directory";
    o.dir = value;
  } else if (name == "--through") {
    int week = 0;
    for (const char c : value) {
      if (c < '0' || c > '9' || week > kWeeks) return "--through wants a week from 1 to 16";
      week = week * 10 + (c - '0');
    }
    if (week < 1 || week > kWeeks) return "--through wants a week from 1 to 16";
    o.through = week;
  } else if (name == "--first-rating") {
    const NumberReply rating = parse_number_reply(value);
    if (value.empty() || rating.status != NumberReplyStatus::ok) {
      return "--first-rating wants a number, not '" + value + "'";
    }
    o.first_rating = rating.value;
  } else if (name == "--first-ratings") {
    if (value.empty()) return "--first-ratings wants a file";
    o.first_ratings_file = value;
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
  const CommandLineRules rules{
      {{"--help", &o.help}, {"-h", &o.help}, {"--version", &o.version}, {"--rebuild", &o.rebuild}},
      takes_value,
      [&](std::string_view name, const std::string& value) { return set_option(o, name, value); }};
  parsed.error = walk_command_line(args, rules, operands);
  if (!parsed.error.empty() || o.help || o.version) return parsed;
  if (operands.size() > 1) {
    parsed.error = "unexpected argument '" + operands[1] + "'";
  } else if (operands.empty() && !o.rebuild) {
    parsed.error = "the results file is missing";
  } else if (o.first_rating && !o.first_ratings_file.empty()) {
    parsed.error = "give --first-rating or --first-ratings, not both";
  } else if (!operands.empty()) {
    o.results = operands[0];
  }
  return parsed;
}

}  // namespace football

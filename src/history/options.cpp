#include "history/options.h"

#include <cstddef>
#include <string_view>

#include "command_line/command_line.h"
#include "league/league.h"

namespace football {

namespace {

bool four_digits(std::string_view text) {
  if (text.size() != 4) return false;
  for (char c : text) {
    if (c < '0' || c > '9') return false;
  }
  return true;
}

// The field of one of the tool's own options that take a value, or nullptr.
std::string* value_of(HistoryOptions& o, std::string_view name) {
  if (name == "--year") return &o.year;
  if (name == "--ratings-csv") return &o.ratings_csv;
  if (name == "--stats-csv") return &o.stats_csv;
  if (name == "--svg") return &o.svg;
  return nullptr;
}

std::string check(const HistoryOptions& o) {
  if (o.year.empty() || !four_digits(o.year)) {
    return "--year wants a year of four digits, not '" + o.year + "'";
  }
  const std::string* outputs[] = {&o.ratings_csv, &o.stats_csv, &o.svg};
  for (std::size_t i = 0; i < std::size(outputs); ++i) {
    for (std::size_t j = i + 1; j < std::size(outputs); ++j) {
      // Outputs not asked for are all "", so they must not count as a clash.
      if (!outputs[i]->empty() && *outputs[i] == *outputs[j]) {
        return *outputs[i] == "-" ? "only one output can go to standard output"
                                  : "two outputs to the same file '" + *outputs[i] + "'";
      }
    }
  }
  return {};
}

}  // namespace

ParsedOptions parse_history_options(const std::vector<std::string>& args) {
  ParsedOptions parsed;
  HistoryOptions& o = parsed.options;
  o.season = built_in_league().year;
  // The tool reads a season's files and takes no operand; "--x=" is as
  // "--x" given last, for every option.
  std::vector<std::string> operands;
  const CommandLineRules rules{
      .flags = {{"--help", &o.help}, {"-h", &o.help}, {"--version", &o.version}},
      .shared = {.dir = &o.dir, .season = &o.season},
      .takes_value = [&](std::string_view name) { return value_of(o, name) != nullptr; },
      .set =
          [&](std::string_view name, const std::string& value) {
            *value_of(o, name) = value;
            return std::string();
          },
      .takes_operands = false,
      .empty_value_is_missing = true};
  parsed.error = walk_command_line(args, rules, operands);
  // Without --year the files are the season's own; given, it names them
  // alone, read through the season's league, as it did before --season.
  if (parsed.error.empty() && o.year.empty()) o.year = std::to_string(o.season);
  if (parsed.error.empty() && !o.help && !o.version) parsed.error = check(o);
  return parsed;
}

}  // namespace football

/*
 * Turns the argument list into option values or a one-line error. A single pass from left to right
 * writes each value through the pointer value_of returns and stops at the first error, so a
 * repeated option keeps its last value. The finished set is then checked as a whole, unless help
 * or the version was asked for.
 */
#include "history/options.h"

#include <cstddef>
#include <string_view>

#include "model/parameters.h"

namespace football {

namespace {

bool four_digits(std::string_view text) {
  if (text.size() != 4) return false;
  for (char c : text) {
    if (c < '0' || c > '9') return false;
  }
  return true;
}

// The option's value field, or nullptr when the option takes none.
std::string* value_of(HistoryOptions& o, std::string_view name) {
  if (name == "--dir") return &o.dir;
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
  // Set before the loop so that --year can replace it; check tests the default too.
  o.year = std::string(kBuiltInParameters.season_tag);
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& arg = args[i];
    if (arg == "--") {
      if (i + 1 < args.size()) parsed.error = "unexpected argument '" + args[i + 1] + "'";
      break;
    }
    if (arg == "--help" || arg == "-h") {
      o.help = true;
      continue;
    }
    if (arg == "--version") {
      o.version = true;
      continue;
    }
    // Splits at the first '=' only: "--dir=a=b" gives "a=b". Without one, npos makes `name` the
    // whole argument.
    const std::size_t equals = arg.find('=');
    const std::string name = arg.substr(0, equals);
    std::string* field = arg.starts_with("--") ? value_of(o, name) : nullptr;
    if (field == nullptr) {
      parsed.error = arg.starts_with("-") && arg != "-" ? "unknown option '" + name + "'"
                                                        : "unexpected argument '" + arg + "'";
      break;
    }
    // The next argument is taken whatever it looks like: "--dir --help" sets dir to "--help".
    if (equals != std::string::npos) {
      *field = arg.substr(equals + 1);
    } else if (i + 1 < args.size()) {
      *field = args[++i];
    } else {
      parsed.error = name + " wants a value";
      break;
    }
    // An empty output name would read as not asked for, so "--svg=" is an error.
    if (field->empty()) {
      parsed.error = name + " wants a value";
      break;
    }
  }
  if (parsed.error.empty() && !o.help && !o.version) parsed.error = check(o);
  return parsed;
}

}  // namespace football

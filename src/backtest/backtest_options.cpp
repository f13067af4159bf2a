/*
 * Turns the backtest's arguments into a BacktestOptions and a reason for refusal, where an empty
 * string means none. The command-line walk hands each option's value to set_option, which relies
 * on the small readers for numbers, axes and years. The rules between options run only after the
 * walk, so the order of the arguments does not matter to them, and the first reason found is the
 * one kept. The week of --through stays text until check_backtest_options, called afterwards with
 * the league, can hold it to that league's weeks.
 */
#include "backtest/backtest_options.h"

#include <cmath>
#include <cstddef>
#include <cstdlib>
#include <string_view>

#include "command_line/command_line.h"
#include "command_line/shared_options.h"
#include "text/fixed_text.h"
#include "text/reply.h"

namespace football {

namespace {

// The backtest's own options that take a value.
bool takes_value(std::string_view name) {
  // A name added here needs its own branch in set_option as well: that chain ends in catch-alls,
  // so an unhandled name would have its value stored as the --html file, or as an Elo setting or
  // grid axis if it shares their prefix.
  for (const std::string_view known : {"--through",
                                       "--seasons",
                                       "--carry",
                                       "--elo-revert",
                                       "--home-advantage",
                                       "--rate",
                                       "--cap",
                                       "--elo-k",
                                       "--elo-home",
                                       "--elo-start",
                                       "--tune-home-advantage",
                                       "--tune-rate",
                                       "--tune-cap",
                                       "--tune-carry",
                                       "--tune-by",
                                       "--grid",
                                       "--threads",
                                       "--csv",
                                       "--grid-csv",
                                       "--svg",
                                       "--html"}) {
    if (name == known) return true;
  }
  return false;
}

// A number as a typed reply reads it, finite.
bool read_number(const std::string& text, float& value) {
  const NumberReply reply = parse_number_reply(text);
  if (text.empty() || reply.status != NumberReplyStatus::ok || !std::isfinite(reply.value)) {
    return false;
  }
  value = reply.value;
  return true;
}

// Digits only, from 1 to `most`. The limit of four characters keeps the sum within 9999, so it
// cannot overflow. Leading zeros pass ("0012" is 12). `value` is overwritten even on failure,
// "12x" leaving 12, so it means something only when the result is true.
bool read_count(const std::string& text, int most, int& value) {
  if (text.empty() || text.size() > 4) return false;
  value = 0;
  for (const char c : text) {
    if (c < '0' || c > '9') return false;
    value = value * 10 + (c - '0');
  }
  return value >= 1 && value <= most;
}

// A plain decimal in double, so that a grid's values are the singles
// nearest their decimals.
bool read_decimal(const std::string& text, double& value) {
  float single = 0;
  // Both readings have to succeed: the reply parser decides what counts as a number, and strtod
  // then supplies the double. Widening the single instead would turn 0.1 into about 0.10000000149,
  // and a grid's steps would build on that error.
  if (!read_number(text, single)) return false;  // a number at all
  char* end = nullptr;
  value = std::strtod(text.c_str(), &end);
  // strtod stops quietly at the first character it cannot use, so the end is compared with the
  // text's to refuse anything trailing.
  return end == text.c_str() + text.size() && std::isfinite(value);
}

// FROM:TO:STEP, a step above 0 and at most 10,000 values.
bool read_axis(const std::string& text, GridAxis& axis) {
  const std::size_t first = text.find(':');
  // With no first colon the search is not repeated, since npos + 1 would wrap to 0; the one test
  // below then covers either colon missing.
  const std::size_t second = first == std::string::npos ? first : text.find(':', first + 1);
  if (second == std::string::npos) return false;
  GridAxis a;
  // A third colon needs no test of its own: "0:6:1:2" leaves "1:2" as the step, which read_decimal
  // refuses. The step is known to be above 0 before it divides. FROM equal to TO is allowed, and
  // 0:6:0.5 divides to 12 steps.
  if (!read_decimal(text.substr(0, first), a.from) ||
      !read_decimal(text.substr(first + 1, second - first - 1), a.to) ||
      !read_decimal(text.substr(second + 1), a.step) || !(a.step > 0) || a.to < a.from ||
      (a.to - a.from) / a.step > 10000) {
    return false;
  }
  // Written only on success, so a refused text leaves the caller's axis, often a default, as it
  // was.
  axis = a;
  return true;
}

// The carry's axis: within 0 to 1.
bool read_carry_axis(const std::string& text, GridAxis& axis) {
  GridAxis a;
  if (!read_axis(text, a) || a.from < 0 || a.to > 1) return false;
  axis = a;
  return true;
}

// HOME,RATE,CAP[,CARRY], each an axis, into the grid.
bool read_grid(const std::string& text, BacktestOptions& o) {
  std::vector<std::string> parts;
  std::size_t begin = 0;
  for (std::size_t comma = text.find(','); comma != std::string::npos;
       comma = text.find(',', begin)) {
    // Empty parts are kept, so a doubled or trailing comma yields a part without colons that
    // read_axis refuses, unless the count of parts is already wrong.
    parts.push_back(text.substr(begin, comma - begin));
    begin = comma + 1;
  }
  parts.push_back(text.substr(begin));
  if (parts.size() != 3 && parts.size() != 4) return false;
  TuneGrid grid;
  GridAxis carry;
  if (!read_axis(parts[0], grid.home_advantage) || !read_axis(parts[1], grid.rate) ||
      !read_axis(parts[2], grid.cap) || (parts.size() == 4 && !read_carry_axis(parts[3], carry))) {
    return false;
  }
  // The axes are gathered in locals first, so a bad third or fourth one cannot leave the options
  // with half a grid. The fourth goes into the same field as --tune-carry; check_seasons looks at
  // grid_given to name the right option in its message.
  o.grid = grid;
  if (parts.size() == 4) o.tune_carry = carry;
  return true;
}

// A year of four digits, as --season takes it.
bool read_year(const std::string& text, int& year) {
  // The exact length refuses "985" and the lower bound "0985", which leaves 1000 to 9998.
  return text.size() == 4 && read_count(text, 9998, year) && year >= 1000;
}

// FIRST-LAST, two years, the first not after the last.
bool read_seasons(const std::string& text, int& first, int& last) {
  // Splits at the first dash: "1978-2014" gives two years, while "1978-2014-2015" leaves
  // "2014-2015" for the second, too long for a year.
  const std::size_t dash = text.find('-');
  return dash != std::string::npos && read_year(text.substr(0, dash), first) &&
         read_year(text.substr(dash + 1), last) && first <= last;
}

// A share from 0 to 1.
bool read_share(const std::string& text, double& value) {
  return read_decimal(text, value) && value >= 0 && value <= 1;
}

// Sets one of them; the reason it cannot be set, or "".
std::string set_option(BacktestOptions& o, std::string_view name, const std::string& value) {
  // The order of the branches matters. --elo-revert, --tune-by and --tune-carry are matched by
  // full name before the "--elo-" and "--tune-" prefixes, which would otherwise take them as a
  // plain setting or a grid axis.
  const std::string n(name);
  float number = 0;
  int count = 0;
  if (name == "--through") {
    // Not read yet: the highest week allowed depends on the league, which is not at hand during
    // parsing.
    o.through_text = value;
  } else if (name == "--seasons") {
    if (!read_seasons(value, o.first_season, o.last_season)) {
      return "--seasons wants FIRST-LAST, two years of four digits, the first not after the "
             "last (1978-2014), not '" +
             value + "'";
    }
  } else if (name == "--carry" || name == "--elo-revert") {
    double share = 0;
    if (!read_share(value, share)) return n + " wants a number from 0 to 1, not '" + value + "'";
    if (name == "--carry") {
      o.carry = static_cast<float>(share);
    } else {
      o.elo_revert = share;
    }
  } else if (name == "--threads") {
    if (!read_count(value, 1024, count)) return "--threads wants a number from 1 to 1024";
    o.threads = static_cast<unsigned>(count);
  } else if (name == "--home-advantage" || name == "--rate" || name == "--cap") {
    if (!read_number(value, number)) return n + " wants a number, not '" + value + "'";
    if (name == "--home-advantage") o.home_advantage = number;
    if (name == "--rate") o.rate = number;
    if (name == "--cap") o.cap = number;
  } else if (name.starts_with("--elo-")) {
    // Shared by the three remaining Elo settings; whatever is neither --elo-k nor --elo-home goes
    // to the start rating.
    double setting = 0;
    if (!read_decimal(value, setting)) return n + " wants a number, not '" + value + "'";
    (name == "--elo-k" ? o.elo.k : name == "--elo-home" ? o.elo.home : o.elo.start) = setting;
  } else if (name == "--tune-by") {
    if (value == "error") {
      o.tune_by = TuneBy::error;
    } else if (value == "brier") {
      o.tune_by = TuneBy::brier;
    } else if (value == "winners") {
      o.tune_by = TuneBy::winners;
    } else {
      return "--tune-by wants error, brier or winners, not '" + value + "'";
    }
    // Choosing how to rank asks for a tuning, so --tune need not be given too. The grid and axis
    // options below do the same.
    o.tune = true;
  } else if (name == "--grid") {
    if (!read_grid(value, o)) {
      return "--grid wants HOME,RATE,CAP (with --seasons, and CARRY from 0 to 1), each "
             "FROM:TO:STEP (a step above 0), not '" +
             value + "'";
    }
    o.grid_given = true;
    o.tune = true;
  } else if (name == "--tune-carry") {
    GridAxis axis;
    if (!read_carry_axis(value, axis)) {
      return "--tune-carry wants FROM:TO:STEP from 0 to 1 (a step above 0), not '" + value + "'";
    }
    o.tune_carry = axis;
    o.tune_axes_given = true;
    o.tune = true;
  } else if (name.starts_with("--tune-")) {
    // A reference to the chosen axis, so read_axis replaces that one in place and the axes not
    // named keep their values.
    GridAxis& axis = name == "--tune-home-advantage" ? o.grid.home_advantage
                     : name == "--tune-rate"         ? o.grid.rate
                                                     : o.grid.cap;
    if (!read_axis(value, axis)) {
      return n + " wants FROM:TO:STEP (a step above 0), not '" + value + "'";
    }
    o.tune_axes_given = true;
    o.tune = true;
  } else {
    if (value.empty()) return n + " wants a file";
    std::string& field = name == "--csv"        ? o.csv
                         : name == "--grid-csv" ? o.grid_csv
                         : name == "--svg"      ? o.svg
                                                : o.html;
    field = value;
    // Of the four files only the grid's implies a tuning.
    if (name == "--grid-csv") o.tune = true;
  }
  return {};
}

// The backtest's outputs, each to a file of its own; at most one to
// standard output, where it would run into another.
std::string check_outputs(const BacktestOptions& o) {
  const std::string* outputs[] = {&o.csv, &o.grid_csv, &o.svg, &o.html};
  for (std::size_t i = 0; i < std::size(outputs); ++i) {
    for (std::size_t j = i + 1; j < std::size(outputs); ++j) {
      // An empty name is an output not asked for, so two of those are no clash. Each pair is
      // compared once.
      if (!outputs[i]->empty() && *outputs[i] == *outputs[j]) {
        return *outputs[i] == "-" ? "only one output can go to standard output"
                                  : "two outputs to the same file '" + *outputs[i] + "'";
      }
    }
  }
  return {};
}

// What --seasons does not take, and what it wants; the reason, or "".
std::string check_seasons(const BacktestOptions& o, bool season_given,
                          const std::vector<std::string>& operands) {
  // Without a range of seasons, options that only make sense across seasons are refused by name
  // rather than ignored. The carry axis can come from either of two options, hence its two
  // messages.
  if (!o.many_seasons()) {
    if (o.carry) return "--carry is for --seasons, whose seasons carry their ratings";
    if (o.elo_revert) return "--elo-revert is for --seasons, whose seasons carry their Elo";
    if (o.tune_carry) {
      return o.grid_given ? "--grid takes a fourth axis, the carry, only with --seasons, whose "
                            "seasons carry their ratings"
                          : "--tune-carry is for --seasons, whose seasons carry their ratings";
    }
    if (o.tune_by) {
      return "--tune-by is for --seasons: one season's tuning ranks by error and by winners "
             "called";
    }
    return {};
  }
  if (season_given) return "give --season YEAR or --seasons FIRST-LAST, not both";
  if (o.through_text) return "--seasons takes no --through: every season runs whole";
  if (!operands.empty()) {
    return "--seasons reads each season's SCORyyyy.CSV in --dir, not '" + operands[0] + "'";
  }
  // Later seasons can carry ratings on from the one before, but the first has none to start from.
  if (!o.first_rating && o.first_ratings_file.empty()) {
    return "--seasons wants --first-rating R or --first-ratings FILE for its first season";
  }
  return {};
}

// The grid's axes from one option or the other, and no more seasons to
// run than a tuning takes; the reason, or "".
std::string check_grid(const BacktestOptions& o) {
  if (!o.tune) return {};
  if (o.grid_given && o.tune_axes_given) {
    return "give the grid's axes with --grid or with --tune-*, not both";
  }
  // Multiplied as doubles because axes of thousands of values each would overflow an int: three of
  // 10,000 already make 1e12 points.
  double points = static_cast<double>(o.grid.home_advantage.count()) *
                  static_cast<double>(o.grid.rate.count()) *
                  static_cast<double>(o.grid.cap.count());
  double seasons = 1;
  if (o.many_seasons()) {
    // A range of seasons always has a carry axis, the default one when none was given, so it
    // counts toward the limit either way. Axes of 13, 20, 8 and 10 values make 20,800 points, and
    // over 1978-2014, 37 seasons, 769,600 seasons to run.
    points *= static_cast<double>(o.tune_carry.value_or(ChainGrid{}.carry).count());
    seasons = o.last_season - o.first_season + 1;
  }
  if (points * seasons > kMostGridSeasons) {
    return "the tuning's grid of " + fixed_text(points, 0) + " points" +
           (o.many_seasons()
                ? " over " + std::to_string(o.last_season - o.first_season + 1) + " seasons"
                : std::string()) +
           " is more than " + fixed_text(kMostGridSeasons, 0) +
           " seasons to run; take larger steps";
  }
  return {};
}

}  // namespace

ParsedBacktestOptions parse_backtest_options(const std::vector<std::string>& args) {
  ParsedBacktestOptions parsed;
  BacktestOptions& o = parsed.options;
  std::vector<std::string> operands;
  // The rules hold pointers into `o`, so the walk fills those fields directly; the other options
  // reach `o` through takes_value and set_option.
  const CommandLineRules rules{.flags = {{"--help", &o.help},
                                         {"-h", &o.help},
                                         {"--version", &o.version},
                                         {"--tune", &o.tune}},
                               .shared = {.dir = &o.dir,
                                          .first_rating = &o.first_rating,
                                          .first_ratings_file = &o.first_ratings_file,
                                          .season = &o.season,
                                          .new_team_rating = &o.new_team_rating},
                               .takes_value = takes_value,
                               .set = [&](std::string_view name, const std::string& value) {
                                 return set_option(o, name, value);
                               }};
  // 0 until --season gives a year, so that --seasons can refuse it.
  o.season = 0;
  parsed.error = walk_command_line(args, rules, operands);
  // Has to be taken before the default year is filled in, after which a typed 1985 and no --season
  // at all would look the same.
  const bool season_given = o.season != 0;
  if (!season_given) o.season = 1985;
  // Help and version return before the checks, so they work without a results file.
  if (!parsed.error.empty() || o.help || o.version) return parsed;
  // The options meant for --seasons lead here even when it is missing, so that check_seasons can
  // say so instead of the user hearing about a missing results file. Past that check the run is a
  // range of seasons without operands.
  if (o.many_seasons() || o.carry || o.elo_revert || o.tune_carry || o.tune_by) {
    parsed.error = check_seasons(o, season_given, operands);
    // Each check runs only while there is no error, so a later one cannot replace the first
    // reason.
    if (parsed.error.empty()) parsed.error = check_shared_options(rules.shared);
    if (parsed.error.empty()) parsed.error = check_outputs(o);
    if (parsed.error.empty()) parsed.error = check_grid(o);
    return parsed;
  }
  if (operands.size() > 1) {
    parsed.error = "unexpected argument '" + operands[1] + "'";
  } else if (operands.empty()) {
    parsed.error = "the results file is missing";
  } else {
    o.results = operands[0];
    parsed.error = check_shared_options(rules.shared);
    // Refused only for a single season. With --seasons first ratings are required, and
    // --new-team-rating may stand beside them.
    if (parsed.error.empty() && o.new_team_rating &&
        (o.first_rating || !o.first_ratings_file.empty())) {
      parsed.error =
          "--new-team-rating is for first ratings carried from the season before, "
          "not with --first-rating or --first-ratings";
    }
    if (parsed.error.empty()) parsed.error = check_outputs(o);
    if (parsed.error.empty()) parsed.error = check_grid(o);
  }
  return parsed;
}

// To be called after parsing, once the league is known. Without --through it changes nothing, and
// a refused week leaves o.through as it was, since the number is read into a local first.
std::string check_backtest_options(BacktestOptions& o, const League& league) {
  if (!o.through_text) return {};
  int week = 0;
  if (!read_count(*o.through_text, league.weeks, week)) {
    return "--through wants a week from 1 to " + std::to_string(league.weeks);
  }
  o.through = week;
  return {};
}

}  // namespace football

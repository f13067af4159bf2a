/*
 * Reads a CSV of games into one league per season, and can rearrange such a league after the
 * season before it. read_public_results maps the header to columns and passes rows to read_row,
 * which gathers games by year in a Reading; make_season then builds an ImportedSeason from each
 * year. A team goes through three numberings: the place where its name was first seen, from 0, its
 * number in name order, from 1, and its number after carry_from_season_before. Schedule and
 * results both hold team numbers, so a renumbering must change both. Reasons for refusal travel up
 * as strings, empty when there is none, and read_public_results adds the file and line.
 */
#include "import/public_results.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <map>
#include <string>
#include <utility>

#include "storage/csv_reader.h"
#include "storage/results_file.h"
#include "text/ascii_case.h"

namespace football {

namespace {

// What a column holds; the order of kColumns.
enum Column : std::size_t {
  kSeason,
  kWeek,
  kHome,
  kAway,
  kHomeScore,
  kAwayScore,
  kSite,
  kGameType,
  kColumnCount
};

struct ColumnNames {
  std::string_view what;                  // "the home team"
  std::array<std::string_view, 3> names;  // the names it goes by; "" after the last
  bool required;
};

// Indexed by Column, so the rows must stand in the order of the enum. Lists shorter than three
// names are filled up with empty views, which the code that walks them has to skip.
constexpr std::array<ColumnNames, kColumnCount> kColumns = {{
    {"the season", {"season"}, true},
    {"the week", {"week"}, true},
    {"the home team", {"home_team", "home"}, true},
    {"the away team", {"away_team", "visiting_team", "visitor"}, true},
    {"the home score", {"home_score"}, true},
    {"the away score", {"away_score", "visitors_score"}, true},
    {"the site", {"location", "site"}, false},
    {"the game type", {"game_type"}, false},
}};

// Marks a column the header does not have. After find_columns succeeds, just the site and the game
// type can still hold it, so those two are tested before use and the others are not.
constexpr std::size_t kNoColumn = static_cast<std::size_t>(-1);
using ColumnPlaces = std::array<std::size_t, kColumnCount>;

// "home_team or home", "away_team, visiting_team or visitor".
std::string names_text(const ColumnNames& column) {
  std::string text;
  std::size_t count = 0;
  while (count < column.names.size() && !column.names[count].empty()) ++count;
  for (std::size_t i = 0; i < count; ++i) {
    // The last name is joined with " or " and those between with a comma: of three names, the
    // second gets ", " and the third " or ".
    if (i > 0) text += i + 1 == count ? " or " : ", ";
    text += column.names[i];
  }
  return text;
}

// Where each column is in the header; the reason it cannot be read, or "".
std::string find_columns(const CsvRecord& header, ColumnPlaces& places) {
  places.fill(kNoColumn);
  for (std::size_t at = 0; at < header.fields.size(); ++at) {
    const std::string_view name = trimmed_field(header.fields[at]);
    for (std::size_t c = 0; c < kColumnCount; ++c) {
      const auto& names = kColumns[c].names;
      // The test for an empty `n` matters: without it a blank header field would match the unused
      // name slots and be taken for a column.
      if (std::none_of(names.begin(), names.end(), [&](std::string_view n) {
            return !n.empty() && same_ignoring_case(n, name);
          })) {
        continue;
      }
      // Two header fields for one column are refused, even under different names such as "home"
      // and "home_team", since nothing tells which of them to believe.
      if (places[c] != kNoColumn) {
        return echoed_field(trimmed_field(header.fields[places[c]])) + " and " +
               echoed_field(name) + " are both the column of " + std::string(kColumns[c].what);
      }
      places[c] = at;
    }
  }
  // Done after the whole header is scanned, as columns may come in any order. The first required
  // column that is missing, in the order of kColumns, is the one reported.
  for (std::size_t c = 0; c < kColumnCount; ++c) {
    if (kColumns[c].required && places[c] == kNoColumn) {
      return "not a results file: its first line has no column " + names_text(kColumns[c]);
    }
  }
  return {};
}

// A whole number of at most four digits, blanks around it or not.
bool parse_whole(std::string_view text, int& value) {
  text = trimmed_field(text);
  // At most 9999 gets through, so the sum cannot overflow. A sign or a decimal point is refused by
  // the digit test: "-1" and "3.0" are not whole numbers here.
  if (text.empty() || text.size() > 4) return false;
  value = 0;
  for (const char c : text) {
    if (c < '0' || c > '9') return false;
    value = value * 10 + (c - '0');
  }
  return true;
}

// Why `name` cannot be a team's name, or "". A name of one or two digits
// would be read back as a team's number.
std::string name_refusal(std::string_view name) {
  const bool printable =
      std::all_of(name.begin(), name.end(), [](char c) { return c >= ' ' && c <= '~'; });
  if (name.empty() || name.size() > static_cast<std::size_t>(kNameWidth) || !printable) {
    return "team " + echoed_field(name) + " is not a name of 1 to 15 printable ASCII characters";
  }
  // "49" is refused while "49ers" passes, as does a number of three digits or more.
  if (name.size() <= 2 &&
      std::all_of(name.begin(), name.end(), [](char c) { return c >= '0' && c <= '9'; })) {
    return "team " + echoed_field(name) + " is a number, which would name a team by its place";
  }
  return {};
}

// A game as read, its teams by their place among the season's names.
struct ReadGame {
  int week = 0;
  std::size_t home = 0;
  std::size_t away = 0;
  float home_points = 0;
  float away_points = 0;
  bool neutral = false;
};

// A season while the file is read.
struct SeasonSoFar {
  std::vector<std::string> names;             // as first written
  std::map<std::string, std::size_t> places;  // a name in lower case: its place in `names`
  // lines[place][week]: the line of the team's game of that week; 0 none.
  std::vector<std::array<int, kMaxWeeks + 1>> lines;
  std::vector<ReadGame> games;
};

std::string lower(std::string_view text) {
  std::string out(text);
  for (char& c : out) c = ascii_lower(c);
  return out;
}

// The place of the team called `name` in the season, added when it is new;
// the reason it cannot be, or "".
std::string team_place(SeasonSoFar& season, int year, std::string_view name, std::size_t& place) {
  if (std::string why = name_refusal(name); !why.empty()) return why;
  // The key is in lower case, so "Bears" and "BEARS" are one team, and the spelling met first is
  // the one kept in `names`. The size of `names` before the insertion is the place a new team will
  // get.
  const auto [at, added] = season.places.try_emplace(lower(name), season.names.size());
  if (added) {
    // try_emplace has already put the name in the map, so it is taken out again: an entry without
    // its match in `names` would point past the end.
    if (season.names.size() == static_cast<std::size_t>(kMaxTeams)) {
      season.places.erase(at);
      return "team " + echoed_field(name) + " would be the 33rd of season " + std::to_string(year) +
             ", which can have at most 32";
    }
    season.names.emplace_back(name);
    // Grows together with `names`, so that one place serves for both vectors; the new row starts
    // with 0, no game, in each week.
    season.lines.push_back({});
  }
  place = at->second;
  return {};
}

// What read_row needs between rows. It holds the rules by reference, so it must not outlive the
// caller's ImportRules.
struct Reading {
  const ImportRules& rules;
  ColumnPlaces columns;
  std::map<int, SeasonSoFar> seasons;
};

// Reads one row into its season; the reason it cannot be, or "". A row of
// another season than the rules ask for, or of a game type other than
// REG, or after their last week, is left out before the rest of it is read.
std::string read_row(Reading& reading, const CsvRecord& record) {
  // The fields are indexed without a bounds test: read_public_results has already checked that the
  // row is as wide as the header the places come from.
  const std::vector<std::string_view>& f = record.fields;
  int year = 0;
  if (!parse_whole(f[reading.columns[kSeason]], year) || year < 1000) {
    return "season " + echoed_field(f[reading.columns[kSeason]]) + " is not a year of four digits";
  }
  if (reading.rules.season != 0 && year != reading.rules.season) return {};
  if (const std::size_t at = reading.columns[kGameType];
      at != kNoColumn && !same_ignoring_case(trimmed_field(f[at]), "REG")) {
    return {};
  }
  ReadGame game;
  if (!parse_whole(f[reading.columns[kWeek]], game.week)) {
    return "week " + echoed_field(f[reading.columns[kWeek]]) + " is not a week from 1 to 30";
  }
  // Stands before the range test so that late weeks are dropped rather than refused. With a last
  // week of 17, a row of week 35 is left out; with no last week set, the same row is an error.
  // Week 0 is refused either way.
  if (reading.rules.last_week != 0 && game.week > reading.rules.last_week) return {};
  if (game.week < 1 || game.week > kMaxWeeks) {
    return "week " + echoed_field(f[reading.columns[kWeek]]) + " is not a week from 1 to 30";
  }
  // Comes after the filters, so a file that also holds 1985 can be imported when --season picks
  // another year.
  if (year == 1985) {
    return "season 1985 is built into football: its league is not imported";
  }
  // Creates the season on its first kept row. Filtered rows return before this, so a year that has
  // no kept games gets no entry, and read_public_results can tell "no game" from an empty map.
  SeasonSoFar& season = reading.seasons[year];
  const std::string_view home_name = trimmed_field(f[reading.columns[kHome]]);
  const std::string_view away_name = trimmed_field(f[reading.columns[kAway]]);
  if (std::string why = team_place(season, year, home_name, game.home); !why.empty()) return why;
  if (std::string why = team_place(season, year, away_name, game.away); !why.empty()) return why;
  // Bound after both calls of team_place, because adding a name can move the vector's storage and
  // leave an earlier reference dangling.
  const std::string& home = season.names[game.home];
  // Compares places, not spellings, so "Bears" against "bears" is caught too.
  if (game.home == game.away) {
    return "the " + home + " play themselves in week " + std::to_string(game.week);
  }
  // Both teams are checked before either is marked. The line of the earlier game is kept instead
  // of a flag so that the message can point to it.
  for (const std::size_t team : {game.home, game.away}) {
    if (const int earlier = season.lines[team][game.week]; earlier != 0) {
      return "the " + season.names[team] + " play twice in week " + std::to_string(game.week) +
             ", here and at line " + std::to_string(earlier);
    }
  }
  if (std::string why = read_points(f[reading.columns[kHomeScore]], game.home_points);
      !why.empty()) {
    return why;
  }
  if (std::string why = read_points(f[reading.columns[kAwayScore]], game.away_points);
      !why.empty()) {
    return why;
  }
  if (const std::size_t at = reading.columns[kSite]; at != kNoColumn) {
    game.neutral = same_ignoring_case(trimmed_field(f[at]), "neutral");
  }
  // The game is recorded once all its fields have been read. Line numbers serve as the marks,
  // which works because 0 stands for no game.
  season.lines[game.home][game.week] = record.line;
  season.lines[game.away][game.week] = record.line;
  season.games.push_back(game);
  return {};
}

// By name ignoring case, ties in byte order.
bool name_before(const std::string& a, const std::string& b) {
  const std::string la = lower(a), lb = lower(b);
  return la != lb ? la < lb : a < b;
}

// Builds the league from what was gathered, turning places into team numbers. With Rams seen first
// and Bears second, the sorted names are Bears, Rams, so number[0] is 2 and number[1] is 1.
ImportedSeason make_season(int year, const SeasonSoFar& read) {
  ImportedSeason season;
  League& league = season.league;
  league.year = year;
  std::vector<std::string> sorted = read.names;
  std::sort(sorted.begin(), sorted.end(), name_before);
  for (const std::string& name : sorted) {
    Team team;
    team.name = name;
    league.teams.push_back(std::move(team));
  }
  // number[place]: the team's number in league order.
  std::vector<int> number(read.names.size());
  for (std::size_t place = 0; place < read.names.size(); ++place) {
    number[place] = static_cast<int>(std::find(sorted.begin(), sorted.end(), read.names[place]) -
                                     sorted.begin() + 1);
  }
  // Starts at the highest week so that the first game brings it down. A season gets here with at
  // least one game, so the starting value does not stand unless that game is in the last possible
  // week.
  season.first_week = kMaxWeeks;
  for (const ReadGame& g : read.games) {
    const int home = number[g.home], away = number[g.away];
    // The sign tells the ground: the home team's entry is its opponent's number, the away team's
    // is the opponent's number negated. If team 2 hosts team 5 in week 3, schedule[2][3] is 5 and
    // schedule[5][3] is -2.
    league.schedule[home][g.week] = away;
    league.schedule[away][g.week] = -home;
    league.neutral[home][g.week] = g.neutral;
    league.neutral[away][g.week] = g.neutral;
    league.weeks = std::max(league.weeks, g.week);
    season.first_week = std::min(season.first_week, g.week);
    season.results.push_back(GameResult{g.week, home, g.home_points, away, g.away_points});
  }
  // Stable, so that games of one week keep the order of the file.
  std::stable_sort(season.results.begin(), season.results.end(),
                   [](const GameResult& a, const GameResult& b) { return a.week < b.week; });
  return season;
}

}  // namespace

Status read_public_results(std::string_view text, std::string_view file_name,
                           const ImportRules& rules, std::vector<ImportedSeason>& seasons) {
  const auto failure = [&](int line, const std::string& why) {
    return Status::failure(std::string(file_name) + ":" + std::to_string(line) + ": " + why);
  };
  CsvReader reader(text);
  CsvRecord record;
  std::string error;
  // next returns false both at the end of the text and on malformed CSV; a non-empty `error` tells
  // the two apart. The same test follows the row loop below.
  if (!reader.next(record, error)) {
    if (!error.empty()) return failure(reader.line(), error);
    return failure(1, "not a results file: it is empty");
  }
  Reading reading{rules, {}, {}};
  if (std::string why = find_columns(record, reading.columns); !why.empty()) {
    return failure(record.line, why);
  }
  const std::size_t width = record.fields.size();
  while (reader.next(record, error)) {
    // Keeps the indexing in read_row within bounds, so it must come before that call.
    if (record.fields.size() != width) {
      return failure(record.line, "a row has " + std::to_string(record.fields.size()) +
                                      " fields, the header " + std::to_string(width));
    }
    if (std::string why = read_row(reading, record); !why.empty()) {
      return failure(record.line, why);
    }
  }
  if (!error.empty()) return failure(reader.line(), error);
  if (reading.seasons.empty()) {
    const std::string what =
        rules.season != 0 ? "no game of season " + std::to_string(rules.season) : "no game";
    return Status::failure(std::string(file_name) + ": " + what + " to import");
  }
  std::vector<ImportedSeason> read;
  // The map is ordered by year, which puts the seasons in rising order; import relies on this to
  // find the season before at the previous index.
  for (const auto& [year, season] : reading.seasons) read.push_back(make_season(year, season));
  // Assigned after the last point of failure, which is what leaves the caller's vector alone on a
  // refusal.
  seasons = std::move(read);
  return {};
}

// Works in three steps: give each team a sort key, derive the new numbers from the sorted keys,
// then rebuild the league and renumber the results. Suppose `before` lists A of the East, B of the
// West and C of the East. Their keys are (0,0), (1,1) and (0,2), so the order becomes A, C, B,
// with a new team after them.
void carry_from_season_before(ImportedSeason& season, const std::vector<Team>& before) {
  League& league = season.league;
  const int teams = league.team_count();
  // Each team's place in the new order: (its division's first place in the
  // season before, its own place there), or after all of those by name.
  std::vector<std::pair<std::size_t, std::size_t>> key(static_cast<std::size_t>(teams) + 1);
  for (int k = 1; k <= teams; ++k) {
    Team& team = league.teams[static_cast<std::size_t>(k - 1)];
    // The default key of a team not found in `before`. Its first part is beyond any real place
    // there, so such teams sort last, and the second part keeps them in their present order.
    key[static_cast<std::size_t>(k)] = {before.size(), static_cast<std::size_t>(k)};
    const auto was = std::find_if(before.begin(), before.end(), [&](const Team& t) {
      return same_ignoring_case(t.name, team.name);
    });
    team.last_season.clear();
    if (was == before.end()) continue;
    team.last_season = was->name;
    team.conference = was->conference;
    team.division = was->division;
    // A team of the season before without conference and division still gives its name, but leaves
    // the default key, so it is placed among the last by its present number.
    if (team.conference.empty() && team.division.empty()) continue;
    // The first team with the same conference and division gives the division its rank. It cannot
    // fail to be found, since `was` itself matches.
    const auto division = std::find_if(before.begin(), before.end(), [&](const Team& t) {
      return t.conference == was->conference && t.division == was->division;
    });
    key[static_cast<std::size_t>(k)] = {static_cast<std::size_t>(division - before.begin()),
                                        static_cast<std::size_t>(was - before.begin())};
  }
  std::vector<int> order(static_cast<std::size_t>(teams));  // order[n - 1]: the old team n
  for (int k = 1; k <= teams; ++k) order[static_cast<std::size_t>(k - 1)] = k;
  std::stable_sort(order.begin(), order.end(), [&](int a, int b) {
    return key[static_cast<std::size_t>(a)] < key[static_cast<std::size_t>(b)];
  });
  // The inverse of `order`: with order 3, 1, 2, number[3] is 1, number[1] is 2 and number[2] is 3.
  // Slot 0 stays 0 and is looked up for weeks without a game.
  std::vector<int> number(static_cast<std::size_t>(teams) + 1);  // number[old]: the new number
  for (int n = 1; n <= teams; ++n)
    number[static_cast<std::size_t>(order[static_cast<std::size_t>(n - 1)])] = n;

  // Filled as a separate league because the old rows are still being read while the new ones are
  // written. It replaces the old one whole, so a field that is not copied here is lost.
  League ordered;
  ordered.year = league.year;
  ordered.weeks = league.weeks;
  for (const int old : order) ordered.teams.push_back(league.team(old));
  for (int old = 1; old <= teams; ++old) {
    const int now = number[static_cast<std::size_t>(old)];
    for (int week = 1; week <= league.weeks; ++week) {
      const int entry = league.schedule[old][week];
      const int opponent = number[static_cast<std::size_t>(entry < 0 ? -entry : entry)];
      // The opponent gets its new number and the entry keeps its sign: if old team 2 is now 5, an
      // entry of -2 becomes -5. A week without a game stays 0.
      ordered.schedule[now][week] = entry == 0 ? 0 : entry < 0 ? -opponent : opponent;
      ordered.neutral[now][week] = league.neutral[old][week];
    }
  }
  for (GameResult& game : season.results) {
    game.home = number[static_cast<std::size_t>(game.home)];
    game.away = number[static_cast<std::size_t>(game.away)];
  }
  league = std::move(ordered);
}

}  // namespace football

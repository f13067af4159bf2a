/*
 * Holds the built-in season as a table of signed opponents, turns it into a League on first use,
 * and answers questions about the teams and weeks of whatever league it is given. The sign of an
 * entry carries home or away and 0 means no game, so the week queries need only the schedule and
 * the neutral flags. They subscript by week without checking it, so the caller must pass a week
 * from 1 to kMaxWeeks.
 */
#include "league/schedule.h"

#include <algorithm>
#include <string>

#include "text/ascii_case.h"

namespace football {

namespace {

// Every team's opponents for weeks 1 to 16, team by team: positive at home,
// negative away. Column 0 is never used.
// clang-format off
constexpr std::array<std::array<int, kBuiltInWeeks + 1>, kBuiltInTeams + 1> kBuiltInSchedule = {{
    {},
    {0, -6, -3, 22, -5, 4, 11, -4, 21, 5, -2, 3, -12, 2, -20, -24, 7},  // 1 Indianapolis
    {0, 21, -20, -4, 10, -8, 4, 5, -24, 3, 1, -13, -5, -1, 22, -3, 9},  // 2 New England
    {0, -7, 1, 12, -11, 6, -5, 24, -22, -2, 5, -1, -4, 20, -21, 2, 4},  // 3 Miami
    {0, 14, -5, 2, 23, -1, -2, 1, -17, 9, 7, -8, 3, -14, 5, -6, -3},  // 4 Buffalo
    {0, -10, 4, -21, 1, -9, 3, -2, 13, -1, -3, 24, 2, -22, -4, 20, 8},  // 5 New York Jets
    {0, 1, -8, 7, 9, -3, -16, 18, -9, 8, -12, -7, 19, 11, -14, 4, -15},  // 6 Pittsburgh
    {0, 3, -19, -6, 16, -11, 8, 9, -18, 12, -4, 6, 14, -9, 15, -8, -1},  // 7 Houston
    {0, 18, 6, -16, -14, 2, -7, 10, 19, -6, -9, 4, 9, -15, -13, 7, -5},  // 8 Cleveland
    {0, 13, -18, 14, -6, 5, 15, -7, 6, -4, 8, -10, -8, 7, 16, -19, -2},  // 9 Cincinnati
    {0, 5, -12, 28, -2, 12, 26, -8, 14, -13, -14, 9, 11, -25, -11, 13, -27},  // 10 Raiders
    {0, -27, 26, -25, 3, 7, -1, 13, -12, -14, 28, 14, -10, -6, 10, 12, -13},  // 11 Denver
    {0, -26, 10, -3, 13, -10, -14, 27, 11, -7, 6, -28, 1, -13, 25, -11, 14},  // 12 Kansas City
    {0, -9, -14, 27, -12, 14, 25, -11, -5, 10, -26, 2, -28, 12, 8, -10, 11},  // 13 Seattle
    {0, -4, 13, -9, 8, -13, 12, -23, -10, 11, 10, -11, -7, 4, 6, 17, -12},  // 14 San Diego
    {0, 17, -21, 18, -17, 16, -9, 19, -26, 24, 27, -19, -18, 8, -7, -16, 6},  // 15 New York Giants
    {0, 19, -22, 8, -7, -15, 6, -17, 25, -18, -19, 20, 17, 18, -9, 15, -28},  // 16 Dallas
    {0, -15, 27, -19, 15, -26, -18, 16, 4, -28, 25, 18, -16, 23, 19, -14, -23},  // 17 Philadelphia
    {0, -8, 9, -15, 21, -19, 17, -6, 7, 16, -24, -17, 15, -16, 26, -27, 19},  // 18 St. Louis
    {0, -16, 7, 17, -20, 18, 22, -15, -8, -25, 16, 15, -6, 28, -17, 9, -18},  // 19 Washington
    {0, 24, 2, -23, 19, -24, -28, 21, 23, -21, 22, -16, 25, -3, 1, -5, -22},  // 20 Chicago
    {0, -2, 15, 5, -18, 22, 23, -20, -1, 20, -23, 26, -27, 24, 3, -22, -24},  // 21 Green Bay
    {0, -25, 16, -1, 24, -21, -19, 28, 3, -23, -20, 23, -24, 5, -2, 21, 20},  // 22 Detroit
    {0, 28, -24, 20, -4, -27, -21, 14, -20, 22, 21, -22, 26, -17, 24, -25, 17},  // 23 Minnesota
    {0, -20, 23, -26, -22, 20, 27, -3, 2, -15, 18, -5, 22, -21, -23, 1, 21},  // 24 Tampa Bay
    {0, 22, -28, 11, -27, 28, -13, 26, -16, 19, -17, 27, -20, 10, -12, 23, -26},  // 25 Atlanta
    {0, 12, -11, 24, -28, 17, -10, -25, 15, -27, 13, -21, -23, 27, -18, 28, 25},  // 26 New Orleans
    {0, 11, -17, -13, 25, 23, -24, -12, 28, 26, -15, -25, 21, -26, -28, 18, 10},  // 27 Rams
    {0, -23, 25, -10, 26, -25, 20, -22, -27, 17, -11, 12, 13, -19, 27, -26, 16},  // 28 San Francisco
}};
// clang-format on

League make_built_in_league() {
  // The neutral flags are left false, so in this league each positive entry earns the home
  // advantage.
  League league;
  league.year = 1985;
  league.weeks = kBuiltInWeeks;
  // Teams are appended in division order, and team k must land at teams[k - 1] to match row k of
  // the schedule. That holds because the divisions run from 1 to 28 without a gap.
  for (const Division& division : divisions) {
    for (int k = division.first; k <= division.last; ++k) {
      league.teams.push_back(Team{.name = std::string(plain_team_name(k)),
                                  .conference = std::string(division.name.substr(0, 3)),
                                  .division = std::string(division.name),
                                  .last_season = {}});
    }
  }
  // Copied entry by entry because the league's table is larger than the built-in one; teams 29 to
  // 32 and weeks 17 to 30 keep their 0.
  for (int team = 1; team <= kBuiltInTeams; ++team) {
    for (int week = 1; week <= kBuiltInWeeks; ++week) {
      league.schedule[team][week] = kBuiltInSchedule[team][week];
    }
  }
  return league;
}

}  // namespace

const League& built_in_league() {
  // Built once, at the first call; later calls return a reference to the same object.
  static const League league = make_built_in_league();
  return league;
}

int team_named(const League& league, std::string_view text) {
  const auto blank = [](char c) { return c == ' ' || c == '\t'; };
  while (!text.empty() && blank(text.front())) text.remove_prefix(1);
  while (!text.empty() && blank(text.back())) text.remove_suffix(1);
  // One or two digits are read as a team number and not tried as a name: "07" gives 7, while "0"
  // and, with 28 teams, "29" give 0. Three digits or more go on to the names.
  if (!text.empty() && text.size() <= 2 &&
      std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; })) {
    const int index = text.size() == 1 ? text[0] - '0' : (text[0] - '0') * 10 + (text[1] - '0');
    return index >= 1 && index <= league.team_count() ? index : 0;
  }
  // The first match in league order wins. Text that was only blanks is empty by now and matches no
  // team, as a name has at least one character.
  for (int k = 1; k <= league.team_count(); ++k) {
    if (same_ignoring_case(league.team(k).name, text)) return k;
  }
  return 0;
}

bool takes_home_advantage(const League& league, int team, int week) {
  return league.schedule[team][week] > 0 && !league.neutral[team][week];
}

// Walks the teams upward and marks both sides of a game when it meets the first, so the game is
// listed once. In week 1 of the built-in schedule team 1 has -6, giving team 1 away to opponent 6;
// team 6 is then skipped when its turn comes.
std::vector<Fixture> week_fixtures(const League& league, int week) {
  std::vector<Fixture> games;
  games.reserve(static_cast<std::size_t>(league.team_count() / 2));
  std::array<bool, kMaxTeams + 1> reached{};
  for (int team = 1; team <= league.team_count(); ++team) {
    const int entry = league.schedule[team][week];
    if (reached[team] || entry == 0) continue;
    const int opponent = entry < 0 ? -entry : entry;
    reached[team] = true;
    // The opponent comes straight from the schedule, so its range is checked before it is used as
    // a subscript. The game is listed either way, and the opponent's own entry is not compared.
    if (opponent >= 1 && opponent <= league.team_count()) reached[opponent] = true;
    games.push_back(Fixture{team, opponent, entry > 0, league.neutral[team][week]});
  }
  return games;
}

std::vector<int> teams_without_game(const League& league, int week) {
  std::vector<int> teams;
  for (int team = 1; team <= league.team_count(); ++team) {
    // The same test for 0 makes week_fixtures pass a team over, so a team listed here starts no
    // game there.
    if (league.schedule[team][week] == 0) teams.push_back(team);
  }
  return teams;
}

}  // namespace football

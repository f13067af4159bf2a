// Writes made-up seasons FIRST to LAST into a directory, for the benchmark
// of the backtest over many seasons: every season the built-in league and
// schedule, each team named as in the season before, and scores drawn from
// a fixed generator, so every run of the benchmark reads the same files.
//
//   make_seasons DIR FIRST LAST
//
// Beside the seasons' files it writes GAMES.TXT, every game of the chain
// as the grid's floor (grid_floor.c) reads it: a line a game, "season week
// home away home_margin neutral", teams by their number in the league.
// A team's points follow a strength of its own that drifts from season to
// season, pulled back toward the middle, plus noise, so the ratings have something to find.

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <random>
#include <string>
#include <vector>

#include "league/league.h"
#include "league/schedule.h"
#include "storage/league_files.h"
#include "storage/results_file.h"

namespace {

bool write_file(const std::string& path, const std::string& bytes) {
  std::ofstream out(path, std::ios::binary);
  out << bytes;
  out.close();
  if (!out) std::fprintf(stderr, "make_seasons: cannot write %s\n", path.c_str());
  return static_cast<bool>(out);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 4) {
    std::fprintf(stderr, "usage: %s DIR FIRST LAST\n", argv[0]);
    return 2;
  }
  const std::string dir = argv[1];
  const int first = std::atoi(argv[2]);
  const int last = std::atoi(argv[3]);
  // mt19937's sequence is fixed by the standard; the draws below use it
  // through plain arithmetic, not a distribution, whose output is not.
  std::mt19937 draw(1985);
  const auto between = [&draw](int low, int high) {
    return low + static_cast<int>(draw() % static_cast<unsigned>(high - low + 1));
  };
  const football::League& built_in = football::built_in_league();
  std::vector<int> strength(static_cast<std::size_t>(built_in.team_count()) + 1, 0);
  std::string games;
  for (int year = first; year <= last; ++year) {
    football::League league = built_in;
    league.year = year;
    for (int k = 1; k <= league.team_count(); ++k) {
      football::Team& team = league.teams[static_cast<std::size_t>(k - 1)];
      team.last_season = year == first ? "" : team.name;
      int& s = strength[static_cast<std::size_t>(k)];
      s = s * 2 / 3 + between(-6, 6);
    }
    football::SeasonResults results;
    for (int week = 1; week <= league.weeks; ++week) {
      for (const football::Fixture& f : football::week_fixtures(league, week)) {
        const int home = 20 + 2 + strength[static_cast<std::size_t>(f.home())] + between(-14, 14);
        const int away = 20 + strength[static_cast<std::size_t>(f.away())] + between(-14, 14);
        results.push_back({week, f.home(), static_cast<float>(home < 0 ? 0 : home), f.away(),
                           static_cast<float>(away < 0 ? 0 : away)});
        const football::GameResult& g = results.back();
        games += std::to_string(year - first) + " " + std::to_string(week) + " " +
                 std::to_string(g.home) + " " + std::to_string(g.away) + " " +
                 std::to_string(static_cast<int>(g.home_points - g.away_points)) + " " +
                 (f.neutral ? "1" : "0") + "\n";
      }
    }
    const std::string tag = std::to_string(year);
    // The built-in season is read from the program's own league; its teams
    // file only names the season before.
    if (!write_file(dir + "/TEAM" + tag + ".CSV", football::teams_file_bytes(league))) return 1;
    if (year != built_in.year &&
        !write_file(dir + "/SCHD" + tag + ".CSV", football::schedule_file_bytes(league))) {
      return 1;
    }
    if (!write_file(dir + "/SCOR" + tag + ".CSV", football::results_file_bytes(league, results))) {
      return 1;
    }
  }
  return write_file(dir + "/GAMES.TXT", games) ? 0 : 1;
}

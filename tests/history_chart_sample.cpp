// Writes the ratings files of a made-up but plausible finished season into
// the directory named by its argument, for football-history to chart:
// FOOT1985.DAT with the ratings going into weeks 1 to 16 and FOOT1986.DAT
// with record 1, the ratings after week 16, as the weekly run leaves them.
// The 1985 schedule, teams of 1985-like strength, margins drawn from a fixed
// seed and the weekly rating rule; every run writes the same files.

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <string>

#include "league/parameters.h"
#include "league/schedule.h"
#include "made_up_season.h"
#include "storage/ratings_file.h"

namespace football {
namespace {

bool write_file(const std::string& path, const std::string& bytes) {
  std::FILE* f = std::fopen(path.c_str(), "wb");
  if (f == nullptr) return false;
  const bool written = std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
  return std::fclose(f) == 0 && written;
}

int sample(const std::string& dir) {
  const Parameters& p = kBuiltInParameters;
  Random random(1985);
  TeamTable rating{};
  for (int k = 1; k <= kBuiltInTeams; ++k) rating[k] = static_cast<float>(10 + kStrength[k] / 2);
  std::string season;
  for (int week = 1; week <= kBuiltInWeeks; ++week) {
    if (!encode_ratings_record(season, week, kBuiltInTeams, rating).ok()) return 1;
    TeamTable next = rating;
    for (const Fixture& f : week_fixtures(built_in_league(), week)) {
      const double mean = kStrength[f.home()] - kStrength[f.away()] + 2.5;
      const float actual = static_cast<float>(std::round(mean + 13 * random.normal()));
      const float predicted = rating[f.home()] + p.home_advantage - rating[f.away()];
      const float miss = std::clamp(actual, -p.margin_limit, p.margin_limit) - predicted;
      next[f.home()] += p.adjustment_rate * miss;
      next[f.away()] -= p.adjustment_rate * miss;
    }
    rating = next;
  }
  std::string next_season;
  if (!encode_ratings_record(next_season, 1, kBuiltInTeams, rating).ok()) return 1;
  const std::string prefix = dir.ends_with('/') ? dir : dir + "/";
  if (!write_file(prefix + ratings_file_name(p.season_tag), season) ||
      !write_file(prefix + ratings_file_name(p.next_season_tag), next_season)) {
    std::perror(dir.c_str());
    return 1;
  }
  return 0;
}

}  // namespace
}  // namespace football

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fputs("usage: history_chart_sample DIRECTORY\n", stderr);
    return 2;
  }
  return football::sample(argv[1]);
}

#pragma once
// Fuzz target: the teams and schedule files' reader and their encoders. The
// input is a teams file, a NUL byte, then a schedule file.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "league/league.h"
#include "storage/league_files.h"

namespace football {

inline bool same_league(const League& a, const League& b) {
  if (a.year != b.year || a.weeks != b.weeks || a.team_count() != b.team_count() ||
      a.schedule != b.schedule || a.neutral != b.neutral) {
    return false;
  }
  for (int k = 1; k <= a.team_count(); ++k) {
    const Team& x = a.team(k);
    const Team& y = b.team(k);
    if (x.name != y.name || x.conference != y.conference || x.division != y.division ||
        x.last_season != y.last_season) {
      return false;
    }
  }
  return true;
}

// False when a property does not hold: a league read is within the layouts'
// bounds, every game is recorded from both sides, and written out it reads
// back to the very same league, whose files are the very same again.
inline bool check_league_files(const uint8_t* data, size_t size) {
  const std::string_view input(reinterpret_cast<const char*>(data), size);
  const std::size_t split = input.find('\0');
  const std::string_view teams = input.substr(0, split);
  const std::string_view schedule =
      split == std::string_view::npos ? std::string_view() : input.substr(split + 1);
  League league;
  if (!read_league(1995, teams, "T.CSV", schedule, "S.CSV", league).ok()) return true;
  if (league.team_count() < 2 || league.team_count() > kMaxTeams || league.weeks < 1 ||
      league.weeks > kMaxWeeks) {
    return false;
  }
  for (int t = 1; t <= league.team_count(); ++t) {
    for (int w = 1; w <= kMaxWeeks; ++w) {
      const int entry = league.schedule[t][w];
      if (entry == 0) continue;
      const int o = entry < 0 ? -entry : entry;
      if (w > league.weeks || o > league.team_count() || o == t ||
          league.schedule[o][w] != (entry > 0 ? -t : t) ||
          league.neutral[o][w] != league.neutral[t][w]) {
        return false;
      }
    }
  }
  const std::string teams_again = teams_file_bytes(league);
  const std::string schedule_again = schedule_file_bytes(league);
  League again;
  if (!read_league(1995, teams_again, "T.CSV", schedule_again, "S.CSV", again).ok()) return false;
  return same_league(league, again) && teams_file_bytes(again) == teams_again &&
         schedule_file_bytes(again) == schedule_again;
}

}  // namespace football

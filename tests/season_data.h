#pragma once
// The real seasons kept beside the tests (tests/data/seasons): the bytes of
// their teams and schedule files, and their leagues as read from them.

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

#include "league/league.h"
#include "storage/league_files.h"

namespace football {

inline std::string season_data_file(const std::string& name) {
  std::ifstream in(std::string(FOOTBALL_SOURCE_DIR) + "/tests/data/seasons/" + name,
                   std::ios::binary);
  EXPECT_TRUE(in) << name;
  std::ostringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

inline League season_data_league(int year) {
  const std::string teams = "TEAM" + std::to_string(year) + ".CSV";
  const std::string schedule = "SCHD" + std::to_string(year) + ".CSV";
  League league;
  const Status read = read_league(year, season_data_file(teams), teams, season_data_file(schedule),
                                  schedule, league);
  EXPECT_TRUE(read.ok()) << read.message();
  return league;
}

}  // namespace football

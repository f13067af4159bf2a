#pragma once
// Chains of seasons for the backtest's tests: seasons loaded from files
// kept in memory, as football-backtest --seasons loads them from a
// directory, and the model's sums of two runs compared.

#include <gtest/gtest.h>

#include <deque>
#include <map>
#include <string>

#include "backtest/lean_season.h"
#include "backtest/season_chain.h"
#include "storage/memory_file_system.h"

namespace football {

// Seasons `first` to `last` from `files` (name to bytes); a failure to load
// fails the test and gives what loaded.
inline std::deque<ChainSeason> loaded_chain(const std::map<std::string, std::string>& files,
                                            int first, int last) {
  MemoryFileSystem memory;
  for (const auto& [name, bytes] : files) memory.put(name, bytes);
  std::deque<ChainSeason> seasons;
  const Status status = load_chain(memory, first, last, seasons);
  EXPECT_TRUE(status.ok()) << status.message();
  return seasons;
}

// The same games, winners called, error and Brier, to the last bit.
inline void expect_same_sums(const ModelSums& got, const ModelSums& expected) {
  EXPECT_EQ(got.games, expected.games);
  EXPECT_EQ(got.called, expected.called);
  EXPECT_EQ(got.absolute_error, expected.absolute_error);
  EXPECT_EQ(got.brier, expected.brier);
}

}  // namespace football

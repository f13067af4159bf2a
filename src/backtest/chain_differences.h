#pragma once
// The model against each baseline over a chain of seasons: the differences
// in winners called, Brier and log loss with paired bootstrap intervals
// that resample weeks within seasons, and a sign test on the games where
// just one of the two called the winner.

#include <array>
#include <cstdint>
#include <vector>

#include "backtest/season_chain.h"

namespace football {

constexpr std::uint64_t kBootstrapSeed = 1985;
constexpr int kBootstrapResamples = 2000;

// A 95% percentile interval: the 2.5% and 97.5% points of the resamples.
// Not defined where a resample's log loss difference had an infinite loss
// on both sides (inf - inf has no value).
struct Interval {
  double low = 0;
  double high = 0;
  bool defined = true;
};

// Model minus baseline, over every game of the chain; the model's Brier and
// log loss those of its own probability, not the calibrated one.
struct Difference {
  Forecast baseline = Forecast::home;
  int called = 0;       // winners called, a count
  double brier = 0;     // of the means
  double log_loss = 0;  // of the means: -inf where only the baseline's is infinite
  bool log_loss_defined = true;
  Interval called_interval, brier_interval, log_loss_interval;
  SplitCalls split;  // the sign test's counts
  double sign_p = 1;
};

// The model's lead in winners called over a baseline from the chain's first
// season to the end of one, with its interval from the same resamples.
struct RunningLead {
  int year = 0;
  int called = 0;
  Interval interval;
};

struct ChainDifferences {
  int games = 0;
  int model_called = 0;
  std::array<Difference, kBaselineForecasts> of{};  // home, record, Elo, home win share
  // Per baseline, as `of`: the lead through each season in turn, the last
  // being of[b].called and its interval.
  std::array<std::vector<RunningLead>, kBaselineForecasts> leads{};
};

// From the week sums of `run`: each of `resamples` resamples draws, season
// by season, as many of its weeks as it has, with replacement, from a
// generator seeded with `seed`.
ChainDifferences chain_differences(const ChainRun& run, std::uint64_t seed = kBootstrapSeed,
                                   int resamples = kBootstrapResamples);

// The two-sided exact sign test: the chance, with each side of a split game
// equally likely, of a split at least as uneven as `k` of `n`. 1 for n 0.
double sign_test_p(int k, int n);

}  // namespace football

/*
 * Sorts games into ten equal bins of home win probability, summing forecasts and outcomes in one
 * pass and dividing by the counts in a second.
 */
#include "backtest/calibration.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

namespace football {

double home_outcome(double home_margin) {
  if (home_margin > 0) return 1;
  if (home_margin < 0) return 0;
  return 0.5;
}

Calibration calibrate(const std::vector<double>& probabilities,
                      const std::vector<double>& home_margins) {
  Calibration bins;
  for (std::size_t b = 0; b < bins.size(); ++b) {
    bins[b].low = static_cast<double>(b) / 10;
    bins[b].high = static_cast<double>(b + 1) / 10;
  }
  const std::size_t games = std::min(probabilities.size(), home_margins.size());
  for (std::size_t i = 0; i < games; ++i) {
    // A probability of 1 gives 10 when multiplied below, which the cap of 9 puts in the last bin,
    // so that bin alone takes in its upper edge.
    const double p = std::clamp(probabilities[i], 0.0, 1.0);
    // 0.3 is the first of its bin, although 0.3 * 10 may come out a hair
    // below 3: the bins' edges are those of their labels.
    std::size_t b = std::min<std::size_t>(9, static_cast<std::size_t>(p * 10));
    if (b + 1 < bins.size() && p >= bins[b + 1].low) ++b;
    if (b > 0 && p < bins[b].low) --b;
    CalibrationBin& bin = bins[b];
    ++bin.games;
    bin.forecast += p;
    bin.won += home_outcome(home_margins[i]);
  }
  for (CalibrationBin& bin : bins) {
    // An empty bin keeps its zeros, as dividing would give NaN.
    if (bin.games == 0) continue;
    bin.forecast /= bin.games;
    bin.won /= bin.games;
  }
  return bins;
}

}  // namespace football

#pragma once
// Whether a forecast's probabilities mean what they say: the games put in
// bins of 10% of the home team's win probability, each bin's mean forecast
// against the share of its games the home team won.

#include <array>
#include <vector>

namespace football {

struct CalibrationBin {
  double low = 0;   // the bin holds probabilities from low up to high,
  double high = 0;  // the last one 1 too
  int games = 0;
  double forecast = 0;  // the mean probability of its games; 0 without any
  double won = 0;       // the share the home team won, a tie half; 0 without any
};

using Calibration = std::array<CalibrationBin, 10>;

// What a game counts for the home team, wherever a forecast is scored, a
// bin's share won reckoned or a record kept: 1 won, 0 lost, 1/2 tied.
double home_outcome(double home_margin);

// One probability per game and its home margin, in the same order.
Calibration calibrate(const std::vector<double>& probabilities,
                      const std::vector<double>& home_margins);

}  // namespace football

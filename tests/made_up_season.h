#pragma once
// A made-up season for the samples the browser tests lay out: a random
// generator that gives the same numbers on every machine, and team
// strengths roughly as 1985 went.

#include <array>
#include <cmath>
#include <cstdint>

#include "league/teams.h"

namespace football {

// xorshift64*, so that a sample is the same on every machine.
class Random {
 public:
  explicit Random(std::uint64_t seed) : state_(seed) {}
  double uniform() {  // in (0, 1)
    state_ ^= state_ >> 12;
    state_ ^= state_ << 25;
    state_ ^= state_ >> 27;
    return (static_cast<double>((state_ * 0x2545F4914F6CDD1DULL) >> 11) + 0.5) / 9007199254740992.0;
  }
  double normal() {  // Box-Muller
    const double u = uniform();
    const double v = uniform();
    return std::sqrt(-2 * std::log(u)) * std::cos(6.283185307179586 * v);
  }

 private:
  std::uint64_t state_;
};

// Points better than an average team on a neutral field, roughly as 1985
// went: Chicago far ahead, Tampa Bay and Buffalo far behind. Slot 0, first
// on the AFC East line, is no team.
constexpr std::array<double, kBuiltInTeams + 1> kStrength = {0,  -5, 5,  5,  -8, 4,  // AFC East
                                                             0,  -6, 0,  1,          // AFC Central
                                                             6,  3,  -1, 1,  0,      // AFC West
                                                             5,  2,  0,  -4, 2,      // NFC East
                                                             11, -1, -1, -1, -9,     // NFC Central
                                                             -6, -4, 6,  5};         // NFC West

}  // namespace football

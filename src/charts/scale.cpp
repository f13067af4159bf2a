/*
 * Turns a range of values into an axis and its ticks into text. nice_scale picks the step and
 * rounds the ends out to multiples of it; whole_scale builds on it and replaces a step below 1.
 * The two text functions take their number of decimals or digits from the step, so they need the
 * step of the scale the value is on.
 */
#include "charts/scale.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace football {

int Scale::lines() const { return static_cast<int>(std::lround((high - low) / step)); }

Scale nice_scale(double low, double high, int steps, ScaleRounding rounding) {
  if (!std::isfinite(low) || !std::isfinite(high)) low = high = 0;
  // A single value of 3 becomes 0 to 6; a value of 0 becomes -1 to 1.
  if (!(high - low > 0)) {
    const double spread = std::max(1.0, std::fabs(low));
    low -= spread;
    high += spread;
  }
  const bool forgiving = rounding == ScaleRounding::forgiving;
  const double rough = (high - low) / steps;
  const double power = std::pow(10.0, std::floor(std::log10(rough)));
  double step = power;
  // For 0 to 23 in 5 steps, rough is 4.6 and power 1, so 1 and 2 are too small and 5 is taken,
  // giving an axis from 0 to 25. The factor 10 serves a rough step above 5 times the power.
  for (double factor : {1.0, 2.0, 5.0, 10.0}) {
    step = factor * power;
    if (step >= (forgiving ? rough * 0.999 : rough)) break;
  }
  const double slack = forgiving ? 1e-9 : 0;
  return {std::floor(low / step + slack) * step, std::ceil(high / step - slack) * step, step};
}

Scale whole_scale(double low, double high) {
  if (!(high > low)) {
    low -= 1;
    high += 1;
  }
  Scale s = nice_scale(low, high, 5, ScaleRounding::forgiving);
  // A range of 0 to 2 would get steps of 0.5; it becomes 0 to 2 in steps of 1.
  if (s.step < 1) s = {std::floor(low), std::ceil(high), 1};
  return s;
}

std::string tick_text(double value, double step) {
  if (!std::isfinite(value)) return "\u2013";
  // A step of 0.5 has a logarithm of about -0.3, whose floor of -1 gives one decimal. The 1e-9
  // keeps a power of ten whose logarithm comes out just below a whole number from gaining a
  // decimal.
  const int decimals = std::clamp(static_cast<int>(-std::floor(std::log10(step) + 1e-9)), 0, 6);
  if (std::fabs(value) < 0.5 * std::pow(10.0, -decimals)) value = 0;
  char buffer[64];
  std::snprintf(buffer, sizeof buffer, "%.*f", decimals, value);
  return buffer;
}

std::string any_range_tick_text(double value, double step) {
  if (std::fabs(value) < step / 1000) value = 0;
  const int step_power = static_cast<int>(std::floor(std::log10(step)));
  const int decimals = std::max(0, -step_power);
  char buffer[64];
  if (decimals <= 4 && std::fabs(value) < 1e7) {
    std::snprintf(buffer, sizeof buffer, "%.*f", decimals, value);
  } else {
    const int value_power =
        value == 0 ? step_power : static_cast<int>(std::floor(std::log10(std::fabs(value))));
    // The digits reach from the value's leading place down to the step's: 1.5e38 in steps of 5e37
    // needs 38 - 37 + 1 = 2.
    const int digits = std::clamp(value_power - step_power + 1, 1, 17);
    std::snprintf(buffer, sizeof buffer, "%.*g", digits, value);
  }
  return buffer;
}

}  // namespace football

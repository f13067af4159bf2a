#pragma once
// The value axes of the charts: a scale of round values from one end to the
// other, and the texts of its ticks.

#include <string>

namespace football {

// An axis from `low` to `high` in steps of `step`, all round values.
// Reckoned in double: the history's ratings span up to 2 x 3.4e38 and
// differ by as little as 1.4e-45, which a float can hold but not the range's
// sixth part, nor its product with a panel's height.
struct Scale {
  double low = 0;
  double high = 1;
  double step = 1;
  // The gridlines are counted, not stepped to, so that rounding does not
  // lose the top one.
  int lines() const;
  double tick(int i) const { return low + step * i; }
};

// How a scale's step and ends are rounded. `forgiving` takes a step within
// 0.1% of the rough one and an end within 1e-9 of a step as on it, so that
// the rounding of a division (3 / 0.1 is 29.999...) does not widen the axis
// by a step; `exact` does neither, as the history chart has always drawn.
enum class ScaleRounding { exact, forgiving };

// A step of 1, 2 or 5 times a power of ten that gives about `steps` steps
// over [low, high], the ends rounded out to it. An empty range (one value,
// or none) becomes one as wide as the value around it, at least 1 each way,
// so that a rating of 1e38 still has one; an end that is not a finite
// number makes the range 0.
Scale nice_scale(double low, double high, int steps, ScaleRounding rounding);

// A scale of counts from `low` to `high`: whole steps only, about five.
Scale whole_scale(double low, double high);

// A tick's text on an axis of everyday figures: as many decimals as the
// step needs (none for whole steps, one for 0.5 or 0.2, at most 6), and no
// "-0".
std::string tick_text(double value, double step);

// A tick's text on an axis of any range: as tick_text for an everyday one,
// up to 4 decimals; an axis far from the usual (steps of 1e37, or of
// 1e-40, or values from 1e7 up) is written in exponent form with the digits
// that tell its lines apart, so that its labels stay short.
std::string any_range_tick_text(double value, double step);

}  // namespace football

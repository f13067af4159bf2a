// The chart kit on its own: the names placed apart at the lines' ends, the
// round scales of the axes and the texts of their ticks.

#include <gtest/gtest.h>

#include <cmath>
#include <cstddef>
#include <limits>
#include <string>
#include <vector>

#include "charts/label_placement.h"
#include "charts/scale.h"

namespace football {
namespace {

// The fixed gap of 13 is what the expected places are worked from. Ends 100 and 105 have the mean
// 102.5, so the names go 6.5 each way, to 96 and 109. With 100, 110, 120 the first two move to
// 98.5 and 111.5, which is less than 13 from 120, so all three spread around 110. With 125 as the
// third, 111.5 + 13 = 124.5 still fits and it stays.
TEST(LabelPlacement, NamesTooCloseMoveApartAroundTheirLinesAndWithinTheBounds) {
  const struct {
    const char* what;
    std::vector<double> ends;
    double top, bottom;
    std::vector<double> expected;
  } cases[] = {
      {"apart already: where the lines end", {10, 50, 100}, 0, 200, {10, 50, 100}},
      {"two too close: centred on their mean", {100, 105}, 0, 200, {96, 109}},
      {"in any order: each keeps its own line's place", {105, 100}, 0, 200, {109, 96}},
      {"equal ends: in the order given", {50, 50, 50}, 0, 200, {37, 50, 63}},
      {"a run that meets the next merges with it", {100, 110, 120}, 0, 200, {97, 110, 123}},
      {"a run that does not stays apart", {100, 110, 125}, 0, 200, {98.5, 111.5, 125}},
      {"pushed down from the top", {0, 1}, 10, 200, {10, 23}},
      {"pulled up from the bottom", {200, 200}, 0, 195, {182, 195}},
      {"no room: the bottom wins, the gaps stay", {5, 5, 5}, 0, 13, {-13, 0, 13}},
      {"no line at all", {}, 0, 200, {}},
  };
  for (const auto& c : cases) {
    // Places come back in the order of the ends given, not sorted from top to bottom, so each can
    // be compared by index with its own line.
    const std::vector<double> y = label_positions(c.ends, c.top, c.bottom, 13.0);
    ASSERT_EQ(y.size(), c.expected.size()) << c.what;
    for (std::size_t i = 0; i < y.size(); ++i) EXPECT_DOUBLE_EQ(y[i], c.expected[i]) << c.what;
  }
}

// The vectors are compared exactly, without a tolerance. That works because the expected places,
// 97, 110 and 123, are whole numbers a float holds exactly.
TEST(LabelPlacement, FloatPlacesAsDouble) {
  const std::vector<float> y = label_positions(std::vector<float>{100, 110, 120}, 0.f, 200.f, 13.f);
  EXPECT_EQ(y, (std::vector<float>{97, 110, 123}));
}

TEST(Scale, RoundStepsAroundEveryRange) {
  // Held as a double, so that the distance from -kBig to kBig, twice the largest float, does not
  // overflow.
  constexpr double kBig = std::numeric_limits<float>::max();
  const struct {
    const char* what;
    double low, high;
    // The number of steps aimed at, not a promise: -13 to 27 in 6 gives a rough step of 6.67,
    // which becomes 10, and the axis from -20 to 30 then has 5.
    int steps;
    ScaleRounding rounding;
    double expected_low, expected_high, expected_step;
  } cases[] = {
      {"one value: as wide as it each way", 5, 5, 5, ScaleRounding::forgiving, 0, 10, 2},
      {"nothing: 1 each way", 0, 0, 5, ScaleRounding::forgiving, -1, 1, 0.5},
      {"an end not a number: as nothing", std::nan(""), 3, 5, ScaleRounding::forgiving, -1, 1, 0.5},
      {"negative: ends rounded outwards", -7.3, -2.1, 5, ScaleRounding::forgiving, -8, -2, 2},
      {"across zero", -13, 27, 6, ScaleRounding::exact, -20, 30, 10},
      {"a step within 0.1% of the rough one is taken", 0, 6.003, 6, ScaleRounding::forgiving, 0, 7,
       1},
      {"exactly: the next step up", 0, 6.003, 6, ScaleRounding::exact, 0, 8, 2},
  };
  for (const auto& c : cases) {
    // The step is chosen first and the ends are then moved out to multiples of it. For -7.3 to
    // -2.1 the rough step is 5.2 / 5 = 1.04, more than 0.1% above 1, so 2 is taken and the ends
    // become -8 and -2.
    const Scale s = nice_scale(c.low, c.high, c.steps, c.rounding);
    EXPECT_DOUBLE_EQ(s.low, c.expected_low) << c.what;
    EXPECT_DOUBLE_EQ(s.high, c.expected_high) << c.what;
    EXPECT_DOUBLE_EQ(s.step, c.expected_step) << c.what;
  }
  // The widest ratings a float holds: a finite axis around them all.
  const Scale wide = nice_scale(-kBig, kBig, 6, ScaleRounding::exact);
  EXPECT_TRUE(std::isfinite(wide.low) && std::isfinite(wide.high));
  EXPECT_LE(wide.low, -kBig);
  EXPECT_GE(wide.high, kBig);
  // Bounds rather than an exact count: the rounding of the step and of both ends may move the
  // count away from the 6 asked for.
  EXPECT_GE(wide.lines(), 4);
  EXPECT_LE(wide.lines(), 8);
}

TEST(Scale, OnlyForgivingRoundingTakesAnEndTheDivisionMissesByAHair) {
  // 0.3 / 0.1 is 2.999...: exactly, the axis starts a step lower.
  EXPECT_EQ(nice_scale(0.3, 0.7, 6, ScaleRounding::forgiving).lines(), 4);
  // lines() counts the steps between the ends: 0.3 to 0.7 by 0.1 is 4, and starting from 0.2 makes
  // it 5.
  EXPECT_EQ(nice_scale(0.3, 0.7, 6, ScaleRounding::exact).lines(), 5);
}

// The step does not fall below 1, even for 0 to 1. A single value gets 1 each way, so -3 gives -4
// to -2, and 0 to 14 by 5 ends at 15.
TEST(Scale, CountsHaveWholeSteps) {
  const struct {
    double low, high;
    double expected_low, expected_high, expected_step;
  } cases[] = {{0, 1, 0, 1, 1}, {-3, -3, -4, -2, 1}, {0, 14, 0, 15, 5}, {-2, 0, -2, 0, 1}};
  for (const auto& c : cases) {
    const Scale s = whole_scale(c.low, c.high);
    EXPECT_DOUBLE_EQ(s.low, c.expected_low) << c.low << " to " << c.high;
    EXPECT_DOUBLE_EQ(s.high, c.expected_high) << c.low << " to " << c.high;
    EXPECT_DOUBLE_EQ(s.step, c.expected_step) << c.low << " to " << c.high;
  }
}

TEST(TickText, AsManyDecimalsAsTheStepAndNoMinusZero) {
  const struct {
    double value, step;
    const char* everyday;
    // Differs from the everyday text where plain digits grow too long or vanish: 1.5e-40 has
    // nothing left after six decimals, so the exponent form is needed to show it at all.
    const char* any_range;
  } cases[] = {
      {20, 5, "20", "20"},
      {0.5, 0.5, "0.5", "0.5"},
      {0.25, 0.05, "0.25", "0.25"},
      {-1e-17, 0.1, "0.0", "0.0"},  // a gridline at 0 that the sum of steps missed
      {-0.2, 0.1, "-0.2", "-0.2"},
      {0.00015, 0.00005, "0.00015", "0.00015"},
      {12000000, 2000000, "12000000", "1.2e+07"},
      {2e37, 1e37, "19999999999999999077525316404242284544", "2e+37"},
      {1.5e-40, 5e-41, "0.000000", "1.5e-40"},
  };
  for (const auto& c : cases) {
    // The sign is dropped only when the digits shown are all zero: -1e-17 becomes 0.0, while -0.2
    // keeps its minus.
    EXPECT_EQ(tick_text(c.value, c.step), c.everyday) << c.value;
    EXPECT_EQ(any_range_tick_text(c.value, c.step), c.any_range) << c.value;
  }
}

}  // namespace
}  // namespace football

// The logistic fit of the model's margin: its answer on games whose
// maximum likelihood is known exactly, against a search of the likelihood
// on a grid, its warm start, the games that determine no fit, and the
// fallback where none stands.

#include "backtest/margin_fit.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <random>
#include <string>
#include <utility>
#include <vector>

namespace football {
namespace {

double log_likelihood(const std::vector<FitGame>& games, double a, double b) {
  double sum = 0;
  for (const FitGame& g : games) {
    const double p = fitted_probability({a, b}, g.predicted);
    sum += g.outcome * std::log(p) + (1 - g.outcome) * std::log1p(-p);
  }
  return sum;
}

// 200 games, margins from -10 to 10 in steps of 0.01, won as a fit of a
// 0.2 and b 0.25 has it, one in ten a tie; from a generator the standard
// fixes, drawn by remainders so that every library draws the same.
std::vector<FitGame> drawn_games(std::size_t count = 200) {
  std::mt19937_64 random(1985);
  std::vector<FitGame> games;
  for (std::size_t i = 0; i < count; ++i) {
    const double predicted = static_cast<double>(random() % 2001) / 100 - 10;
    const double p = fitted_probability({0.2, 0.25}, predicted);
    const double draw = static_cast<double>(random() % 1000) / 1000;
    games.push_back({predicted, random() % 10 == 0 ? 0.5 : draw < p ? 1 : 0});
  }
  return games;
}

// At every margin the share won is the fit's probability, so the fit is
// exact: 1/2 at -5 (a win, a loss, a tie), 2/3 at 0, 4/5 at 5, which
// a ln 2 and b ln 2 / 5 give.
TEST(MarginFit, FindsAnExactAnswer) {
  const std::vector<FitGame> games = {{-5, 1}, {-5, 0}, {-5, 0.5}, {0, 1}, {0, 1}, {0, 0},
                                      {5, 1},  {5, 1},  {5, 1},    {5, 1}, {5, 0}};
  for (const MarginFit start : {MarginFit{}, MarginFit{-0.5, 0.3}, MarginFit{1, -0.1}}) {
    const FitOutcome out = fit_margins(games, start);
    ASSERT_TRUE(out.fit) << start.intercept << " " << start.slope;
    EXPECT_NEAR(out.fit->intercept, std::log(2.0), 1e-12);
    EXPECT_NEAR(out.fit->slope, std::log(2.0) / 5, 1e-12);
    EXPECT_LE(out.steps, 10);
    EXPECT_NEAR(fitted_probability(*out.fit, 5), 0.8, 1e-12);
  }
  // Started at the answer, the first step is already small.
  EXPECT_EQ(fit_margins(games, {std::log(2.0), std::log(2.0) / 5}).steps, 1);
}

// No point of a fine grid about the fit has a greater likelihood, and the
// best of the grid is the grid point next to the fit.
TEST(MarginFit, NoPointOfAGridIsMoreLikely) {
  const std::vector<FitGame> games = drawn_games();
  const FitOutcome out = fit_margins(games);
  ASSERT_TRUE(out.fit);
  const double a = out.fit->intercept;
  const double b = out.fit->slope;
  // The draw's own values are near, not exact: 200 games.
  EXPECT_NEAR(a, 0.2, 0.4);
  EXPECT_NEAR(b, 0.25, 0.1);
  const double best = log_likelihood(games, a, b);
  double grid_best = -std::numeric_limits<double>::infinity();
  double grid_a = 0, grid_b = 0;
  constexpr double kStepA = 0.01, kStepB = 0.002;
  for (int i = -50; i <= 50; ++i) {
    for (int j = -50; j <= 50; ++j) {
      const double ga = std::round(a / kStepA) * kStepA + i * kStepA;
      const double gb = std::round(b / kStepB) * kStepB + j * kStepB;
      const double value = log_likelihood(games, ga, gb);
      EXPECT_LE(value, best + 1e-9) << ga << " " << gb;
      if (value > grid_best) {
        grid_best = value;
        grid_a = ga;
        grid_b = gb;
      }
    }
  }
  EXPECT_LE(std::fabs(grid_a - a), kStepA);
  EXPECT_LE(std::fabs(grid_b - b), kStepB);
}

// A fit on a few more games, started from the fit on the games before
// them, takes few steps and lands where a fit from nothing does.
TEST(MarginFit, AWarmStartTakesAFewStepsToTheSameAnswer) {
  const std::vector<FitGame> games = drawn_games();
  const std::vector<FitGame> fewer(games.begin(), games.begin() + 186);
  const FitOutcome before = fit_margins(fewer);
  ASSERT_TRUE(before.fit);
  const FitOutcome cold = fit_margins(games);
  const FitOutcome warm = fit_margins(games, *before.fit);
  ASSERT_TRUE(cold.fit && warm.fit);
  EXPECT_LE(warm.steps, 4);
  EXPECT_LT(warm.steps, cold.steps);
  EXPECT_NEAR(warm.fit->intercept, cold.fit->intercept, 1e-9);
  EXPECT_NEAR(warm.fit->slope, cold.fit->slope, 1e-9);
  EXPECT_NE(warm.fit->slope, before.fit->slope);
}

TEST(MarginFit, GamesThatDetermineNoFitGiveNone) {
  const struct {
    std::string what;
    std::vector<FitGame> games;
  } cases[] = {
      {"no games", {}},
      {"all won", {{3, 1}, {-2, 1}, {0, 1}}},
      {"all lost", {{3, 0}, {-2, 0}}},
      {"margins all equal", {{1.5, 1}, {1.5, 0}, {1.5, 1}, {1.5, 0.5}}},
      {"every favourite won", {{3, 1}, {5, 1}, {-2, 0}, {-4, 0}}},
      {"every favourite won, a tie at 0", {{0, 0.5}, {1.5, 1}, {1.5, 1}}},
  };
  for (const auto& c : cases) {
    const FitOutcome out = fit_margins(c.games);
    EXPECT_FALSE(out.fit) << c.what << ": " << out.fit->intercept << " " << out.fit->slope;
    EXPECT_LE(out.steps, kMostFitSteps) << c.what;
  }
  // Ties alone are even chances, whatever the margin.
  const FitOutcome ties = fit_margins({{1, 0.5}, {-2, 0.5}, {4, 0.5}});
  ASSERT_TRUE(ties.fit);
  EXPECT_EQ(ties.fit->intercept, 0);
  EXPECT_EQ(ties.fit->slope, 0);
}

// Before any game, and while the games determine no fit, the probability
// given is the fallback; once they do, the fit's.
TEST(MarginFit, TheCalibrationFallsBackUntilAFitStands) {
  MarginCalibration calibration;
  EXPECT_EQ(calibration.probability(3, 0.61), 0.61);
  calibration.refit();
  EXPECT_FALSE(calibration.fit());
  EXPECT_EQ(calibration.probability(3, 0.61), 0.61);
  calibration.add(4, 7);
  calibration.add(-2, -3);
  calibration.refit();
  EXPECT_FALSE(calibration.fit()) << "every favourite won";
  EXPECT_EQ(calibration.probability(3, 0.61), 0.61);
  // An upset and a tie: the exact games of FindsAnExactAnswer, margins
  // given as points.
  MarginCalibration exact;
  const std::vector<std::pair<double, double>> played = {{-5, 3}, {-5, -3}, {-5, 0}, {0, 1},
                                                         {0, 7},  {0, -2},  {5, 3},  {5, 10},
                                                         {5, 1},  {5, 4},   {5, -6}};
  for (const auto& [predicted, margin] : played) exact.add(predicted, margin);
  EXPECT_EQ(exact.probability(5, 0.61), 0.61) << "added, not yet fitted";
  exact.refit();
  ASSERT_TRUE(exact.fit());
  EXPECT_NEAR(exact.probability(5, 0.61), 0.8, 1e-12);
  EXPECT_NEAR(exact.probability(-5, 0.61), 0.5, 1e-12);
}

}  // namespace
}  // namespace football

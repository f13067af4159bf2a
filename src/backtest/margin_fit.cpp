#include "backtest/margin_fit.h"

#include <algorithm>
#include <cmath>

#include "backtest/calibration.h"

namespace football {

double fitted_probability(const MarginFit& fit, double predicted) {
  return 1 / (1 + std::exp(-(fit.intercept + fit.slope * predicted)));
}

FitOutcome fit_margins(const std::vector<FitGame>& games, const MarginFit& start) {
  FitOutcome out;
  double won = 0;  // sums of halves, exact
  double widest = 0;
  for (const FitGame& g : games) {
    won += g.outcome;
    widest = std::max(widest, std::fabs(g.predicted));
  }
  if (won == 0 || won == static_cast<double>(games.size())) return out;

  MarginFit fit = start;
  for (int step = 1; step <= kMostFitSteps; ++step) {
    out.steps = step;
    // The log likelihood's slope in a and b, and its curvature (negated):
    // the sums over the games of (o - p) [1, m] and p (1 - p) [1, m]^T [1, m].
    double slope_a = 0, slope_b = 0;
    double curve_aa = 0, curve_ab = 0, curve_bb = 0;
    for (const FitGame& g : games) {
      const double p = fitted_probability(fit, g.predicted);
      const double miss = g.outcome - p;
      const double weight = p * (1 - p);
      slope_a += miss;
      slope_b += miss * g.predicted;
      curve_aa += weight;
      curve_ab += weight * g.predicted;
      curve_bb += weight * g.predicted * g.predicted;
    }
    // Margins all equal make the curvature singular, up to rounding; so do
    // probabilities all but certain, where the steps run off to no end.
    const double det = curve_aa * curve_bb - curve_ab * curve_ab;
    if (!(det > 1e-12 * curve_aa * curve_bb)) return out;
    const double step_a = (curve_bb * slope_a - curve_ab * slope_b) / det;
    const double step_b = (curve_aa * slope_b - curve_ab * slope_a) / det;
    fit.intercept += step_a;
    fit.slope += step_b;
    if (!std::isfinite(fit.intercept) || !std::isfinite(fit.slope)) return out;
    if (std::fabs(step_a) + std::fabs(step_b) * widest <= kFitTolerance) {
      out.fit = fit;
      return out;
    }
  }
  return out;
}

void MarginCalibration::refit() {
  fit_ = fit_margins(games_, start_).fit;
  if (fit_) start_ = *fit_;
}

void MarginCalibration::add(double predicted, double home_margin) {
  games_.push_back({predicted, home_outcome(home_margin)});
}

double MarginCalibration::probability(double predicted, double fallback) const {
  return fit_ ? fitted_probability(*fit_, predicted) : fallback;
}

}  // namespace football

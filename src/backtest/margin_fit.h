#pragma once
// The model's predicted margin turned into a home win probability by a
// logistic fit on games already played: P(home win) = 1 / (1 + exp(-(a +
// b m))) for a predicted home margin m, a and b of greatest likelihood,
// where a tie counts half a win. The model's margins are compressed (the
// real margin runs about twice the predicted one), and a fit on its own
// games learns by how much.

#include <optional>
#include <vector>

namespace football {

// A game the fit learns from: the predicted home margin, and the home
// team's outcome, 1 for a win, 0 for a loss, 1/2 for a tie.
struct FitGame {
  double predicted = 0;
  double outcome = 0;
};

struct MarginFit {
  double intercept = 0;  // a
  double slope = 0;      // b, per point of predicted margin
};

// A fit's home win probability for a predicted home margin.
double fitted_probability(const MarginFit& fit, double predicted);

// The outcome of maximum likelihood, by Newton's method started from
// `start`. Each step solves the two equations of the likelihood's slope
// and curvature at the current a and b over every game; it stops once a
// step moves no game's log-odds (a + b m) by more than kFitTolerance, and
// gives up after kMostFitSteps. A warm start from a fit on nearly the same
// games (the week before's) needs two or three steps.
struct FitOutcome {
  std::optional<MarginFit> fit;  // none where the games do not determine one
  int steps = 0;                 // the steps taken, the last the one found small
};
constexpr double kFitTolerance = 1e-9;
constexpr int kMostFitSteps = 30;

// None for no games, for outcomes all alike (all won or all lost: the
// likelihood grows without end as the fit tends to certainty), for
// predicted margins all equal (no slope to learn), and where the steps do
// not settle, as for games every favourite won, whose slope has no end
// either.
FitOutcome fit_margins(const std::vector<FitGame>& games, const MarginFit& start = {});

// The fit of a chain of weeks: the games of every week played so far, and
// the fit on them, each week's started from the last one found.
class MarginCalibration {
 public:
  // Fits again on every game added so far; none stands where they do not
  // determine a fit.
  void refit();
  // A game played, for the refits after its week.
  void add(double predicted, double home_margin);
  // The fit's probability, or `fallback` where no fit stands.
  double probability(double predicted, double fallback) const;
  const std::optional<MarginFit>& fit() const { return fit_; }

 private:
  std::vector<FitGame> games_;
  MarginFit start_;  // the last fit found, or a = b = 0 before any
  std::optional<MarginFit> fit_;
};

}  // namespace football

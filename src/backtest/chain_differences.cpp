#include "backtest/chain_differences.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <random>
#include <vector>

namespace football {

namespace {

constexpr double kInfinity = std::numeric_limits<double>::infinity();

// The sums of some weeks, forecast by forecast.
using Sums = std::array<WeekSums, kForecasts>;

void add_week(Sums& to, const WeekSums* week) {
  for (std::size_t f = 0; f < kForecasts; ++f) {
    to[f].games += week[f].games;
    to[f].called += week[f].called;
    to[f].brier += week[f].brier;
    to[f].log_loss += week[f].log_loss;
    to[f].infinite += week[f].infinite;
  }
}

double mean_of(double sum, int games) { return games == 0 ? 0 : sum / games; }

// The difference of the mean log losses, extended to infinite ones: -inf
// where only the baseline's is infinite, inf where only the model's, and
// NaN where both are.
double log_loss_difference(const WeekSums& model, const WeekSums& baseline) {
  const bool model_inf = model.infinite > 0;
  const bool baseline_inf = baseline.infinite > 0;
  if (model_inf && baseline_inf) return std::numeric_limits<double>::quiet_NaN();
  if (model_inf) return kInfinity;
  if (baseline_inf) return -kInfinity;
  return mean_of(model.log_loss, model.games) - mean_of(baseline.log_loss, baseline.games);
}

// The 2.5% and 97.5% points of `values`, sorted here; not defined if one
// is NaN.
Interval percentile_interval(std::vector<double>& values) {
  Interval interval;
  if (values.empty()) return interval;
  if (std::any_of(values.begin(), values.end(), [](double v) { return std::isnan(v); })) {
    interval.defined = false;
    return interval;
  }
  std::sort(values.begin(), values.end());
  const auto at = [&](double share) {
    const double rank = std::ceil(share * static_cast<double>(values.size()));
    const std::size_t i = rank < 1 ? 0 : static_cast<std::size_t>(rank) - 1;
    return values[std::min(i, values.size() - 1)];
  };
  interval.low = at(0.025);
  interval.high = at(0.975);
  return interval;
}

}  // namespace

double sign_test_p(int k, int n) {
  if (n <= 0) return 1;
  const int m = std::min(k, n - k);
  // The chance of exactly m, in log space so that thousands of games stay
  // in range, then the terms below it by the recurrence
  // P(i - 1) = P(i) i / (n - i + 1), each no larger than the one before.
  const double log_top =
      std::lgamma(n + 1.0) - std::lgamma(m + 1.0) - std::lgamma(n - m + 1.0) - n * std::log(2.0);
  double term = 1;
  double sum = 1;
  for (int i = m; i > 0 && term > 1e-17 * sum; --i) {
    term *= static_cast<double>(i) / (n - i + 1);
    sum += term;
  }
  return std::min(1.0, 2 * std::exp(log_top) * sum);
}

ChainDifferences chain_differences(const ChainRun& run, std::uint64_t seed, int resamples) {
  ChainDifferences out;
  const std::size_t weeks = run.week_sums.size() / kForecasts;
  Sums whole{};
  for (std::size_t w = 0; w < weeks; ++w) add_week(whole, &run.week_sums[w * kForecasts]);
  const WeekSums& model = whole[index(Forecast::model)];
  out.games = model.games;
  out.model_called = model.called;

  const std::size_t count = static_cast<std::size_t>(std::max(resamples, 0));
  // Resample r's differences from baseline b at [b * count + r].
  std::vector<double> called(kBaselineForecasts * count), brier(kBaselineForecasts * count),
      log_loss(kBaselineForecasts * count);
  // Resample r's lead over baseline b through season n at
  // [(b * seasons + n) * count + r].
  const std::size_t seasons = run.season_weeks.size() - 1;
  std::vector<double> leads(kBaselineForecasts * seasons * count);
  // A generator fully fixed by the standard, so a seed gives the same
  // resamples everywhere; a week drawn by the remainder, whose bias over
  // some twenty weeks is far below anything shown.
  std::mt19937_64 generator(seed);
  for (std::size_t r = 0; r < count; ++r) {
    Sums drawn{};
    for (std::size_t n = 0; n + 1 < run.season_weeks.size(); ++n) {
      const std::size_t first = run.season_weeks[n];
      const std::size_t size = run.season_weeks[n + 1] - first;
      for (std::size_t k = 0; k < size; ++k) {
        add_week(drawn, &run.week_sums[(first + generator() % size) * kForecasts]);
      }
      for (std::size_t b = 0; b < kBaselineForecasts; ++b) {
        leads[((b * seasons) + n) * count + r] =
            drawn[index(Forecast::model)].called - drawn[b + 1].called;
      }
    }
    const WeekSums& m = drawn[index(Forecast::model)];
    for (std::size_t b = 0; b < kBaselineForecasts; ++b) {
      const WeekSums& base = drawn[b + 1];
      called[b * count + r] = m.called - base.called;
      brier[b * count + r] = mean_of(m.brier, m.games) - mean_of(base.brier, base.games);
      log_loss[b * count + r] = log_loss_difference(m, base);
    }
  }

  for (std::size_t b = 0; b < kBaselineForecasts; ++b) {
    Difference& d = out.of[b];
    const WeekSums& base = whole[b + 1];
    d.baseline = static_cast<Forecast>(b + 1);
    d.called = model.called - base.called;
    d.brier = mean_of(model.brier, model.games) - mean_of(base.brier, base.games);
    d.log_loss = log_loss_difference(model, base);
    d.log_loss_defined = !std::isnan(d.log_loss);
    const auto interval_of = [&](std::vector<double>& all) {
      std::vector<double> values(all.begin() + static_cast<std::ptrdiff_t>(b * count),
                                 all.begin() + static_cast<std::ptrdiff_t>((b + 1) * count));
      return percentile_interval(values);
    };
    d.called_interval = interval_of(called);
    d.brier_interval = interval_of(brier);
    d.log_loss_interval = interval_of(log_loss);
    Sums through{};
    for (std::size_t n = 0; n < seasons; ++n) {
      for (std::size_t w = run.season_weeks[n]; w < run.season_weeks[n + 1]; ++w) {
        add_week(through, &run.week_sums[w * kForecasts]);
      }
      RunningLead& lead = out.leads[b].emplace_back();
      lead.year = run.seasons[n].year;
      lead.called = through[index(Forecast::model)].called - through[b + 1].called;
      const auto from = leads.begin() + static_cast<std::ptrdiff_t>(((b * seasons) + n) * count);
      std::vector<double> values(from, from + static_cast<std::ptrdiff_t>(count));
      lead.interval = percentile_interval(values);
    }
    d.split = run.split[b + 1];
    d.sign_p = sign_test_p(d.split.model, d.split.model + d.split.baseline);
  }
  return out;
}

}  // namespace football

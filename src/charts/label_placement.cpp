/*
 * Works on indexes sorted by position and leaves `ends` as it is, so that the result at i belongs
 * to the end at i. Names are gathered into evenly spaced runs, the runs are written out through
 * the sorted order, and two passes then apply the bounds.
 */
#include "charts/label_placement.h"

#include <algorithm>
#include <cstddef>
#include <numeric>

namespace football {

template <class Real>
std::vector<Real> label_positions(const std::vector<Real>& ends, Real top, Real bottom, Real gap) {
  std::vector<std::size_t> order(ends.size());
  std::iota(order.begin(), order.end(), std::size_t{0});
  // Stable, so that names with equal ends keep the order they came in.
  std::stable_sort(order.begin(), order.end(),
                   [&](std::size_t a, std::size_t b) { return ends[a] < ends[b]; });
  struct Run {
    Real sum;  // of the ends
    int count;
    Real first;  // baseline of its first name
  };
  std::vector<Run> runs;
  for (std::size_t i : order) {
    runs.push_back({ends[i], 1, ends[i]});
    // Merging moves a run's first name, which may now touch the run before, so the test is
    // repeated. Ends 10 and 12 with a gap of 10 have the mean 11, so the run starts at 11 - 5 = 6
    // and its names stand at 6 and 16.
    while (runs.size() > 1) {
      Run& last = runs.back();
      Run& before = runs[runs.size() - 2];
      if (before.first + static_cast<Real>(before.count) * gap <= last.first) break;
      before.sum += last.sum;
      before.count += last.count;
      before.first = before.sum / static_cast<Real>(before.count) -
                     static_cast<Real>(before.count - 1) * gap / 2;
      runs.pop_back();
    }
  }
  std::vector<Real> y(ends.size());
  std::size_t next = 0;
  for (const Run& run : runs) {
    for (int j = 0; j < run.count; ++j) y[order[next++]] = run.first + static_cast<Real>(j) * gap;
  }
  // One gap above the top, so that the first name is held to `top` itself.
  Real previous = top - gap;
  for (std::size_t i : order) {
    y[i] = std::max(y[i], previous + gap);
    previous = y[i];
  }
  Real below = bottom + gap;
  for (auto it = order.rbegin(); it != order.rend(); ++it) {
    y[*it] = std::min(y[*it], below - gap);
    below = y[*it];
  }
  return y;
}

template std::vector<float> label_positions(const std::vector<float>&, float, float, float);
template std::vector<double> label_positions(const std::vector<double>&, double, double, double);

}  // namespace football

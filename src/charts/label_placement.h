#pragma once
// Names at the ends of a chart's lines, placed so that none overlaps
// another.

#include <vector>

namespace football {

// Baselines for the names at the line ends `ends` (y positions, any order):
// each as near its line's end as it can be while no two are closer than
// `gap`, all within [top, bottom] where there is room. Names that would
// collide form a run, centred on the mean of their lines' ends; runs that
// then meet merge and are centred again. Then, in order from the top, each
// is pushed down below the one above (the first to `top`), and from the
// bottom each pulled up above the one below (the last to `bottom`): where
// the names do not fit, the bottom bound wins.
//
// Real is float or double: the arithmetic is done in it, so that a chart
// keeps the positions it has always had.
template <class Real>
std::vector<Real> label_positions(const std::vector<Real>& ends, Real top, Real bottom, Real gap);

extern template std::vector<float> label_positions(const std::vector<float>&, float, float, float);
extern template std::vector<double> label_positions(const std::vector<double>&, double, double,
                                                    double);

}  // namespace football

#pragma once
// The parts of the backtest's page, and the charts the SVG document puts
// together: each part's figures, charts and tables (season_page.h names
// their ids).

#include <vector>

#include "backtest/baselines.h"
#include "backtest/calibration.h"
#include "backtest/forecasts.h"
#include "backtest/page_chart.h"
#include "backtest/page_html.h"
#include "backtest/tune.h"

namespace football::page {

// page_figures.cpp: the season's figures and the weekly ones.
Chart accuracy_chart(const Backtest& b);
Chart margins_chart(const Backtest& b);
void summary(Html& h, const Backtest& b);
void games_charts(Html& h, const Backtest& b);
void weekly_table(Html& h, const Backtest& b);

// page_baselines.cpp: the model against the simple rules.
Chart baselines_chart(const Backtest& b, const BaselineRun& baselines);
void baselines_section(Html& h, const Backtest& b, const BaselineRun& baselines);

// page_calibration.cpp: the win probabilities against the share won.
Chart calibration_chart(const Calibrations& bins);
void calibration_section(Html& h, const Backtest& b, const BaselineRun& baselines);

// page_ratings.cpp: a panel per division of the ratings by week, all on
// one scale, in league order.
std::vector<Chart> division_charts(const Backtest& b);
void ratings_section(Html& h, const Backtest& b);

// page_tuning.cpp: the grid of parameters and the tuning out of sample.
void tuning_section(Html& h, const Tuning& t);

}  // namespace football::page

/*
 * Turns a chain of backtested seasons into one SVG document or one HTML page. Both entry points at
 * the end draw with the same chart functions, each of which returns a Chart whose body is SVG
 * text: the SVG places the charts by computed offsets, the page puts them in figures among its
 * tables. Text is only ever appended, so the order of calls is the order of what is drawn or read.
 * The run and the differences passed in must come from the same chain, and the walk-forward part
 * appears only with a tuning that has seasons.
 */
#include "backtest/chain_page.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "backtest/page_chart.h"
#include "backtest/page_html.h"
#include "backtest/page_text.h"
#include "backtest/report_text.h"
#include "backtest/walk_forward_text.h"
#include "charts/scale.h"
#include "charts/svg.h"
#include "text/xml_text.h"

namespace football {

namespace {

using namespace page;

// A forecast's colour wherever the forecasts are drawn together, by its
// index: the model's blue, the calibrated model a lighter one beside it.
constexpr const char* kForecastColours[] = {kTeamColours[0], kTeamColours[1], kTeamColours[2],
                                            kTeamColours[3], kTeamColours[4], "#56B4E9"};
// The colours are looked up by forecast index with no bounds check, so a forecast added without
// one would read past the end; this stops the build instead. Their order is that of the index, not
// of kForecastOrder.
static_assert(std::size(kForecastColours) == kForecasts);
const char* colour_of(std::size_t f) { return kForecastColours[f]; }

std::string title_of(const ChainInputs& in) { return "Seasons " + in.seasons + ", backtested"; }

std::vector<std::string> season_labels(const ChainRun& run) {
  std::vector<std::string> labels;
  for (const SeasonScores& season : run.seasons) labels.push_back(std::to_string(season.year));
  return labels;
}

// In percent, not a fraction: 11 winners in 16 games give 68.75. A score without games gives 0
// rather than a division by zero.
double share_of(const ForecastScore& s) { return s.games == 0 ? 0 : 100.0 * s.called / s.games; }

// "+3", "-1", "0": a lead in winners called.
std::string lead_text(double lead) { return lead > 0 ? "+" + fixed(lead, 0) : fixed(lead, 0); }

// A difference of means; an infinite one as the table gives it.
std::string difference_text(double v, int decimals) {
  // Infinity is spelt out before signed_fixed can get it. Of a log loss, -inf speaks for the
  // model: only the baseline gave no chance at all to something that then happened.
  if (std::isinf(v)) return v > 0 ? "inf" : "-inf";
  return signed_fixed(v, decimals);
}

std::string interval_text(const Interval& i, int decimals) {
  // An undefined interval still has 0 in both its ends, so without this check it would read as a
  // real interval around zero.
  if (!i.defined) return kDash;
  return difference_text(i.low, decimals) + " to " + difference_text(i.high, decimals);
}

// Each forecast's share of winners called, season by season.
Chart winners_chart(const ChainRun& run) {
  Chart c{"Share of winners called, season by season", 640, 420, {}};
  // Margins of 56 left, 24 right and 58 above and below leave 560 by 304 for the plot. The top
  // margin has to hold both legend rows, at 14 and 34; the bottom one the years and the word below
  // them.
  const Plot p{56, 58, 640 - 56 - 24, 420 - 58 - 58};
  std::string& s = c.body;
  const std::size_t n = run.seasons.size();
  double low = 100;
  double high = 0;
  for (const SeasonScores& season : run.seasons) {
    for (const ForecastScore& f : season.of) {
      if (f.games == 0) continue;
      low = std::min(low, share_of(f));
      high = std::max(high, share_of(f));
    }
  }
  // The range starts crossed, low at 100 and high at 0, so that the first share replaces both.
  // Still crossed here means that no score had a game; the scale then gets 50 for both ends
  // instead of a backward range.
  if (low > high) low = high = 50;
  const Scale scale = nice_scale(low, high, 5, ScaleRounding::forgiving);

  // The home team's line is dashed: after the first game the home win
  // share picks the home team too, and the two lines lie on one another.
  const auto dashed = [](std::size_t f) { return f == index(Forecast::home); };
  double x = p.left;
  double y = 14;
  for (const Forecast forecast : kForecastOrder) {
    const std::size_t f = index(forecast);
    // Two rows of three: six names do not fit one.
    if (forecast == Forecast::record) {
      x = p.left;
      y = 34;
    }
    // legend_item gives back the x for the next entry, so entries follow one another by the width
    // of their names, and setting x to the left edge is all that starts a new row.
    x = legend_item(s, x, y, line_swatch(x, y, colour_of(f), dashed(f)), forecast_name(forecast));
  }
  horizontal_grid(s, p, scale);
  point_labels(s, p, season_labels(run));
  svg_rect(s, p.left, p.top, p.width, p.height, "none", "stroke=\"" + std::string(kFrame) + "\"");
  svg_text(s, p.left + p.width / 2, p.bottom() + 34, "season",
           "text-anchor=\"middle\" fill=\"" + std::string(kMuted) + "\"");
  svg_upward_text(s, 16, p.top + p.height / 2, "winners called, % of the season's games",
                  "fill=\"" + std::string(kMuted) + "\"");
  // Drawn last to first, so that the model's line lies on top.
  for (std::size_t o = kForecasts; o-- > 0;) {
    const std::size_t f = index(kForecastOrder[o]);
    const std::string name(forecast_name(kForecastOrder[o]));
    // A viewer that shows SVG titles as tooltips takes the innermost one: this title answers for
    // the line, while each dot has its own with the season's count.
    s += "<g class=\"forecast\">\n<title>" + xml_escaped(name) + "</title>\n";
    std::string points;
    // One pass writes the dots and gathers the same coordinates for the line. The line is appended
    // after them, so it can't drift from its dots and lies over them.
    for (std::size_t i = 0; i < n; ++i) {
      const ForecastScore& score = run.seasons[i].of[f];
      const double px = point_x(p, i, n);
      const double py = p.y_of(scale, share_of(score));
      points += svg_number(px) + "," + svg_number(py) + " ";
      s += "<circle cx=\"" + svg_number(px) + "\" cy=\"" + svg_number(py) + "\" r=\"3\" fill=\"" +
           colour_of(f) + "\"><title>" +
           xml_escaped(name + ", " + std::to_string(run.seasons[i].year) + ": " +
                       std::to_string(score.called) + " of " + std::to_string(score.games) + " (" +
                       share(score.called, score.games) + ")") +
           "</title></circle>\n";
    }
    // A line needs two points; a chain of one season shows its dots alone.
    if (n > 1) {
      s += "<polyline fill=\"none\" stroke=\"" + std::string(colour_of(f)) +
           "\" stroke-width=\"2\"" + (dashed(f) ? " stroke-dasharray=\"6 4\"" : "") + " points=\"" +
           points + "\"/>\n";
    }
    s += "</g>\n";
  }
  return c;
}

// The forecasts that give a probability of their own, in the tables' order.
constexpr Forecast kProbabilities[] = {Forecast::model, Forecast::model_fit, Forecast::elo,
                                       Forecast::home_share};

// Each probabilistic forecast's bins over the chain: the bin's mean
// forecast across, the share the home team won up, the diagonal where the
// two agree.
Chart calibration_chart(const ChainRun& run) {
  Chart c{"Predicted home win probability against the share the home team won", 440, 500, {}};
  // The plot is square and both axes run from 0 to 100, so equal percentages lie on the 45 degree
  // diagonal. A change to one side needs the same change to the other.
  const Plot p{58, 82, 364, 364};
  std::string& s = c.body;
  const Scale scale{0, 100, 20};
  double x = p.left;
  double y = 22;
  for (const Forecast f : kProbabilities) {
    if (f == Forecast::elo) {
      x = p.left;
      y = 42;
    }
    x = legend_item(s, x, y, dot_swatch(x, y, colour_of(index(f))), forecast_name(f));
  }
  diagonal_frame(s, p, scale);
  svg_text(s, p.left + p.width / 2, p.bottom() + 34, "predicted home win probability, %",
           "text-anchor=\"middle\" fill=\"" + std::string(kMuted) + "\"");
  svg_upward_text(s, 16, p.top + p.height / 2, "home team won, % of the bin's games",
                  "fill=\"" + std::string(kMuted) + "\"");
  // A bin's mark grows with its games, so that a bin of a game or two,
  // whose share won is all or nothing, does not catch the eye.
  std::vector<Calibration> bins;
  // The largest bin is sought over all the forecasts before any mark is drawn, so that a mark of
  // one size means the same number of games whatever its colour. Starting at 1 keeps the division
  // below valid when every bin is empty.
  int most = 1;
  for (const Forecast f : kProbabilities) {
    bins.push_back(chain_calibration(run, f));
    for (const CalibrationBin& bin : bins.back()) most = std::max(most, bin.games);
  }
  for (std::size_t k = 0; k < std::size(kProbabilities); ++k) {
    const Forecast f = kProbabilities[k];
    s += "<g class=\"forecast\">\n<title>" + xml_escaped(std::string(forecast_name(f))) +
         "</title>\n";
    for (const CalibrationBin& bin : bins[k]) {
      if (bin.games == 0) continue;
      // The root makes the area, not the radius, of the growing part follow the games. With 100
      // games in the largest bin, that bin gets a radius of 7, one of 25 games 4.5 and one of a
      // single game 2.5, still large enough to see.
      const double size = 2 + 5 * std::sqrt(static_cast<double>(bin.games) / most);
      // Bins hold fractions and the axes percent, hence the factors of 100. A bin with a mean
      // forecast of 0.64 and a share won of 0.58 lands at 64 across and 58 up, under the diagonal:
      // the home teams won less often than forecast.
      s += "<circle cx=\"" + svg_number(p.x_of(scale, 100 * bin.forecast)) + "\" cy=\"" +
           svg_number(p.y_of(scale, 100 * bin.won)) + "\" r=\"" + svg_number(size) + "\" fill=\"" +
           colour_of(index(f)) +
           "\" fill-opacity=\"0.8\" stroke=\"#ffffff\" stroke-width=\"1\"><title>" +
           xml_escaped(std::string(forecast_name(f)) + ", " + fixed(100 * bin.low, 0) + kDash +
                       fixed(100 * bin.high, 0) + "%: " + std::to_string(bin.games) +
                       " games, forecast " + fixed(100 * bin.forecast, 1) + "%, won " +
                       fixed(100 * bin.won, 1) + "%") +
           "</title></circle>\n";
    }
    s += "</g>\n";
  }
  return c;
}

// Sets the chart beside a table of the same bins. The table's head has two rows: each forecast's
// name spans three columns, so the second row must give three headings, and each body row three
// cells, for every entry of kProbabilities in the same order.
void calibration_section(Html& h, const ChainRun& run) {
  section_head(h, "calibration", "Calibration over every game",
               "Do the probabilities mean what they say? The games in bins of 10% of each "
               "forecast's home win probability, the bin's mean forecast against the share of "
               "its games the home team won (a tie half). The model's own probability takes "
               "the error of its margin as normal; the calibrated one is a logistic fit of the "
               "home win on the model's margin over every game before the week, seasons "
               "included, refitted each week, the model's own where no fit stands yet.");
  h.raw("<div class=\"row\">\n<div class=\"narrow\">\n");
  square_figure(h, "id=\"calibration-chart\"", calibration_chart(run), "");
  h.raw("</div>\n<div class=\"wide table-wrap\">\n<table id=\"calibration-table\">\n<thead><tr>");
  h.element("th", "Bin", "scope=\"col\" rowspan=\"2\"");
  for (const Forecast f : kProbabilities) {
    h.element("th", capitalised(forecast_name(f)), "scope=\"colgroup\" colspan=\"3\"");
  }
  h.raw("</tr>\n<tr>");
  for (std::size_t i = 0; i < std::size(kProbabilities); ++i) {
    for (const char* column : {"Games", "Forecast", "Won"})
      h.element("th", column, "scope=\"col\"");
  }
  h.raw("</tr></thead>\n<tbody>\n");
  // The bins are reckoned again here because calibration_chart returns only its drawing.
  std::vector<Calibration> bins;
  for (const Forecast f : kProbabilities) bins.push_back(chain_calibration(run, f));
  for (std::size_t b = 0; b < bins.front().size(); ++b) {
    // One label serves the whole row, taken from the first forecast's bin, so the forecasts' bins
    // must share their edges. The label is filled in even where that bin has no games.
    const CalibrationBin& first = bins.front()[b];
    h.raw("<tr>");
    h.element("th", fixed(100 * first.low, 0) + kDash + fixed(100 * first.high, 0) + "%",
              "scope=\"row\"");
    for (const Calibration& of : bins) {
      const CalibrationBin& bin = of[b];
      h.element("td", std::to_string(bin.games));
      // In an empty bin the mean and the share are zeros that stand for no data; the dash keeps
      // them from reading as a forecast of 0% or as games all lost.
      h.element("td", bin.games > 0 ? fixed(100 * bin.forecast, 1) + "%" : std::string(kDash));
      h.element("td", bin.games > 0 ? fixed(100 * bin.won, 1) + "%" : std::string(kDash));
    }
    h.raw("</tr>\n");
  }
  h.raw("</tbody>\n</table>\n</div>\n</div>\n</section>\n");
}

// The model's lead over one baseline through each season, its interval a
// band around it.
Chart lead_chart(const ChainDifferences& d, std::size_t b) {
  // Here b counts baselines from 0, one less than the baseline's forecast index. Name and colour
  // are therefore taken through the Forecast stored in the difference; colour_of(b) would be one
  // colour off.
  const Forecast baseline = d.of[b].baseline;
  Chart c{
      "The model's lead over " + std::string(forecast_name(baseline)) + ", winners called so far",
      420,
      300,
      {}};
  const Plot p{56, 44, 420 - 56 - 20, 300 - 44 - 50};
  std::string& s = c.body;
  const std::vector<RunningLead>& leads = d.leads[b];
  const std::size_t n = leads.size();
  // Starting both ends at 0 keeps the zero line within the scale even when the model led, or
  // trailed, all the way. The lead itself is taken in beside its interval, since a percentile
  // interval need not contain the figure it is drawn around.
  double low = 0;
  double high = 0;
  for (const RunningLead& lead : leads) {
    low = std::min({low, static_cast<double>(lead.called), lead.interval.low});
    high = std::max({high, static_cast<double>(lead.called), lead.interval.high});
  }
  const Scale scale = whole_scale(low, high);
  svg_text(s, p.left, 22, capitalised(forecast_name(baseline)),
           "font-weight=\"600\" fill=\"" + std::string(kInk) + "\"");
  horizontal_grid(s, p, scale);
  std::vector<std::string> labels;
  for (const RunningLead& lead : leads) labels.push_back(std::to_string(lead.year));
  point_labels(s, p, labels);
  svg_rect(s, p.left, p.top, p.width, p.height, "none", "stroke=\"" + std::string(kFrame) + "\"");
  svg_upward_text(s, 16, p.top + p.height / 2, "model's lead",
                  "fill=\"" + std::string(kMuted) + "\"");
  const char* colour = colour_of(index(baseline));
  // The band: along the lows, back along the highs.
  std::string band;
  // With two seasons the corners run low 1, low 2, high 2, high 1. Were the highs added forwards
  // as well, the outline would cross itself and fill two triangles instead of a band.
  for (std::size_t i = 0; i < n; ++i) {
    band +=
        svg_number(point_x(p, i, n)) + "," + svg_number(p.y_of(scale, leads[i].interval.low)) + " ";
  }
  for (std::size_t i = n; i-- > 0;) {
    band += svg_number(point_x(p, i, n)) + "," + svg_number(p.y_of(scale, leads[i].interval.high)) +
            " ";
  }
  // The band goes in before the dots and the line, so they lie on top of it. A single season would
  // give it no width, so the loop below draws a bar instead.
  if (n > 1) {
    s += "<polygon fill=\"" + std::string(colour) + "\" fill-opacity=\"0.18\" points=\"" + band +
         "\"/>\n";
  }
  std::string line;
  for (std::size_t i = 0; i < n; ++i) {
    const double px = point_x(p, i, n);
    const double py = p.y_of(scale, leads[i].called);
    line += svg_number(px) + "," + svg_number(py) + " ";
    if (n == 1) {
      // One season: its interval as a bar.
      svg_line(s, px, p.y_of(scale, leads[i].interval.low), px,
               p.y_of(scale, leads[i].interval.high), colour, "stroke-width=\"6\"");
    }
    s +=
        "<circle cx=\"" + svg_number(px) + "\" cy=\"" + svg_number(py) + "\" r=\"3\" fill=\"" +
        colour + "\"><title>" +
        xml_escaped("through " + std::to_string(leads[i].year) + ": " + lead_text(leads[i].called) +
                    " (95% interval " + interval_text(leads[i].interval, 0) + ")") +
        "</title></circle>\n";
  }
  if (n > 1) {
    s += "<polyline fill=\"none\" stroke=\"" + std::string(colour) +
         "\" stroke-width=\"2\" points=\"" + line + "\"/>\n";
  }
  return c;
}

void season_row(Html& h, const std::string& label, const std::string& id, const SeasonScores& s) {
  h.raw("<tr id=\"" + id + "\">");
  h.element("th", label, "scope=\"row\"");
  // The games shown for the season are the model's count, while each share is over the games of
  // its own forecast.
  const ForecastScore& model = s.of[index(Forecast::model)];
  h.element("td", std::to_string(model.games));
  for (const Forecast f : kForecastOrder) {
    h.element("td", share(s.of[index(f)].called, s.of[index(f)].games));
  }
  h.element("td", model.games > 0 ? fixed(model.absolute_error, 2) : std::string(kDash));
  for (const Forecast f : kProbabilities) {
    const ForecastScore& score = s.of[index(f)];
    // The dash is for no games; a Brier score of 0.000 would read as a perfect forecast.
    h.element("td", score.games > 0 ? fixed(score.brier, 3) : std::string(kDash));
  }
  h.raw("</tr>\n");
}

void seasons_table_section(Html& h, const ChainRun& run) {
  section_head(h, "seasons-table", "Season by season",
               "Winners called by each forecast as a share of the season's games; the model's "
               "mean absolute error of the predicted margin; and the Brier score of the four "
               "forecasts that give a probability: the model's own (a normal error of its "
               "margin), the model calibrated (a logistic fit of its margin on every game "
               "before the week), Elo and the home win share. The home team and the better "
               "record take their pick as certain, so theirs would say little.");
  h.raw("<div class=\"table-wrap\">\n");
  table_head(h, {"Season", "Games", "Model", "Home team", "Better record", "Elo", "Home win share",
                 "Model's error", "Brier, model", "Brier, Elo", "Brier, home win share"});
  for (const SeasonScores& season : run.seasons) {
    season_row(h, std::to_string(season.year), "season-" + std::to_string(season.year), season);
  }
  h.raw("</tbody>\n<tfoot>\n");
  season_row(h, "All", "season-all", run.all);
  h.raw("</tfoot>\n</table>\n</div>\n</section>\n");
}

void differences_section(Html& h, const ChainDifferences& d) {
  // The text quotes the default seed and number of resamples, not values kept in the differences,
  // so it holds for differences made with those defaults. Pass others to chain_differences and
  // this text has to change with them.
  section_head(h, "differences", "The model less each baseline",
               "Over all " + std::to_string(d.games) +
                   " games. The 95% intervals are paired bootstrap intervals: each of " +
                   std::to_string(kBootstrapResamples) +
                   " resamples draws, season by season, as many of its weeks as it has, with "
                   "replacement (seed " +
                   std::to_string(kBootstrapSeed) +
                   "). The sign test counts the games where just one of the two called the "
                   "winner. A log loss of a certain pick is infinite once it misses.");
  h.raw("<div class=\"table-wrap\">\n");
  table_head(h,
             {"Baseline", "Winners called", "95% interval", "Brier", "95% interval", "Log loss",
              "95% interval", "Only the model called", "Only the baseline called", "Sign test p"});
  for (const Difference& of : d.of) {
    h.raw("<tr id=\"difference-" + std::string(forecast_column(of.baseline)) + "\">");
    h.element("th", capitalised(forecast_name(of.baseline)), "scope=\"row\"");
    h.element("td", lead_text(of.called));
    h.element("td", interval_text(of.called_interval, 0));
    // Signs turn round here: a lower Brier score or log loss is better, so a negative difference
    // speaks for the model, whereas in winners called a positive one does.
    h.element("td", difference_text(of.brier, 3));
    h.element("td", interval_text(of.brier_interval, 3));
    // Undefined means that both losses are infinite, where a difference has no value. If only the
    // baseline's is, as when a rule that takes its picks as certain misses once, the cell reads
    // -inf and is still a valid result.
    h.element("td", of.log_loss_defined ? difference_text(of.log_loss, 3) : std::string(kDash));
    h.element("td", interval_text(of.log_loss_interval, 3));
    // These two counts are all the sign test rests on; games that both or neither called play no
    // part in the p beside them.
    h.element("td", std::to_string(of.split.model));
    h.element("td", std::to_string(of.split.baseline));
    h.element("td", fixed(of.sign_p, 4));
    h.raw("</tr>\n");
  }
  h.raw("</tbody>\n</table>\n</div>\n</section>\n");
}

// The four values of a point, in the order of the grid's axes.
constexpr const char* kAxisNames[] = {"home advantage", "rate", "cap", "carry"};
// The order of the values must stay that of kAxisNames and of the parameter columns in
// walk_section, as only the position ties a value to its name. The axis must be below 4, since
// nothing checks it.
double axis_value(const ChainPoint& p, std::size_t axis) {
  const float values[] = {p.home_advantage, p.rate, p.cap, p.carry};
  return values[axis];
}

// The point each season of the walk-forward was predicted with: a strip a
// parameter, the seasons along the axis, the first season's built-in
// values hollow.
Chart walk_chart(const ChainTuning& t) {
  constexpr double strip = 80;
  constexpr double gap = 34;
  // The height is 40 above, four strips of 80, three gaps of 34 and 40 below: 502. The strips
  // start at 40, 154, 268 and 382, and each name is written 8 above its strip, within the gap.
  Chart c{"The walk-forward's point, season by season",
          640,
          static_cast<float>(40 + 4 * strip + 3 * gap + 40),
          {}};
  std::string& s = c.body;
  std::vector<std::string> labels;
  for (const WalkSeason& w : t.walk) labels.push_back(std::to_string(w.year));
  const std::size_t n = t.walk.size();
  for (std::size_t axis = 0; axis < 4; ++axis) {
    const Plot p{90, 40 + static_cast<double>(axis) * (strip + gap), 640 - 90 - 24, strip};
    // The range starts from a default ChainPoint, so it is valid even if no season ran, and the
    // default value lies within the scale to compare the others with. A parameter that never left
    // it gives nice_scale two equal ends.
    double low = axis_value(ChainPoint{}, axis);
    double high = low;
    for (const WalkSeason& w : t.walk) {
      // A season that did not run has no point worth showing, so it must not stretch the scale. It
      // keeps its place and its year on the axis, and its absence shows as a gap.
      if (!w.ran) continue;
      low = std::min(low, axis_value(w.used, axis));
      high = std::max(high, axis_value(w.used, axis));
    }
    const Scale scale = nice_scale(low, high, 2, ScaleRounding::forgiving);
    horizontal_grid(s, p, scale);
    svg_rect(s, p.left, p.top, p.width, p.height, "none", "stroke=\"" + std::string(kFrame) + "\"");
    svg_text(s, p.left, p.top - 8, capitalised(kAxisNames[axis]),
             "font-weight=\"600\" fill=\"" + std::string(kInk) + "\"");
    // The strips share their left edge and width, so a season lies at the same x in all four, and
    // the years under the last one serve for the others.
    if (axis == 3) point_labels(s, p, labels);
    for (std::size_t i = 0; i < n; ++i) {
      const WalkSeason& w = t.walk[i];
      if (!w.ran) continue;
      // The double goes back to float for the tooltip. Widening a float loses nothing, so
      // parameter_text gets exactly the value that is in the point.
      const double v = axis_value(w.used, axis);
      s += "<circle cx=\"" + svg_number(point_x(p, i, n)) + "\" cy=\"" +
           svg_number(p.y_of(scale, v)) + "\" r=\"3.5\" " +
           (w.built_in ? "fill=\"#ffffff\" stroke=\"" + std::string(kModelColour) + "\""
                       : "fill=\"" + std::string(kModelColour) + "\"") +
           "><title>" +
           xml_escaped(std::to_string(w.year) + ": " + kAxisNames[axis] + " " +
                       parameter_text(static_cast<float>(v)) + (w.built_in ? " (built in)" : "")) +
           "</title></circle>\n";
    }
  }
  svg_text(s, 90 + (640 - 90 - 24) / 2.0, c.height - 8, "season",
           "text-anchor=\"middle\" fill=\"" + std::string(kMuted) + "\"");
  return c;
}

// A null pointer stands for a row without one point of its own, such as the walk-forward's total
// over several. It still writes four cells, as otherwise the figures after them would slide under
// the parameters' headings.
void point_cells(Html& h, const ChainPoint* p) {
  for (std::size_t axis = 0; axis < 4; ++axis) {
    h.element("td",
              p ? parameter_text(static_cast<float>(axis_value(*p, axis))) : std::string(kDash));
  }
}

// Five cells, which with the label and the four of point_cells fill the ten columns of
// walk_section's table. A figure added here needs a heading there. The means are left out without
// games; the counts are shown as 0.
void sums_cells(Html& h, const ModelSums& m) {
  h.element("td", std::to_string(m.games));
  h.element("td", std::to_string(m.called));
  h.element("td", share(m.called, m.games));
  h.element("td", m.games > 0 ? fixed(m.mean_absolute_error(), 3) : std::string(kDash));
  h.element("td", m.games > 0 ? fixed(m.mean_brier(), 3) : std::string(kDash));
}

// The body has one row a season, with the point it was predicted with and its figures; the foot
// sets the walk-forward's total against fixed points run over the chain. All rows are built from
// the same two cell helpers, which keeps their columns in line.
void walk_section(Html& h, const ChainTuning& t) {
  section_head(h, "walk-forward", "Tuned season by season, out of sample",
               "Each season predicted with the point of the grid (" +
                   std::to_string(t.points.size()) +
                   " points of home advantage, rate, cap and carry, the whole chain run at each) "
                   "with " +
                   std::string(ranked_by(t.by)) +
                   " on the seasons before it; the first season with the built-in values. Ties go "
                   "to the point nearest the built-in values. The in-sample best is judged on the "
                   "games it was tuned on and flatters itself.");
  figure(h, "id=\"walk-forward-choices\"", walk_chart(t), "");
  h.raw("<div class=\"table-wrap\">\n");
  table_head(h, {"Season", "Home advantage", "Rate", "Cap", "Carry", "Games", "Winners called",
                 "Share", "Error", "Brier"});
  for (const WalkSeason& w : t.walk) {
    h.raw("<tr id=\"walk-" + std::to_string(w.year) + "\">");
    h.element("th", std::to_string(w.year) + (w.built_in ? " (built in)" : ""), "scope=\"row\"");
    // The point is shown only if the season ran; otherwise its parameters would appear beside
    // figures that they did not produce.
    point_cells(h, w.ran ? &w.used : nullptr);
    sums_cells(h, w.figures);
    h.raw("</tr>\n");
  }
  h.raw("</tbody>\n<tfoot>\n");
  const auto total = [&h](std::string_view id, std::string_view label, const ChainPoint* p,
                          const ModelSums& m) {
    h.raw("<tr id=\"" + std::string(id) + "\">");
    h.element("td", label);
    point_cells(h, p);
    sums_cells(h, m);
    h.raw("</tr>\n");
  };
  total("walk-all", "Walk-forward", nullptr, t.walk_all);
  // A negative index means that there is no best point, and the row is left out; cast to an
  // unsigned index it would lie far outside the grid.
  if (t.best >= 0) {
    const ChainGridPoint& best = t.points[static_cast<std::size_t>(t.best)];
    total("walk-best", "In-sample best", &best.point, chain_sums(best));
  }
  total("walk-built-in", "Built-in values", &t.built_in.point, chain_sums(t.built_in));
  h.raw("</tfoot>\n</table>\n</div>\n</section>\n");
}

std::string inputs_text(const ChainInputs& in) {
  return "The seasons' teams, schedule and results files in " + in.directory +
         "; the first season's first ratings " + in.first_ratings + "; " + in.settings + ".";
}

}  // namespace

// Lays everything out from the charts' own sizes, so all of them are drawn before the document's
// head, which needs the final width and height. With the present sizes the width is 1140, set by
// the upper row (20 + 640 + 20 + 440 + 20), as two lead panels a row need only 900.
std::string seasons_svg(const ChainRun& run, const ChainDifferences& d, const ChainInputs& in,
                        const ChainTuning* tuning) {
  constexpr double margin = 20;
  constexpr double gap = 20;
  const Chart winners = winners_chart(run);
  const Chart calibration = calibration_chart(run);
  std::vector<Chart> leads;
  for (std::size_t b = 0; b < d.of.size(); ++b) leads.push_back(lead_chart(d, b));
  // The first panel's size stands for all, as lead_chart gives every panel the same. There is
  // always a first one: the number of baselines is fixed when compiling.
  const double panel_width = leads.front().width;
  const double panel_height = leads.front().height;
  // The lead panels two a row under the winners' chart.
  const double rows = static_cast<double>((leads.size() + 1) / 2);
  const double width = std::max(2 * margin + winners.width + gap + calibration.width,
                                2 * margin + 2 * panel_width + gap);
  const double top = margin + 44;
  // The taller chart sets where the panels start: 64 + 500 + 20 + 30 = 614, the last 30 leaving
  // room for the heading written 10 above them. Two rows of 300 with a gap of 20 then end at 1234.
  const double leads_top = top + std::max(winners.height, calibration.height) + gap + 30;
  const double leads_bottom = leads_top + rows * panel_height + (rows - 1) * gap;
  // The pointer is tested first, so a null tuning is never read. Without a walk the empty Chart is
  // neither drawn nor measured.
  const bool walk = tuning != nullptr && !tuning->walk.empty();
  const Chart choices = walk ? walk_chart(*tuning) : Chart{};
  const double walk_top = leads_bottom + gap + 30;
  // With the walk-forward the document is 1284 + 502 + 20 = 1806 high, without it 1234 + 20 =
  // 1254.
  const double height = (walk ? walk_top + choices.height : leads_bottom) + margin;

  const std::string subtitle = std::to_string(d.games) + " games: the model called " +
                               std::to_string(d.model_called) + " winners (files in " +
                               in.directory + ", first ratings " + in.first_ratings + ")";
  std::string s = svg_document_head(width, height, margin, title_of(in), subtitle);
  s += chart_svg(winners, false, margin, top);
  s += chart_svg(calibration, false, margin + winners.width + gap, top);
  svg_text(s, margin, leads_top - 10, "The model's lead over each baseline, with its 95% interval",
           "font-size=\"16\" font-weight=\"700\" fill=\"" + std::string(kInk) + "\"");
  for (std::size_t i = 0; i < leads.size(); ++i) {
    // The remainder gives the column and the whole-number quotient the row: panel 3 goes to column
    // 1, row 1, at x 460 and y 934. Casting i before the division would put odd panels half a row
    // down.
    const double x = margin + static_cast<double>(i % 2) * (panel_width + gap);
    const double y = leads_top + static_cast<double>(i / 2) * (panel_height + gap);
    s += chart_svg(leads[i], false, x, y);
  }
  if (walk) {
    svg_text(s, margin, walk_top - 10, "Tuned season by season, out of sample",
             "font-size=\"16\" font-weight=\"700\" fill=\"" + std::string(kInk) + "\"");
    s += chart_svg(choices, false, margin, walk_top);
  }
  s += "</svg>\n";
  return s;
}

// Writes the page from top to bottom in one pass, so tags opened through raw must be closed by
// hand in the right order. It takes the same arguments as seasons_svg and calls the same chart
// functions, so the two show the same figures.
std::string seasons_html(const ChainRun& run, const ChainDifferences& d, const ChainInputs& in,
                         const ChainTuning* tuning) {
  Html h;
  h.raw("<!DOCTYPE html>\n<html lang=\"en\">\n<head>\n<meta charset=\"utf-8\"/>\n");
  h.raw("<meta name=\"viewport\" content=\"width=device-width, initial-scale=1\"/>\n");
  h.element("title", title_of(in));
  h.raw("\n<style>");
  h.raw(kStyle);
  h.raw("</style>\n</head>\n<body>\n<main>\n<header>\n");
  h.element("h1", title_of(in));
  h.element("p", inputs_text(in), "class=\"lede\"");
  h.raw("\n</header>\n<section id=\"summary\">\n");
  for (const Difference& of : d.of) h.element("p", baseline_sentence(d, of), "class=\"intro\"");
  h.raw("</section>\n<section id=\"winners\">\n");
  h.element("h2", "Winners called, season by season");
  figure(h, "id=\"winners-by-season\"", winners_chart(run),
         "Each forecast's winners called as a share of the season's games. The home team and "
         "the better record take their pick as certain; the model, Elo and the home win share "
         "pick the side they give a half or more.");
  h.raw("</section>\n<section id=\"leads\">\n");
  h.element("h2", "The model's lead over each baseline");
  h.element("p",
            "Winners the model called less those the baseline called, from the first season "
            "to the end of each; the band is its 95% bootstrap interval. Where the band holds "
            "zero, the model is no better than the rule.",
            "class=\"intro\"");
  h.raw("<div class=\"panels\">\n");
  // The chart and its id both go by b, and the id is built from the baseline's column name, so
  // each panel's id stays distinct as long as those names are.
  for (std::size_t b = 0; b < d.of.size(); ++b) {
    figure(h, "id=\"lead-" + std::string(forecast_column(d.of[b].baseline)) + "\"",
           lead_chart(d, b), "");
  }
  h.raw("</div>\n</section>\n");
  seasons_table_section(h, run);
  differences_section(h, d);
  calibration_section(h, run);
  // The same condition as in seasons_svg, so the page and the drawing agree on whether there is a
  // walk-forward part. Change one and the other has to follow.
  if (tuning != nullptr && !tuning->walk.empty()) walk_section(h, *tuning);
  h.element("footer", "Made by football-backtest.");
  h.raw("\n</main>\n</body>\n</html>\n");
  return h.s;
}

}  // namespace football

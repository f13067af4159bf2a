// The calibration: the chart of the bins of the model and of Elo, and their table.

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <string>

#include "backtest/calibration.h"
#include "backtest/page_chart.h"
#include "backtest/page_html.h"
#include "backtest/page_sections.h"
#include "backtest/page_text.h"
#include "charts/scale.h"
#include "charts/svg.h"
#include "text/xml_text.h"

namespace football::page {

namespace {

// Calibration: of the games the model gave the home team 60 to 70% to win,
// did the home team win about 65%? Each bin of 10% of a forecast's home win
// probability as a mark at its games' mean forecast across and the share
// the home team won up, for the model and for Elo, the baselines' one
// forecast that gives a probability of its own.

// "60\u201370%"
std::string bin_text(const CalibrationBin& bin) {
  return std::to_string(std::lround(100 * bin.low)) + kDash +
         std::to_string(std::lround(100 * bin.high)) + "%";
}

std::string percent(double share) { return fixed(100 * share, 1) + "%"; }

// A mark of a bin: the model's a dot, Elo's a square, so that the two tell
// apart without their colours; the larger, the more games.
std::string bin_mark(double x, double y, double size, std::string_view colour, bool square) {
  if (square) {
    std::string s;
    svg_rect(s, x - size, y - size, 2 * size, 2 * size, colour,
             "fill-opacity=\"0.85\" stroke=\"#ffffff\" stroke-width=\"1\"");
    return s;
  }
  return "<circle cx=\"" + svg_number(x) + "\" cy=\"" + svg_number(y) + "\" r=\"" +
         svg_number(size) + "\" fill=\"" + std::string(colour) +
         "\" fill-opacity=\"0.85\" stroke=\"#ffffff\" stroke-width=\"1\"/>\n";
}

// A bin's games, mean forecast and share won, as three cells.
void bin_cells(Html& h, const CalibrationBin& bin) {
  const bool any = bin.games > 0;
  h.element("td", std::to_string(bin.games));
  h.element("td", any ? percent(bin.forecast) : std::string(kDash));
  h.element("td", any ? percent(bin.won) : std::string(kDash));
}

// All the bins' games as one, their means weighted by the games.
CalibrationBin all_bins(const Calibration& bins) {
  CalibrationBin all{0, 1, 0, 0, 0};
  for (const CalibrationBin& bin : bins) {
    all.games += bin.games;
    all.forecast += bin.forecast * bin.games;
    all.won += bin.won * bin.games;
  }
  if (all.games > 0) {
    all.forecast /= all.games;
    all.won /= all.games;
  }
  return all;
}

}  // namespace

Chart calibration_chart(const Calibrations& bins) {
  Chart c{"Predicted home win probability against the share the home team won", 440, 470, {}};
  const Plot p{58, 52, 364, 364};
  std::string& s = c.body;
  const Scale scale{0, 100, 20};

  const struct {
    std::string_view key;
    std::string_view name;
    const Calibration* bins;
    const char* colour;
    bool square;
  } series[] = {{"model", "the model", &bins.model, kModelColour, false},
                {"elo", baseline_name(Baseline::elo), &bins.elo,
                 kBaselineColours[index(Baseline::elo)], true}};

  double x = p.left;
  for (const auto& one : series) {
    x = legend_item(s, x, 22,
                    one.square ? square_swatch(x, 22, one.colour) : dot_swatch(x, 22, one.colour),
                    one.name);
  }
  legend_item(s, x, 22, line_swatch(x, 22, kInk, true), "perfect");

  diagonal_frame(s, p, scale);

  int most = 0;
  for (const auto& one : series) {
    for (const CalibrationBin& bin : *one.bins) most = std::max(most, bin.games);
  }
  if (most == 0) {
    svg_text(s, p.left + p.width / 2, p.top + p.height / 2, "no game backtested",
             "text-anchor=\"middle\" fill=\"" + std::string(kMuted) + "\"");
  }
  for (const auto& one : series) {
    s += "<g class=\"calibration\" id=\"calibration-" + std::string(one.key) + "\">\n";
    std::string points;
    std::string marks;
    for (const CalibrationBin& bin : *one.bins) {
      if (bin.games == 0) continue;  // no share to draw
      const double px = p.x_of(scale, 100 * bin.forecast);
      const double py = p.y_of(scale, 100 * bin.won);
      if (!points.empty()) points += ' ';
      points += svg_number(px) + "," + svg_number(py);
      const double size = 3 + 4 * std::sqrt(static_cast<double>(bin.games) / most);
      marks += "<g class=\"bin\"><title>" +
               xml_escaped(capitalised(one.name) + ", " + bin_text(bin) + ": " +
                           std::to_string(bin.games) + (bin.games == 1 ? " game" : " games") +
                           ", mean forecast " + percent(bin.forecast) + ", the home team won " +
                           percent(bin.won)) +
               "</title>" +
               bin_mark(px, py, one.square ? size * 0.85 : size, one.colour, one.square) + "</g>\n";
    }
    s += "<polyline points=\"" + points + "\" fill=\"none\" stroke=\"" + one.colour +
         "\" stroke-width=\"1.8\" stroke-linejoin=\"round\"/>\n" + marks + "</g>\n";
  }

  svg_text(s, p.left + p.width / 2, p.bottom() + 42, "predicted home win probability (%)",
           "text-anchor=\"middle\" fill=\"" + std::string(kMuted) + "\"");
  svg_upward_text(s, 16, p.top + p.height / 2, "home team won (%, a tie half)",
                  "fill=\"" + std::string(kMuted) + "\"");
  return c;
}

void calibration_section(Html& h, const Backtest& b, const BaselineRun& baselines) {
  const Calibrations bins = calibrations(b, baselines);
  section_head(h, "calibration", "Calibration",
               "Whether the win probabilities mean what they say: the games in bins of 10% of the "
               "home team's predicted win probability, each bin's mean forecast against the share "
               "of its games the home team won, a tie counting half. Of the baselines only Elo "
               "gives a probability.");
  h.raw("<div class=\"row\">\n");
  square_figure(h, "id=\"calibration-chart\" class=\"narrow\"", calibration_chart(bins),
                "One mark a bin with games, the larger the more; a bin without games is left "
                "out. On the dashed diagonal the probabilities were right; below it the home "
                "team won less often than forecast.");
  h.raw("<div class=\"wide tables\">\n<div class=\"table-wrap\" id=\"calibration-table\">");
  h.element("h3", "The bins");
  h.raw("<table>\n<thead><tr><td></td>");
  h.element("th", "The model", "scope=\"colgroup\" colspan=\"3\"");
  h.element("th", "Elo", "scope=\"colgroup\" colspan=\"3\"");
  h.raw("</tr>\n<tr>");
  for (const char* column :
       {"Home win probability", "Games", "Forecast", "Home won", "Games", "Forecast", "Home won"}) {
    h.element("th", column, "scope=\"col\"");
  }
  h.raw("</tr></thead>\n<tbody>\n");
  for (std::size_t i = 0; i < bins.model.size(); ++i) {
    h.raw("<tr>");
    h.element("th", bin_text(bins.model[i]), "scope=\"row\"");
    bin_cells(h, bins.model[i]);
    bin_cells(h, bins.elo[i]);
    h.raw("</tr>\n");
  }
  h.raw("</tbody>\n<tfoot><tr>");
  h.element("td", "All");
  bin_cells(h, all_bins(bins.model));
  bin_cells(h, all_bins(bins.elo));
  h.raw("</tr></tfoot>\n</table></div>\n</div>\n</div>\n</section>\n");
}

}  // namespace football::page

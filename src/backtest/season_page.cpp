/*
 * Turns one season's finished backtest into two documents, a single SVG drawing and a full HTML
 * page, both returned as strings. The two share no state: each reads the same figures through
 * const references and takes its titles and wording from the same helpers. The drawing is measured
 * before it is written, because the chart sizes decide both the positions and the overall size
 * that the document head needs. The page needs no measuring: its parts are appended to one buffer
 * from top to bottom, so the order of the calls is the order on the page.
 */
#include "backtest/season_page.h"

#include <algorithm>
#include <cstddef>
#include <string>
#include <vector>

#include "backtest/calibration.h"
#include "backtest/page_chart.h"
#include "backtest/page_html.h"
#include "backtest/page_sections.h"
#include "backtest/page_text.h"
#include "charts/svg.h"
#include "text/xml_text.h"

namespace football {

// The SVG document: the page's charts on one drawing, in its order.
std::string backtest_svg(const Backtest& b, const BaselineRun& baselines) {
  using namespace page;
  constexpr double margin = 20;
  constexpr double gap = 20;
  const Chart accuracy = accuracy_chart(b);
  const Chart margins = margins_chart(b);
  // Below them, each as wide as the chart above it, so that the columns
  // line up.
  const Chart against = baselines_chart(b, baselines);
  const Chart calibration = calibration_chart(calibrations(b, baselines));
  const std::vector<Chart> divisions = division_charts(b);
  // The first panel's size sets the grid for all of them, so the panels must share one size, and
  // there must be at least one division, since front() of an empty vector is undefined.
  const double panel_width = divisions.front().width;
  const double panel_height = divisions.front().height;
  // Three panels a row, fewer when there are fewer: the drawing is as wide
  // and as tall as what it draws, a margin beyond.
  const double panels_across = static_cast<double>(std::min<std::size_t>(divisions.size(), 3));
  // Integer division rounded up: 3 divisions give 5 / 3 = 1 row, 4 give 6 / 3 = 2.
  const double panel_rows = static_cast<double>((divisions.size() + 2) / 3);

  const double first_row = std::max(accuracy.height, margins.height);
  const double second_row = std::max(against.height, calibration.height);
  // The widest of the three bands sets the width; n panels in a row have n - 1 gaps between them.
  const double width =
      std::max({2 * margin + accuracy.width + gap + margins.width,
                2 * margin + against.width + gap + calibration.width,
                2 * margin + panels_across * panel_width + (panels_across - 1) * gap});
  const double top = margin + 44;
  // The 30 beyond the gap makes room for the band's heading, whose text is placed 10 above the
  // charts.
  const double baselines_top = top + first_row + gap + 30;
  const double ratings_top = baselines_top + second_row + gap + 30;
  const double height = ratings_top + panel_rows * panel_height + (panel_rows - 1) * gap + margin;

  const std::string subtitle =
      std::to_string(b.season.games) + " games, " + weeks_text(b) + ": " +
      std::to_string(b.season.called) + " winners called, mean absolute error " +
      fixed(b.season.mean_absolute_error, 2) + " points (" + parameters_text(b.parameters) + ")";
  // The size is fixed here, before any chart is appended, so a chart added below must also be
  // counted in the width and height above.
  std::string s = svg_document_head(width, height, margin, season_title(b), subtitle);
  s += chart_svg(accuracy, false, margin, top);
  s += chart_svg(margins, false, margin + accuracy.width + gap, top);
  svg_text(s, margin, baselines_top - 10, "Against simple rules, and calibration",
           "font-size=\"16\" font-weight=\"700\" fill=\"" + std::string(kInk) + "\"");
  s += chart_svg(against, false, margin, baselines_top);
  // Starts under the margins chart only while the baselines chart is as wide as the accuracy
  // chart.
  s += chart_svg(calibration, false, margin + against.width + gap, baselines_top);
  svg_text(s, margin, ratings_top - 10, "The ratings by week",
           "font-size=\"16\" font-weight=\"700\" fill=\"" + std::string(kInk) + "\"");
  for (std::size_t i = 0; i < divisions.size(); ++i) {
    // Panels fill row by row: i = 4 gives column 4 % 3 = 1 and row 4 / 3 = 1, the division done on
    // integers before the cast so that the row stays whole.
    const double x = margin + static_cast<double>(i % 3) * (panel_width + gap);
    const double y = ratings_top + static_cast<double>(i / 3) * (panel_height + gap);
    s += chart_svg(divisions[i], false, x, y);
  }
  s += "</svg>\n";
  return s;
}

// The page: its head, then its parts in turn (page_sections.h).
std::string backtest_html(const Backtest& b, const BaselineRun& baselines, const Tuning* tuning,
                          const SeasonInputs& inputs) {
  using namespace page;
  Html h;
  h.raw("<!DOCTYPE html>\n<html lang=\"en\">\n<head>\n<meta charset=\"utf-8\"/>\n");
  h.raw("<meta name=\"viewport\" content=\"width=device-width, initial-scale=1\"/>\n");
  h.element("title", season_title(b));
  h.raw("\n<style>");
  h.raw(kStyle);
  h.raw("</style>\n</head>\n<body>\n<main>\n<header>\n");
  h.element("h1", season_title(b));
  h.element("p",
            "How well the rating model predicted " + weeks_text(b) + " of the " +
                std::string(b.parameters.season_tag) +
                " season, game by game, with home "
                "advantage " +
                parameter_text(b.parameters.home_advantage) + ", adjustment rate " +
                parameter_text(b.parameters.adjustment_rate) + " and margin cap " +
                parameter_text(b.parameters.margin_limit) + ".",
            "class=\"lede\"");
  h.raw("\n<dl class=\"inputs\" id=\"inputs\">");
  h.element("dt", "Results file");
  h.element("dd", inputs.results, "id=\"input-results\"");
  h.element("dt", "Season");
  h.element("dd", std::string(b.parameters.season_tag), "id=\"input-season\"");
  h.element("dt", "Directory");
  h.element("dd", inputs.directory, "id=\"input-directory\"");
  h.element("dt", "First ratings");
  h.element("dd", inputs.first_ratings, "id=\"input-first-ratings\"");
  h.raw("</dl>\n</header>\n");
  summary(h, b);
  games_charts(h, b);
  weekly_table(h, b);
  baselines_section(h, b, baselines);
  calibration_section(h, b, baselines);
  ratings_section(h, b);
  // A null tuning leaves the section out, and the rest of the page is the same.
  if (tuning != nullptr) tuning_section(h, *tuning);
  h.element("footer", "Made by football-backtest.");
  h.raw("\n</main>\n</body>\n</html>\n");
  return h.s;
}

}  // namespace football

// The model against the simple rules: the chart of winners called less the model's, and the
// tables of the season and the weeks.

#include <algorithm>
#include <array>
#include <cstddef>
#include <string>
#include <vector>

#include "backtest/page_chart.h"
#include "backtest/page_html.h"
#include "backtest/page_sections.h"
#include "backtest/page_text.h"
#include "charts/label_placement.h"
#include "charts/scale.h"
#include "charts/svg.h"
#include "text/xml_text.h"

namespace football::page {

namespace {

// The model against the baselines, week by week. Their winners called
// differ by a few games in a season of hundreds, so that their running
// totals would lie on one another: the chart draws each baseline's running
// total less the model's, the model the zero line, above it a baseline
// that had called more.

// "home", "record", "elo": a baseline in an id, as its CSV column names it.
std::string baseline_key(Baseline b) {
  const std::string_view column = baseline_column(b);
  return std::string(column.substr(0, column.find('_')));
}

// A lead in winners called: "+2", "-1", "\u00b10".
std::string lead_text(int lead) {
  return lead == 0 ? "\u00b10" : (lead > 0 ? "+" : "") + std::to_string(lead);
}

// The winners called by the end of each week of `b`: the model's, and each
// baseline's (indexed by Baseline) over the same weeks.
struct RunningCalled {
  std::vector<int> model;
  std::array<std::vector<int>, 3> baselines;
};

RunningCalled running_called(const Backtest& b, const BaselineRun& baselines) {
  RunningCalled r;
  int model = 0;
  std::array<int, 3> called{};
  for (const Figures& f : b.weeks) {
    model += f.called;
    r.model.push_back(model);
    for (const Baseline base : kBaselines) {
      const std::vector<BaselineFigures>& weeks = baselines.weeks[index(base)];
      const auto w = static_cast<std::size_t>(f.week - 1);
      if (f.week >= 1 && w < weeks.size()) called[index(base)] += weeks[w].called;
      r.baselines[index(base)].push_back(called[index(base)]);
    }
  }
  return r;
}

// A row of the season's figures beside the baselines: the model's mean
// absolute error, and a dash where a forecast gives no margin.
void forecast_row(Html& h, std::string_view name, int games, int called, double brier,
                  const std::string& error, std::string_view id) {
  h.raw("<tr id=\"" + std::string(id) + "\">");
  h.element("th", name, "scope=\"row\"");
  h.element("td", std::to_string(called));
  h.element("td", share(called, games));
  h.element("td", games > 0 ? fixed(brier, 3) : std::string(kDash));
  h.element("td", error);
  h.raw("</tr>\n");
}

// An Elo setting as it was given: 1500, 65, 20, 32.5.
std::string elo_number(double v) { return parameter_text(static_cast<float>(v)); }

}  // namespace

Chart baselines_chart(const Backtest& b, const BaselineRun& baselines) {
  // On the right, room for a name and its lead ("better record +12").
  Chart c{"Winners called so far by each baseline, less the model's", 640, 420, {}};
  const Plot p{56, 58, 640 - 56 - 128, 420 - 58 - 58};
  std::string& s = c.body;
  const std::size_t n = b.weeks.size();
  const RunningCalled r = running_called(b, baselines);

  double low = 0;
  double high = 0;
  for (const std::vector<int>& called : r.baselines) {
    for (std::size_t i = 0; i < n; ++i) {
      low = std::min<double>(low, called[i] - r.model[i]);
      high = std::max<double>(high, called[i] - r.model[i]);
    }
  }
  const Scale scale = whole_scale(low, high);

  double x = p.left;
  x = legend_item(s, x, 22, line_swatch(x, 22, kModelColour, false), "the model");
  for (const Baseline base : kBaselines) {
    x = legend_item(s, x, 22, line_swatch(x, 22, kBaselineColours[index(base)], false),
                    baseline_name(base));
  }

  horizontal_grid(s, p, scale);
  std::vector<std::string> weeks;
  for (const Figures& f : b.weeks) weeks.push_back(std::to_string(f.week));
  point_labels(s, p, weeks);
  svg_rect(s, p.left, p.top, p.width, p.height, "none", "stroke=\"" + std::string(kFrame) + "\"");
  svg_text(s, p.left + p.width / 2, p.bottom() + 34, "week",
           "text-anchor=\"middle\" fill=\"" + std::string(kMuted) + "\"");
  svg_upward_text(s, 16, p.top + p.height / 2, "winners called so far, less the model's",
                  "fill=\"" + std::string(kMuted) + "\"");
  if (n == 0) {
    svg_text(s, p.left + p.width / 2, p.top + p.height / 2, "no week backtested",
             "text-anchor=\"middle\" fill=\"" + std::string(kMuted) + "\"");
    return c;
  }

  // The model's line first, so that a baseline level with it shows over it;
  // each line's name at its end, with its lead over the model.
  struct Line {
    std::string id;
    std::string name;
    std::string colour;
    const std::vector<int>* called;
  };
  std::vector<Line> lines = {{"model", "the model", kModelColour, &r.model}};
  for (const Baseline base : kBaselines) {
    lines.push_back({baseline_key(base), std::string(baseline_name(base)),
                     kBaselineColours[index(base)], &r.baselines[index(base)]});
  }
  std::vector<double> ends;
  for (const Line& l : lines) ends.push_back(p.y_of(scale, l.called->back() - r.model.back()));
  const std::vector<double> labels = label_positions(ends, p.top + 4, p.bottom() + 4, kLabelGap);
  for (std::size_t k = 0; k < lines.size(); ++k) {
    const Line& l = lines[k];
    s += "<g class=\"called\" id=\"called-" + l.id + "\">\n<title>" +
         xml_escaped(capitalised(l.name)) + "</title>\n";
    std::string points;
    std::string dots;
    for (std::size_t i = 0; i < n; ++i) {
      const int lead = (*l.called)[i] - r.model[i];
      const double px = point_x(p, i, n);
      const double py = p.y_of(scale, lead);
      if (!points.empty()) points += ' ';
      points += svg_number(px) + "," + svg_number(py);
      dots += "<circle cx=\"" + svg_number(px) + "\" cy=\"" + svg_number(py) +
              "\" r=\"2.5\" fill=\"" + l.colour + "\"><title>" +
              xml_escaped("Week " + std::to_string(b.weeks[i].week) + ": " + l.name + " " +
                          std::to_string((*l.called)[i]) + " winners called so far" +
                          (k == 0 ? std::string() : ", the model " + std::to_string(r.model[i]))) +
              "</title></circle>\n";
    }
    s += "<polyline points=\"" + points + "\" fill=\"none\" stroke=\"" + l.colour +
         "\" stroke-width=\"" + (k == 0 ? "2.5" : "2") + "\" stroke-linejoin=\"round\"/>\n" + dots;
    const double label_x = p.right() + 9;
    svg_line(s, point_x(p, n - 1, n) + 3, ends[k], label_x - 3, labels[k] - 4, l.colour);
    svg_text(s, label_x, labels[k],
             k == 0 ? l.name : l.name + " " + lead_text(l.called->back() - r.model.back()),
             "class=\"end\" font-weight=\"600\" fill=\"" + l.colour + "\"");
    s += "</g>\n";
  }
  return c;
}

void baselines_section(Html& h, const Backtest& b, const BaselineRun& baselines) {
  section_head(h, "baselines", "Against simple rules",
               "The same games called by rules that need no ratings: always the home team; the "
               "team with the better win share so far (a tie half a win), ties going to the home "
               "team; and an Elo rating, moved by each game's result and margin (every team from " +
                   elo_number(baselines.elo_settings.start) + ", home advantage " +
                   elo_number(baselines.elo_settings.home) + ", K " +
                   elo_number(baselines.elo_settings.k) +
                   "). Each calls a game from the games before it only.");
  h.raw("<div class=\"row\">\n");
  figure(h, "id=\"baselines-by-week\" class=\"wide\"", baselines_chart(b, baselines),
         "Each line: the winners a rule had called by the end of the week, less the model's; "
         "above the model's line a rule had called more. At the right, each rule's lead over "
         "the model at the end.");
  h.raw("<div class=\"narrow tables\">\n<div class=\"table-wrap\" id=\"baselines-season\">");
  h.element("h3", "The season, " + std::to_string(b.season.games) + " games");
  table_head(h, {"Forecast", "Winners called", "Called", "Brier", "Mean abs. error"});
  const Figures& f = b.season;
  forecast_row(h, "The model", f.games, f.called, f.brier,
               f.games > 0 ? fixed(f.mean_absolute_error, 2) : std::string(kDash), "season-model");
  for (const Baseline base : kBaselines) {
    const BaselineFigures& bf = baselines.season[index(base)];
    forecast_row(h, capitalised(baseline_name(base)), bf.games, bf.called, bf.brier, kDash,
                 "season-" + baseline_key(base));
  }
  h.raw("</tbody>\n</table>");
  h.element("p",
            "Only the model predicts a margin, so only it has a mean absolute error. The Brier "
            "score of the home team and the better record takes their pick as certain; Elo's "
            "and the model's are of their win probabilities.",
            "class=\"note\"");
  h.raw("</div>\n<details class=\"table-wrap\" id=\"baselines-weeks\">");
  h.element("summary", "Winners called week by week");
  h.raw("<table>\n<thead><tr>");
  h.element("th", "Week", "scope=\"col\"");
  h.element("th", "The model", "scope=\"col\"");
  for (const Baseline base : kBaselines) {
    h.element("th", capitalised(baseline_name(base)), "scope=\"col\"");
  }
  h.raw("</tr></thead>\n<tbody>\n");
  for (const Figures& week : b.weeks) {
    h.raw("<tr>");
    h.element("th", std::to_string(week.week), "scope=\"row\"");
    h.element("td", std::to_string(week.called));
    for (const Baseline base : kBaselines) {
      const std::vector<BaselineFigures>& weeks = baselines.weeks[index(base)];
      const auto w = static_cast<std::size_t>(week.week - 1);
      h.element("td", week.week >= 1 && w < weeks.size() ? std::to_string(weeks[w].called)
                                                         : std::string(kDash));
    }
    h.raw("</tr>\n");
  }
  h.raw("</tbody>\n<tfoot><tr>");
  h.element("td", "Season");
  h.element("td", std::to_string(f.called));
  for (const Baseline base : kBaselines) {
    h.element("td", std::to_string(baselines.season[index(base)].called));
  }
  h.raw("</tr></tfoot>\n</table></details>\n</div>\n</div>\n</section>\n");
}

}  // namespace football::page

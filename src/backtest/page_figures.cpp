// The page's summary of the season, its charts week by week (the accuracy, the margins) and the
// weekly figures table.

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <string>

#include "backtest/page_chart.h"
#include "backtest/page_html.h"
#include "backtest/page_sections.h"
#include "backtest/page_text.h"
#include "charts/scale.h"
#include "charts/svg.h"
#include "text/xml_text.h"

namespace football::page {

namespace {

// One figure of the summary, with its label above and a note below. The id goes into the attribute
// as given, so it must be plain text and unique on the page.
void card(Html& h, std::string_view label, std::string_view id, const std::string& value,
          const std::string& note) {
  h.raw("<div class=\"card\">");
  h.element("div", label, "class=\"label\"");
  h.element("div", value, "class=\"value\" id=\"" + std::string(id) + "\"");
  h.element("div", note, "class=\"note\"");
  h.raw("</div>\n");
}

// One row of the weekly table, for a week or for the whole season. Its ten cells must keep the
// order of the headings in weekly_table. A week's number is a row header, while the season's row
// starts with an ordinary cell in the footer.
void figures_row(Html& h, const Figures& f, bool season) {
  h.raw("<tr>");
  h.element(season ? "td" : "th", season ? std::string("Season") : std::to_string(f.week),
            season ? "" : "scope=\"row\"");
  h.element("td", std::to_string(f.games));
  h.element("td", std::to_string(f.called));
  h.element("td", share(f.called, f.games));
  h.element("td", fixed(f.mean_absolute_error, 2));
  h.element("td", std::to_string(f.favourites));
  h.element("td", std::to_string(f.covered));
  h.element("td", share(f.covered, f.favourites));
  h.element("td", fixed(f.brier, 3));
  // The spread is the one a single week's probabilities were reckoned with, so the season's row
  // has a dash in its place.
  h.element("td", season ? std::string(kDash) : fixed(f.margin_spread, 1));
  h.raw("</tr>\n");
}

// An axis of the margins' chart over [low, high] and 0.
Scale margin_axis(double low, double high) {
  // Margins from 3 to 10 ask for an axis from 0 to 10, and margins from -8 to -2 for one from -8
  // to 0.
  return nice_scale(std::min(low, 0.0), std::max(high, 0.0), 6, ScaleRounding::forgiving);
}

}  // namespace

// The weekly accuracy: the games and the winners called of each week as
// bars on the left axis, the mean absolute error as a line on the right.

Chart accuracy_chart(const Backtest& b) {
  Chart c{"Winners called and mean absolute error, week by week", 640, 420, {}};
  // The right side keeps 62 units for the error axis, its numbers and its title, which leaves a
  // plot 522 wide and 304 high.
  const Plot p{56, 58, 640 - 56 - 62, 420 - 58 - 58};
  std::string& s = c.body;
  const std::size_t n = b.weeks.size();

  // The highest values of the two axes. An error that is not finite is passed over, since an
  // infinite one would leave no usable scale.
  int most_games = 1;
  double worst_error = 0;
  for (const Figures& f : b.weeks) {
    most_games = std::max(most_games, f.games);
    if (std::isfinite(f.mean_absolute_error))
      worst_error = std::max(worst_error, f.mean_absolute_error);
  }
  // The season's error counts too, because its dashed line is drawn on the same axis.
  if (std::isfinite(b.season.mean_absolute_error)) {
    worst_error = std::max(worst_error, b.season.mean_absolute_error);
  }
  const Scale games = count_scale(most_games);
  // Asking for at least 1 point keeps the range from being empty when there are no weeks or every
  // error is 0.
  const Scale error = nice_scale(0, std::max(worst_error, 1.0), 5, ScaleRounding::forgiving);

  double x = p.left;
  x = legend_item(s, x, 22, square_swatch(x, 22, kGamesBar), "games");
  x = legend_item(s, x, 22, square_swatch(x, 22, kRight), "winners called");
  x = legend_item(s, x, 22, line_swatch(x, 22, kWrong, false), "mean absolute error");
  legend_item(s, x, 22, line_swatch(x, 22, kWrong, true), "season's error");

  // Only the left axis gets gridlines across the plot. The error axis gets short ticks outside the
  // frame, so that two grids of different steps do not cross.
  horizontal_grid(s, p, games);
  // The error's own axis on the right, in its colour.
  for (int i = 0; i <= error.lines(); ++i) {
    const double v = error.tick(i);
    const double y = p.y_of(error, v);
    svg_line(s, p.right(), y, p.right() + 4, y, kWrong);
    svg_text(s, p.right() + 7, y + 4, tick_text(v, error.step),
             "fill=\"" + std::string(kWrong) + "\"");
  }
  svg_rect(s, p.left, p.top, p.width, p.height, "none", "stroke=\"" + std::string(kFrame) + "\"");

  // Without weeks the chart still goes on to its axis titles: the loop below runs no times, and
  // `band` falls back to the full width rather than dividing by 0.
  if (n == 0) {
    svg_text(s, p.left + p.width / 2, p.top + p.height / 2, "no week backtested",
             "text-anchor=\"middle\" fill=\"" + std::string(kMuted) + "\"");
  }
  const double band = n > 0 ? p.width / static_cast<double>(n) : p.width;
  // Bars fill 62% of a week's band, up to 28 units. With 18 weeks a band is 29 and a bar about 18;
  // the limit is reached at 11 weeks or fewer.
  const double bar = std::min(band * 0.62, 28.0);
  // A week's number needs about 22 units: 18 weeks are all numbered, while 30 weeks have bands of
  // 17.4 and show every second number.
  const int every = std::max(1, static_cast<int>(std::ceil(22.0 / band)));
  std::string error_points;
  std::string error_dots;
  for (std::size_t i = 0; i < n; ++i) {
    const Figures& f = b.weeks[i];
    // The middle of the week's band, not its edge: with 18 weeks the first lies at 56 + 14.5 =
    // 70.5.
    const double centre = p.left + band * (static_cast<double>(i) + 0.5);
    s += "<g class=\"week\">\n<title>" +
         xml_escaped("Week " + std::to_string(f.week) + ": " + std::to_string(f.called) + " of " +
                     std::to_string(f.games) + " winners called, mean absolute error " +
                     fixed(f.mean_absolute_error, 2) + " points") +
         "</title>\n";
    const double games_top = p.y_of(games, f.games);
    const double called_top = p.y_of(games, f.called);
    // Both bars stand on the bottom edge at the same place, so the order matters: the winners
    // called cover the lower part of the games, and the pale part left above is the games not
    // called.
    svg_rect(s, centre - bar / 2, games_top, bar, p.bottom() - games_top, kGamesBar, "rx=\"2\"");
    svg_rect(s, centre - bar / 2, called_top, bar, p.bottom() - called_top, kRight, "rx=\"2\"");
    s += "</g>\n";
    // A week without a finite error keeps its bars but gets no dot, and the line joins the weeks
    // on either side of it directly.
    if (std::isfinite(f.mean_absolute_error)) {
      const double y = p.y_of(error, f.mean_absolute_error);
      if (!error_points.empty()) error_points += ' ';
      error_points += svg_number(centre) + "," + svg_number(y);
      error_dots += "<circle cx=\"" + svg_number(centre) + "\" cy=\"" + svg_number(y) +
                    "\" r=\"3.5\" fill=\"" + kWrong +
                    "\" stroke=\"#ffffff\" stroke-width=\"1\"/>\n";
    }
    // Counted by position in the list, not by week number. Unlike point_labels, this does not make
    // sure that the last week is labelled.
    if (static_cast<int>(i) % every == 0) {
      svg_text(s, centre, p.bottom() + 17, std::to_string(f.week),
               "text-anchor=\"middle\" fill=\"" + std::string(kMuted) + "\"");
    }
  }
  if (n > 0 && std::isfinite(b.season.mean_absolute_error)) {
    const double y = p.y_of(error, b.season.mean_absolute_error);
    svg_line(s, p.left, y, p.right(), y, kWrong, "stroke-width=\"1.5\" stroke-dasharray=\"5 4\"");
  }
  // The line and its dots are gathered in the loop and added only now, so that no later week's
  // bars cover them; the dots come after the line to sit on top of it.
  s += "<polyline points=\"" + error_points + "\" fill=\"none\" stroke=\"" + kWrong +
       "\" stroke-width=\"2.2\" stroke-linejoin=\"round\"/>\n";
  s += error_dots;

  svg_text(s, p.left + p.width / 2, p.bottom() + 40, "week",
           "text-anchor=\"middle\" fill=\"" + std::string(kMuted) + "\"");
  svg_upward_text(s, 16, p.top + p.height / 2, "games, winners called",
                  "fill=\"" + std::string(kMuted) + "\"");
  svg_upward_text(s, c.width - 12, p.top + p.height / 2, "mean absolute error (points)",
                  "fill=\"" + std::string(kWrong) + "\"");
  return c;
}

// Every game: its predicted home margin across, its real one up. Points on
// the dashed line where the two are equal were predicted exactly; in the
// upper right and lower left quarters the predicted winner won. Each axis
// spans its own margins, and 0 so that the quarters show: the predicted
// margins lie much closer together than the real ones, and an axis as wide
// as the real ones would press them into a stripe.

Chart margins_chart(const Backtest& b) {
  Chart c{"Predicted against real home margins", 440, 470, {}};
  const Plot p{58, 52, 364, 364};
  std::string& s = c.body;

  // All four start at 0, so the lows never rise above it and the highs never fall below it.
  double predicted_low = 0;
  double predicted_high = 0;
  double real_low = 0;
  double real_high = 0;
  for (const GameForecast& g : b.games) {
    // The drawing loop below skips games by this same test. The two must stay alike, or a dot
    // could be drawn that the axes were not chosen to hold.
    if (!std::isfinite(g.predicted) || !std::isfinite(g.actual)) continue;
    predicted_low = std::min(predicted_low, static_cast<double>(g.predicted));
    predicted_high = std::max(predicted_high, static_cast<double>(g.predicted));
    real_low = std::min(real_low, static_cast<double>(g.actual));
    real_high = std::max(real_high, static_cast<double>(g.actual));
  }
  const Scale predicted = margin_axis(predicted_low, predicted_high);
  const Scale real = margin_axis(real_low, real_high);

  double x = p.left;
  x = legend_item(s, x, 22, dot_swatch(x, 22, kRight), "winner called");
  x = legend_item(s, x, 22, dot_swatch(x, 22, kWrong), "winner missed");
  legend_item(s, x, 22, line_swatch(x, 22, kInk, true), "perfect");

  // The predicted scale goes across and the real one up, as in the dots below. With two different
  // scales the line of equal margins need not run from corner to corner.
  diagonal_frame(s, p, predicted, real);

  for (const GameForecast& g : b.games) {
    if (!std::isfinite(g.predicted) || !std::isfinite(g.actual)) continue;
    // The colour follows the game's own `called` flag, not the quarter the dot falls in. The dots
    // are partly transparent, so that games lying on one another still show. `b.league` is
    // dereferenced for the teams' names, so it must be set whenever there is a game to draw.
    s += "<circle cx=\"" + svg_number(p.x_of(predicted, g.predicted)) + "\" cy=\"" +
         svg_number(p.y_of(real, g.actual)) + "\" r=\"3.6\" fill=\"" +
         (g.called ? kRight : kWrong) +
         "\" fill-opacity=\"0.6\" stroke=\"#ffffff\" stroke-width=\"0.6\"><title>" +
         xml_escaped("Week " + std::to_string(g.week) + ", " + game_text(*b.league, g) +
                     ": predicted " + signed_fixed(g.predicted, 1) + ", real " +
                     signed_fixed(g.actual, 0)) +
         "</title></circle>\n";
  }

  svg_text(s, p.left + p.width / 2, p.bottom() + 42, "predicted home margin (points)",
           "text-anchor=\"middle\" fill=\"" + std::string(kMuted) + "\"");
  svg_upward_text(s, 16, p.top + p.height / 2, "real home margin (points)",
                  "fill=\"" + std::string(kMuted) + "\"");
  return c;
}

// The season's figures as cards, each value under an id of its own. It writes its section's
// opening and closing tags itself, unlike the sections below, which begin with section_head.
void summary(Html& h, const Backtest& b) {
  const Figures& f = b.season;
  h.raw("<section id=\"summary\" aria-label=\"The season's figures\">\n<div class=\"cards\">\n");
  card(h, "Games", "season-games", std::to_string(f.games), weeks_text(b));
  card(h, "Winners called", "season-called", std::to_string(f.called),
       share(f.called, f.games) + " of the games");
  card(h, "Mean abs. error", "season-mean-absolute-error", fixed(f.mean_absolute_error, 2),
       "points a game off the real margin");
  card(h, "Favourites covered", "season-covered", std::to_string(f.covered),
       "of " + std::to_string(f.favourites) + " favourites (" + share(f.covered, f.favourites) +
           ")");
  // A forecast of one half misses a win or a loss by 0.5, and 0.5 squared is the 0.250 of the
  // note.
  card(h, "Brier score", "season-brier", fixed(f.brier, 3),
       "0.250 for a coin toss; lower is better");
  // This card is written out by hand because card() holds a single value, and here there is a list
  // of three parameters.
  h.raw("<div class=\"card\">");
  h.element("div", "Parameters", "class=\"label\"");
  h.raw("<dl class=\"params\">");
  h.element("dt", "home advantage");
  h.element("dd", parameter_text(b.parameters.home_advantage), "id=\"parameter-home-advantage\"");
  h.element("dt", "adjustment rate");
  h.element("dd", parameter_text(b.parameters.adjustment_rate), "id=\"parameter-adjustment-rate\"");
  h.element("dt", "margin cap");
  h.element("dd", parameter_text(b.parameters.margin_limit), "id=\"parameter-margin-limit\"");
  h.raw("</dl></div>\n</div>\n</section>\n");
}

// The table of all weeks, with the season as its footer. The section closed at the end is not
// opened here, so section_head has to come first.
void weekly_table(Html& h, const Backtest& b) {
  section_head(
      h, "weekly-figures", "The weekly figures",
      "Each week's games as the ratings going into the week predicted them. A favourite "
      "covered when it won by more than its predicted margin. The error SD is the "
      "standard deviation of a predicted margin's error that the week's probabilities were "
      "reckoned with.");
  h.raw("<div class=\"table-wrap\"><table>\n<thead><tr>");
  // These headings name the cells of figures_row by position: a column added, dropped or moved
  // here needs the same change there.
  for (const char* heading : {"Week", "Games", "Winners called", "Called", "Mean abs. error",
                              "Favourites", "Covered", "Covered share", "Brier", "Error SD"}) {
    h.element("th", heading, "scope=\"col\"");
  }
  h.raw("</tr></thead>\n<tbody>\n");
  for (const Figures& f : b.weeks) figures_row(h, f, false);
  h.raw("</tbody>\n<tfoot>\n");
  figures_row(h, b.season, true);
  h.raw("</tfoot>\n</table></div>\n</section>\n");
}

// The two charts side by side: the weekly one in the wide column, the margins, whose plot is a
// square of 364 units, in the narrow one. The last line closes both the row and the section that
// section_head began.
void games_charts(Html& h, const Backtest& b) {
  section_head(h, "games", "Week by week",
               "How many winners the ratings called each week, how far their margins were off, and "
               "every game's predicted margin against the real one.");
  h.raw("<div class=\"row\">\n");
  figure(h, "id=\"accuracy\" class=\"wide\"", accuracy_chart(b),
         "Bars: each week's games and the winners called among them (left axis). Line: the "
         "mean absolute error of the predicted home margins, in points (right axis); dashed, "
         "the season's.");
  square_figure(h, "id=\"margins\" class=\"narrow\"", margins_chart(b),
                "One dot a game, the home team's margin. On the dashed line the prediction "
                "was exact; in the upper right and lower left the predicted winner won. Each "
                "axis spans its own margins: the predicted ones lie closer together.");
  h.raw("</div>\n</section>\n");
}

}  // namespace football::page

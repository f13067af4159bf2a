#include "backtest/season_page.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cmath>
#include <cstddef>
#include <cstdio>
#include <numeric>
#include <initializer_list>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "backtest/calibration.h"
#include "model/teams.h"
#include "text/xml_text.h"

namespace football {

namespace {

// ---------------------------------------------------------------------------
// Text

constexpr const char* kFontStack =
    "system-ui, -apple-system, 'Segoe UI', Roboto, 'Helvetica Neue', Arial, sans-serif";

// Colours of the page and its charts: dark grey ink on white cards, one blue
// for what went right and one orange for what went wrong.
constexpr const char* kInk = "#1f2933";
constexpr const char* kMuted = "#52606d";
constexpr const char* kGridLine = "#e4e7eb";
constexpr const char* kZeroLine = "#9aa5b1";
constexpr const char* kFrame = "#bcc5cf";
constexpr const char* kRight = "#2f6fb0";
constexpr const char* kWrong = "#d9622b";
constexpr const char* kGamesBar = "#d9e2ec";
// The teams of a division: distinct on white and for most colour-blind
// readers (after Okabe and Ito), as in the history chart.
constexpr const char* kTeamColours[] = {"#0072B2", "#D55E00", "#009E73", "#CC79A7", "#404040"};

// The model and the baselines, wherever they are drawn together: the same
// palette, the model in its blue, each baseline in a colour of its own
// (indexed by Baseline).
constexpr const char* kModelColour = kTeamColours[0];
constexpr const char* kBaselineColours[] = {kTeamColours[1], kTeamColours[2], kTeamColours[3]};

constexpr const char* kDash = "\u2013";

// A coordinate, in SVG user units.
std::string num(double v) {
  char buffer[32];
  std::snprintf(buffer, sizeof buffer, "%.1f", std::isfinite(v) ? v : 0.0);
  return buffer;
}

// A figure for a reader: so many decimals, a dash when there is no number.
std::string fixed(double v, int decimals) {
  if (!std::isfinite(v)) return kDash;
  if (std::fabs(v) < 0.5 * std::pow(10.0, -decimals)) v = 0;  // no "-0.0"
  char buffer[64];
  std::snprintf(buffer, sizeof buffer, "%.*f", decimals, v);
  return buffer;
}

std::string signed_fixed(double v, int decimals) {
  std::string text = fixed(v, decimals);
  return std::isfinite(v) && text.front() != '-' && text != fixed(0, decimals) ? "+" + text : text;
}

// "67.4%", or a dash when there is nothing to take a share of.
std::string share(int part, int whole) {
  if (whole <= 0) return kDash;
  return fixed(100.0 * part / whole, 1) + "%";
}

// A parameter as it was set: 1.5, 0.05, 20.
std::string parameter_text(float v) {
  char buffer[32];
  std::snprintf(buffer, sizeof buffer, "%g", static_cast<double>(v));
  return buffer;
}

std::string team_text(int k) {
  if (k >= 1 && k <= kTeams) return std::string(plain_team_name(k));
  return "team " + std::to_string(k);
}

// "Raiders at Denver": the away team at the home team.
std::string game_text(const GameForecast& g) {
  return team_text(g.away) + " at " + team_text(g.home);
}

// ---------------------------------------------------------------------------
// Drawing

struct Division {
  std::string_view name;
  int first;
  int last;
};
constexpr Division kDivisions[] = {{"AFC East", 1, 5},      {"AFC Central", 6, 9},
                                   {"AFC West", 10, 14},    {"NFC East", 15, 19},
                                   {"NFC Central", 20, 24}, {"NFC West", 25, 28}};

// A drawing in a box of its own, 0..width by 0..height.
struct Chart {
  std::string title;
  float width = 0;
  float height = 0;
  std::string body;
};

void text(std::string& s, double x, double y, std::string_view content,
          std::string_view attributes = "") {
  s += "<text x=\"" + num(x) + "\" y=\"" + num(y) + "\"";
  if (!attributes.empty()) {
    s += ' ';
    s += attributes;
  }
  s += ">" + xml_escaped(content) + "</text>\n";
}

// Text turned to read upwards, centred on (x, y).
void upward_text(std::string& s, double x, double y, std::string_view content,
                 std::string_view attributes = "") {
  s += "<text x=\"" + num(x) + "\" y=\"" + num(y) + "\" transform=\"rotate(-90 " + num(x) + " " +
       num(y) + ")\" text-anchor=\"middle\"";
  if (!attributes.empty()) {
    s += ' ';
    s += attributes;
  }
  s += ">" + xml_escaped(content) + "</text>\n";
}

void line(std::string& s, double x1, double y1, double x2, double y2, std::string_view stroke,
          std::string_view attributes = "") {
  s += "<line x1=\"" + num(x1) + "\" y1=\"" + num(y1) + "\" x2=\"" + num(x2) + "\" y2=\"" +
       num(y2) + "\" stroke=\"" + std::string(stroke) + "\"";
  if (!attributes.empty()) {
    s += ' ';
    s += attributes;
  }
  s += "/>\n";
}

void rect(std::string& s, double x, double y, double w, double h, std::string_view fill,
          std::string_view attributes = "") {
  s += "<rect x=\"" + num(x) + "\" y=\"" + num(y) + "\" width=\"" + num(std::max(0.0, w)) +
       "\" height=\"" + num(std::max(0.0, h)) + "\" fill=\"" + std::string(fill) + "\"";
  if (!attributes.empty()) {
    s += ' ';
    s += attributes;
  }
  s += "/>\n";
}

// An axis from `low` to `high` in steps of `step`, all round values.
struct Scale {
  double low = 0;
  double high = 1;
  double step = 1;
  int lines() const { return static_cast<int>(std::lround((high - low) / step)); }
  double tick(int i) const { return low + step * i; }
};

// A step of 1, 2 or 5 times a power of ten giving about `target` steps
// over [low, high], the ends rounded out to it.
Scale nice_scale(double low, double high, int target) {
  if (!std::isfinite(low) || !std::isfinite(high)) low = high = 0;
  if (!(high - low > 0)) {
    const double spread = std::max(1.0, std::fabs(low));
    low -= spread;
    high += spread;
  }
  const double rough = (high - low) / target;
  const double power = std::pow(10.0, std::floor(std::log10(rough)));
  double step = power;
  for (double factor : {1.0, 2.0, 5.0, 10.0}) {
    step = factor * power;
    if (step >= rough * 0.999) break;
  }
  return {std::floor(low / step + 1e-9) * step, std::ceil(high / step - 1e-9) * step, step};
}

// A scale of counts from `low` to `high`: whole steps only.
Scale whole_scale(double low, double high) {
  if (!(high > low)) {
    low -= 1;
    high += 1;
  }
  Scale s = nice_scale(low, high, 5);
  if (s.step < 1) s = {std::floor(low), std::ceil(high), 1};
  return s;
}

Scale count_scale(int most) { return whole_scale(0, std::max(most, 1)); }

// As many decimals as the step needs, and no "-0".
std::string tick_text(double value, double step) {
  const int decimals = std::clamp(static_cast<int>(-std::floor(std::log10(step) + 1e-9)), 0, 6);
  return fixed(value, decimals);
}

// A box of a chart that holds the data: its edges in the chart's units.
struct Plot {
  double left;
  double top;
  double width;
  double height;
  double right() const { return left + width; }
  double bottom() const { return top + height; }
  double y_of(const Scale& s, double v) const {
    return bottom() - height * (v - s.low) / (s.high - s.low);
  }
  double x_of(const Scale& s, double v) const {
    return left + width * (v - s.low) / (s.high - s.low);
  }
};

// Horizontal gridlines at the scale's values, labelled on the left.
void horizontal_grid(std::string& s, const Plot& p, const Scale& scale) {
  for (int i = 0; i <= scale.lines(); ++i) {
    const double v = scale.tick(i);
    const double y = p.y_of(scale, v);
    line(s, p.left, y, p.right(), y, std::fabs(v) < scale.step / 1000 ? kZeroLine : kGridLine);
    text(s, p.left - 6, y + 4, tick_text(v, scale.step),
         "text-anchor=\"end\" fill=\"" + std::string(kMuted) + "\"");
  }
}

// Vertical gridlines at the scale's values, labelled below.
void vertical_grid(std::string& s, const Plot& p, const Scale& scale) {
  for (int i = 0; i <= scale.lines(); ++i) {
    const double v = scale.tick(i);
    const double x = p.x_of(scale, v);
    line(s, x, p.top, x, p.bottom(), std::fabs(v) < scale.step / 1000 ? kZeroLine : kGridLine);
    text(s, x, p.bottom() + 17, tick_text(v, scale.step),
         "text-anchor=\"middle\" fill=\"" + std::string(kMuted) + "\"");
  }
}

// A square plot whose two axes share `scale`: its grid, its frame, and the
// dashed diagonal where the one equals the other.
void diagonal_frame(std::string& s, const Plot& p, const Scale& scale) {
  horizontal_grid(s, p, scale);
  vertical_grid(s, p, scale);
  rect(s, p.left, p.top, p.width, p.height, "none", "stroke=\"" + std::string(kFrame) + "\"");
  line(s, p.left, p.bottom(), p.right(), p.top, kInk,
       "stroke-width=\"1.5\" stroke-dasharray=\"5 4\"");
}

// Where point i of n of a line across the plot lies: the first at the left
// edge, the last at the right, one alone in the middle.
double point_x(const Plot& p, std::size_t i, std::size_t n) {
  return n <= 1 ? p.left + p.width / 2
                : p.left + p.width * static_cast<double>(i) / static_cast<double>(n - 1);
}

// Labels under the n points of a line, `label(i)` each: as often as they
// fit, and always the last.
template <class Label>
void point_labels(std::string& s, const Plot& p, std::size_t n, Label label) {
  const double room = n > 1 ? p.width / static_cast<double>(n - 1) : p.width;
  const std::size_t every = static_cast<std::size_t>(std::max(1.0, std::ceil(20.0 / room)));
  for (std::size_t i = 0; i < n; ++i) {
    const bool last = i + 1 == n;
    if (!last && (i % every != 0 || static_cast<double>(n - 1 - i) < every * 0.75)) continue;
    const double x = point_x(p, i, n);
    line(s, x, p.bottom(), x, p.bottom() + 4, kZeroLine);
    text(s, x, p.bottom() + 16, label(i),
         "text-anchor=\"middle\" font-size=\"10\" fill=\"" + std::string(kMuted) + "\"");
  }
}

// A short line of a legend: a swatch drawn by `swatch` at (x, y), then its
// words. Returns where the next item starts.
double legend_item(std::string& s, double x, double y, const std::string& swatch,
                   std::string_view words) {
  s += swatch;
  text(s, x + 18, y + 4, words, "fill=\"" + std::string(kInk) + "\"");
  // About 6.2 units a character at size 12, and a gap before the next item.
  return x + 18 + 6.2 * static_cast<double>(words.size()) + 18;
}

std::string square_swatch(double x, double y, std::string_view fill) {
  std::string s;
  rect(s, x, y - 5, 12, 10, fill, "rx=\"2\"");
  return s;
}

std::string dot_swatch(double x, double y, std::string_view fill) {
  return "<circle cx=\"" + num(x + 6) + "\" cy=\"" + num(y) + "\" r=\"4\" fill=\"" +
         std::string(fill) + "\" fill-opacity=\"0.75\"/>\n";
}

std::string line_swatch(double x, double y, std::string_view stroke, bool dashed) {
  std::string s;
  line(s, x - 2, y, x + 14, y, stroke,
       dashed ? "stroke-width=\"1.5\" stroke-dasharray=\"4 3\"" : "stroke-width=\"2\"");
  return s;
}

// ---------------------------------------------------------------------------
// The weekly accuracy: the games and the winners called of each week as
// bars on the left axis, the mean absolute error as a line on the right.

Chart accuracy_chart(const Backtest& b) {
  Chart c{"Winners called and mean absolute error, week by week", 640, 420, {}};
  const Plot p{56, 58, 640 - 56 - 62, 420 - 58 - 58};
  std::string& s = c.body;
  const std::size_t n = b.weeks.size();

  int most_games = 1;
  double worst_error = 0;
  for (const Figures& f : b.weeks) {
    most_games = std::max(most_games, f.games);
    if (std::isfinite(f.mean_absolute_error))
      worst_error = std::max(worst_error, f.mean_absolute_error);
  }
  if (std::isfinite(b.season.mean_absolute_error)) {
    worst_error = std::max(worst_error, b.season.mean_absolute_error);
  }
  const Scale games = count_scale(most_games);
  const Scale error = nice_scale(0, std::max(worst_error, 1.0), 5);

  double x = p.left;
  x = legend_item(s, x, 22, square_swatch(x, 22, kGamesBar), "games");
  x = legend_item(s, x, 22, square_swatch(x, 22, kRight), "winners called");
  x = legend_item(s, x, 22, line_swatch(x, 22, kWrong, false), "mean absolute error");
  legend_item(s, x, 22, line_swatch(x, 22, kWrong, true), "season's error");

  horizontal_grid(s, p, games);
  // The error's own axis on the right, in its colour.
  for (int i = 0; i <= error.lines(); ++i) {
    const double v = error.tick(i);
    const double y = p.y_of(error, v);
    line(s, p.right(), y, p.right() + 4, y, kWrong);
    text(s, p.right() + 7, y + 4, tick_text(v, error.step), "fill=\"" + std::string(kWrong) + "\"");
  }
  rect(s, p.left, p.top, p.width, p.height, "none", "stroke=\"" + std::string(kFrame) + "\"");

  if (n == 0) {
    text(s, p.left + p.width / 2, p.top + p.height / 2, "no week backtested",
         "text-anchor=\"middle\" fill=\"" + std::string(kMuted) + "\"");
  }
  const double band = n > 0 ? p.width / static_cast<double>(n) : p.width;
  const double bar = std::min(band * 0.62, 28.0);
  const int every = std::max(1, static_cast<int>(std::ceil(22.0 / band)));
  std::string error_points;
  std::string error_dots;
  for (std::size_t i = 0; i < n; ++i) {
    const Figures& f = b.weeks[i];
    const double centre = p.left + band * (static_cast<double>(i) + 0.5);
    s += "<g class=\"week\">\n<title>" +
         xml_escaped("Week " + std::to_string(f.week) + ": " + std::to_string(f.called) + " of " +
                 std::to_string(f.games) + " winners called, mean absolute error " +
                 fixed(f.mean_absolute_error, 2) + " points") +
         "</title>\n";
    const double games_top = p.y_of(games, f.games);
    const double called_top = p.y_of(games, f.called);
    rect(s, centre - bar / 2, games_top, bar, p.bottom() - games_top, kGamesBar, "rx=\"2\"");
    rect(s, centre - bar / 2, called_top, bar, p.bottom() - called_top, kRight, "rx=\"2\"");
    s += "</g>\n";
    if (std::isfinite(f.mean_absolute_error)) {
      const double y = p.y_of(error, f.mean_absolute_error);
      if (!error_points.empty()) error_points += ' ';
      error_points += num(centre) + "," + num(y);
      error_dots += "<circle cx=\"" + num(centre) + "\" cy=\"" + num(y) + "\" r=\"3.5\" fill=\"" +
                    kWrong + "\" stroke=\"#ffffff\" stroke-width=\"1\"/>\n";
    }
    if (static_cast<int>(i) % every == 0) {
      text(s, centre, p.bottom() + 17, std::to_string(f.week),
           "text-anchor=\"middle\" fill=\"" + std::string(kMuted) + "\"");
    }
  }
  if (n > 0 && std::isfinite(b.season.mean_absolute_error)) {
    const double y = p.y_of(error, b.season.mean_absolute_error);
    line(s, p.left, y, p.right(), y, kWrong, "stroke-width=\"1.5\" stroke-dasharray=\"5 4\"");
  }
  s += "<polyline points=\"" + error_points + "\" fill=\"none\" stroke=\"" + kWrong +
       "\" stroke-width=\"2.2\" stroke-linejoin=\"round\"/>\n";
  s += error_dots;

  text(s, p.left + p.width / 2, p.bottom() + 40, "week",
       "text-anchor=\"middle\" fill=\"" + std::string(kMuted) + "\"");
  upward_text(s, 16, p.top + p.height / 2, "games, winners called",
              "fill=\"" + std::string(kMuted) + "\"");
  upward_text(s, c.width - 12, p.top + p.height / 2, "mean absolute error (points)",
              "fill=\"" + std::string(kWrong) + "\"");
  return c;
}

// ---------------------------------------------------------------------------
// Every game: its predicted home margin across, its real one up. Points on
// the diagonal were predicted exactly; in the upper right and lower left
// quarters the predicted winner won.

Chart margins_chart(const Backtest& b) {
  Chart c{"Predicted against real home margins", 440, 470, {}};
  const Plot p{58, 52, 364, 364};
  std::string& s = c.body;

  double reach = 7;
  for (const GameForecast& g : b.games) {
    if (std::isfinite(g.predicted))
      reach = std::max(reach, std::fabs(static_cast<double>(g.predicted)));
    if (std::isfinite(g.actual)) reach = std::max(reach, std::fabs(static_cast<double>(g.actual)));
  }
  Scale scale = nice_scale(-reach, reach, 6);
  const double end = std::max(std::fabs(scale.low), std::fabs(scale.high));
  scale.low = -end;
  scale.high = end;

  double x = p.left;
  x = legend_item(s, x, 22, dot_swatch(x, 22, kRight), "winner called");
  x = legend_item(s, x, 22, dot_swatch(x, 22, kWrong), "winner missed");
  legend_item(s, x, 22, line_swatch(x, 22, kInk, true), "perfect");

  diagonal_frame(s, p, scale);

  for (const GameForecast& g : b.games) {
    if (!std::isfinite(g.predicted) || !std::isfinite(g.actual)) continue;
    s += "<circle cx=\"" + num(p.x_of(scale, g.predicted)) + "\" cy=\"" +
         num(p.y_of(scale, g.actual)) + "\" r=\"3.6\" fill=\"" + (g.called ? kRight : kWrong) +
         "\" fill-opacity=\"0.6\" stroke=\"#ffffff\" stroke-width=\"0.6\"><title>" +
         xml_escaped("Week " + std::to_string(g.week) + ", " + game_text(g) + ": predicted " +
                 signed_fixed(g.predicted, 1) + ", real " + signed_fixed(g.actual, 0)) +
         "</title></circle>\n";
  }

  text(s, p.left + p.width / 2, p.bottom() + 42, "predicted home margin (points)",
       "text-anchor=\"middle\" fill=\"" + std::string(kMuted) + "\"");
  upward_text(s, 16, p.top + p.height / 2, "real home margin (points)",
              "fill=\"" + std::string(kMuted) + "\"");
  return c;
}

// ---------------------------------------------------------------------------
// The ratings by week: one small panel per division, all on the same scale
// so that the panels compare.

constexpr double kLabelGap = 13;  // least distance between two names' baselines

// Baselines for the names at the line ends, as the history chart places
// them: each as near its line's end as it can be while no two are closer
// than kLabelGap, all within [top, bottom].
std::vector<double> label_positions(const std::vector<double>& ends, double top, double bottom) {
  std::vector<std::size_t> order(ends.size());
  std::iota(order.begin(), order.end(), std::size_t{0});
  std::stable_sort(order.begin(), order.end(),
                   [&](std::size_t a, std::size_t b) { return ends[a] < ends[b]; });
  struct Run {
    double sum;
    int count;
    double first;
  };
  std::vector<Run> runs;
  for (std::size_t i : order) {
    runs.push_back({ends[i], 1, ends[i]});
    while (runs.size() > 1) {
      Run& last = runs.back();
      Run& before = runs[runs.size() - 2];
      if (before.first + before.count * kLabelGap <= last.first) break;
      before.sum += last.sum;
      before.count += last.count;
      before.first = before.sum / before.count - (before.count - 1) * kLabelGap / 2;
      runs.pop_back();
    }
  }
  std::vector<double> y(ends.size());
  std::size_t next = 0;
  for (const Run& run : runs) {
    for (int j = 0; j < run.count; ++j) y[order[next++]] = run.first + j * kLabelGap;
  }
  double previous = top - kLabelGap;
  for (std::size_t i : order) {
    y[i] = std::max(y[i], previous + kLabelGap);
    previous = y[i];
  }
  double below = bottom + kLabelGap;
  for (auto it = order.rbegin(); it != order.rend(); ++it) {
    y[*it] = std::min(y[*it], below - kLabelGap);
    below = y[*it];
  }
  return y;
}

Scale rating_scale(const Backtest& b) {
  double low = 0;
  double high = 0;
  bool first = true;
  for (const TeamTable& week : b.ratings) {
    for (int k = 1; k <= kTeams; ++k) {
      if (!std::isfinite(week[k])) continue;
      if (first || week[k] < low) low = week[k];
      if (first || week[k] > high) high = week[k];
      first = false;
    }
  }
  return nice_scale(low, high, 5);
}

// Entry i of the ratings goes into week i + 1; with one entry more than the
// weeks, the last is the ratings after the last week.
std::string entry_label(const Backtest& b, std::size_t i) {
  if (i + 1 == b.ratings.size() && b.ratings.size() == b.weeks.size() + 1 && i > 0) return "end";
  return std::to_string(i + 1);
}

Chart division_chart(const Backtest& b, const Division& d, const Scale& scale) {
  // On the right, room for the longest name ("New York Giants").
  Chart c{std::string(d.name), 372, 262, {}};
  const Plot p{46, 36, 372 - 46 - 122, 262 - 36 - 44};
  std::string& s = c.body;
  const std::size_t n = b.ratings.size();

  text(s, p.left, 22, d.name,
       "font-size=\"14\" font-weight=\"600\" fill=\"" + std::string(kInk) + "\"");
  horizontal_grid(s, p, scale);
  auto x_of = [&](std::size_t i) { return point_x(p, i, n); };
  point_labels(s, p, n, [&](std::size_t i) { return entry_label(b, i); });
  rect(s, p.left, p.top, p.width, p.height, "none", "stroke=\"" + std::string(kFrame) + "\"");
  text(s, p.left + p.width / 2, p.bottom() + 34, "week",
       "text-anchor=\"middle\" fill=\"" + std::string(kMuted) + "\"");
  upward_text(s, 13, p.top + p.height / 2, "rating", "fill=\"" + std::string(kMuted) + "\"");
  if (n == 0) {
    text(s, p.left + p.width / 2, p.top + p.height / 2, "no ratings",
         "text-anchor=\"middle\" fill=\"" + std::string(kMuted) + "\"");
    return c;
  }

  // Each name beside the last drawable point of its team's line.
  std::vector<std::size_t> last_drawn;
  std::vector<double> ends;
  for (int k = d.first; k <= d.last; ++k) {
    std::size_t last = n;
    for (std::size_t i = n; i-- > 0 && last == n;) {
      if (std::isfinite(b.ratings[i][k])) last = i;
    }
    last_drawn.push_back(last);
    ends.push_back(last < n ? p.y_of(scale, b.ratings[last][k]) : p.top + p.height / 2);
  }
  const std::vector<double> labels = label_positions(ends, p.top + 4, p.bottom() + 4);
  for (int k = d.first; k <= d.last; ++k) {
    const std::size_t t = static_cast<std::size_t>(k - d.first);
    const std::string colour = kTeamColours[t % std::size(kTeamColours)];
    const std::string name = team_text(k);
    s += "<g class=\"team\" id=\"team-" + std::to_string(k) + "\">\n<title>" + xml_escaped(name) +
         "</title>\n";
    std::string points;
    std::string dots;
    for (std::size_t i = 0; i < n; ++i) {
      const float r = b.ratings[i][k];
      if (!std::isfinite(r)) continue;
      if (!points.empty()) points += ' ';
      points += num(x_of(i)) + "," + num(p.y_of(scale, r));
      dots += "<circle cx=\"" + num(x_of(i)) + "\" cy=\"" + num(p.y_of(scale, r)) +
              "\" r=\"2\" fill=\"" + colour + "\"/>\n";
    }
    s += "<polyline points=\"" + points + "\" fill=\"none\" stroke=\"" + colour +
         "\" stroke-width=\"2\" stroke-linejoin=\"round\"/>\n" + dots;
    const double label_x = p.right() + 9;
    if (last_drawn[t] < n) {
      line(s, x_of(last_drawn[t]) + 3, ends[t], label_x - 3, labels[t] - 4, colour);
    }
    text(s, label_x, labels[t], name, "font-weight=\"600\" fill=\"" + colour + "\"");
    s += "</g>\n";
  }
  return c;
}

// ---------------------------------------------------------------------------
// The model against the baselines, week by week. Their winners called
// differ by a few games in a season of hundreds, so that their running
// totals would lie on one another: the chart draws each baseline's running
// total less the model's, the model the zero line, above it a baseline
// that had called more.

// "Home team": a name at the start of a row or a line.
std::string capitalised(std::string_view words) {
  std::string s(words);
  if (!s.empty()) s.front() = static_cast<char>(std::toupper(static_cast<unsigned char>(s.front())));
  return s;
}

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
  point_labels(s, p, n, [&](std::size_t i) { return std::to_string(b.weeks[i].week); });
  rect(s, p.left, p.top, p.width, p.height, "none", "stroke=\"" + std::string(kFrame) + "\"");
  text(s, p.left + p.width / 2, p.bottom() + 34, "week",
       "text-anchor=\"middle\" fill=\"" + std::string(kMuted) + "\"");
  upward_text(s, 16, p.top + p.height / 2, "winners called so far, less the model's",
              "fill=\"" + std::string(kMuted) + "\"");
  if (n == 0) {
    text(s, p.left + p.width / 2, p.top + p.height / 2, "no week backtested",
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
  const std::vector<double> labels = label_positions(ends, p.top + 4, p.bottom() + 4);
  for (std::size_t k = 0; k < lines.size(); ++k) {
    const Line& l = lines[k];
    s += "<g class=\"called\" id=\"called-" + l.id + "\">\n<title>" + xml_escaped(capitalised(l.name)) +
         "</title>\n";
    std::string points;
    std::string dots;
    for (std::size_t i = 0; i < n; ++i) {
      const int lead = (*l.called)[i] - r.model[i];
      const double px = point_x(p, i, n);
      const double py = p.y_of(scale, lead);
      if (!points.empty()) points += ' ';
      points += num(px) + "," + num(py);
      dots += "<circle cx=\"" + num(px) + "\" cy=\"" + num(py) + "\" r=\"2.5\" fill=\"" + l.colour +
              "\"><title>" +
              xml_escaped("Week " + std::to_string(b.weeks[i].week) + ": " + l.name + " " +
                          std::to_string((*l.called)[i]) + " winners called so far" +
                          (k == 0 ? std::string()
                                  : ", the model " + std::to_string(r.model[i]))) +
              "</title></circle>\n";
    }
    s += "<polyline points=\"" + points + "\" fill=\"none\" stroke=\"" + l.colour +
         "\" stroke-width=\"" + (k == 0 ? "2.5" : "2") + "\" stroke-linejoin=\"round\"/>\n" + dots;
    const double label_x = p.right() + 9;
    line(s, point_x(p, n - 1, n) + 3, ends[k], label_x - 3, labels[k] - 4, l.colour);
    text(s, label_x, labels[k],
         k == 0 ? l.name : l.name + " " + lead_text(l.called->back() - r.model.back()),
         "class=\"end\" font-weight=\"600\" fill=\"" + l.colour + "\"");
    s += "</g>\n";
  }
  return c;
}

// ---------------------------------------------------------------------------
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
    rect(s, x - size, y - size, 2 * size, 2 * size, colour,
         "fill-opacity=\"0.85\" stroke=\"#ffffff\" stroke-width=\"1\"");
    return s;
  }
  return "<circle cx=\"" + num(x) + "\" cy=\"" + num(y) + "\" r=\"" + num(size) + "\" fill=\"" +
         std::string(colour) + "\" fill-opacity=\"0.85\" stroke=\"#ffffff\" stroke-width=\"1\"/>\n";
}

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
    text(s, p.left + p.width / 2, p.top + p.height / 2, "no game backtested",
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
      points += num(px) + "," + num(py);
      const double size = 3 + 4 * std::sqrt(static_cast<double>(bin.games) / most);
      marks += "<g class=\"bin\"><title>" +
               xml_escaped(capitalised(one.name) + ", " + bin_text(bin) + ": " +
                           std::to_string(bin.games) + (bin.games == 1 ? " game" : " games") +
                           ", mean forecast " + percent(bin.forecast) + ", the home team won " +
                           percent(bin.won)) +
               "</title>" + bin_mark(px, py, one.square ? size * 0.85 : size, one.colour, one.square) +
               "</g>\n";
    }
    s += "<polyline points=\"" + points + "\" fill=\"none\" stroke=\"" + one.colour +
         "\" stroke-width=\"1.8\" stroke-linejoin=\"round\"/>\n" + marks + "</g>\n";
  }

  text(s, p.left + p.width / 2, p.bottom() + 42, "predicted home win probability (%)",
       "text-anchor=\"middle\" fill=\"" + std::string(kMuted) + "\"");
  upward_text(s, 16, p.top + p.height / 2, "home team won (%, a tie half)",
              "fill=\"" + std::string(kMuted) + "\"");
  return c;
}

// ---------------------------------------------------------------------------
// The grid as a heat map: home advantage across, rate up, each cell the
// lowest error over the caps tried there.

// Viridis, from dark purple to yellow, at nine even stops.
constexpr unsigned char kViridis[][3] = {{68, 1, 84},    {72, 36, 117},  {65, 68, 135},
                                         {53, 95, 141},  {42, 120, 142}, {33, 145, 140},
                                         {34, 168, 132}, {122, 209, 81}, {253, 231, 37}};

std::string viridis(double t) {
  t = std::clamp(std::isfinite(t) ? t : 0.0, 0.0, 1.0);
  const double at = t * (std::size(kViridis) - 1);
  const std::size_t i = std::min(static_cast<std::size_t>(at), std::size(kViridis) - 2);
  const double f = at - static_cast<double>(i);
  char buffer[8];
  int rgb[3];
  for (int j = 0; j < 3; ++j) {
    rgb[j] =
        static_cast<int>(std::lround(kViridis[i][j] + f * (kViridis[i + 1][j] - kViridis[i][j])));
  }
  std::snprintf(buffer, sizeof buffer, "#%02x%02x%02x", rgb[0], rgb[1], rgb[2]);
  return buffer;
}

// The decimals that show each of `values` as parameter_text does, so that
// a column or an axis of them has the same number of decimals throughout:
// 1 for steps of 0.5, 2 for steps of 0.01.
int decimals_for(const std::vector<float>& values) {
  int most = 0;
  for (float v : values) {
    const std::string t = parameter_text(v);
    const std::size_t dot = t.find('.');
    if (dot == std::string::npos || t.find('e') != std::string::npos) continue;
    most = std::max(most, static_cast<int>(t.size() - dot - 1));
  }
  return std::min(most, 4);
}

struct GridDecimals {
  int home = 0;
  int rate = 0;
  int cap = 0;
};

GridDecimals grid_decimals(const Tuning& t) {
  std::vector<float> homes, rates, caps;
  for (const GridPoint& g : t.points) {
    homes.push_back(g.parameters.home_advantage);
    rates.push_back(g.parameters.adjustment_rate);
    caps.push_back(g.parameters.margin_limit);
  }
  return {decimals_for(homes), decimals_for(rates), decimals_for(caps)};
}

std::vector<float> distinct(std::vector<float> values) {
  std::sort(values.begin(), values.end());
  values.erase(std::unique(values.begin(), values.end()), values.end());
  return values;
}

// Where `v` falls among the ascending `values`, counted in cells from the
// first one's centre; negative when outside them.
double cell_position(const std::vector<float>& values, double v) {
  constexpr double tolerance = 1e-4;
  if (values.empty()) return -1;
  if (std::fabs(v - values.front()) <= tolerance) return 0;
  for (std::size_t i = 0; i + 1 < values.size(); ++i) {
    if (v >= values[i] - tolerance && v <= values[i + 1] + tolerance) {
      const double span = values[i + 1] - values[i];
      return static_cast<double>(i) + std::clamp((v - values[i]) / span, 0.0, 1.0);
    }
  }
  return -1;
}

const GridPoint* point_at(const Tuning& t, const std::vector<int>& order, std::size_t i) {
  if (i >= order.size() || order[i] < 0 || static_cast<std::size_t>(order[i]) >= t.points.size()) {
    return nullptr;
  }
  return &t.points[static_cast<std::size_t>(order[i])];
}

std::string parameters_text(const Parameters& p) {
  return "home " + parameter_text(p.home_advantage) + ", rate " +
         parameter_text(p.adjustment_rate) + ", cap " + parameter_text(p.margin_limit);
}

// The caps of the grid, as the caption gives them: "5 to 40".
std::string caps_text(const Tuning& t) {
  std::vector<float> caps;
  for (const GridPoint& g : t.points) caps.push_back(g.parameters.margin_limit);
  caps = distinct(std::move(caps));
  if (caps.empty()) return kDash;
  if (caps.size() == 1) return parameter_text(caps.front());
  return parameter_text(caps.front()) + " to " + parameter_text(caps.back());
}

void ring(std::string& s, double x, double y) {
  s += "<circle cx=\"" + num(x) + "\" cy=\"" + num(y) +
       "\" r=\"7\" fill=\"none\" stroke=\"#ffffff\" stroke-width=\"4\"/>\n";
  s += "<circle cx=\"" + num(x) + "\" cy=\"" + num(y) + "\" r=\"7\" fill=\"none\" stroke=\"" +
       kInk + "\" stroke-width=\"2\"/>\n";
}

void cross(std::string& s, double x, double y) {
  for (const auto& [stroke, width] : {std::pair{kInk, "4.5"}, std::pair{"#ffffff", "2"}}) {
    const std::string attributes =
        std::string("stroke-width=\"") + width + "\" stroke-linecap=\"round\"";
    line(s, x - 5, y - 5, x + 5, y + 5, stroke, attributes);
    line(s, x - 5, y + 5, x + 5, y - 5, stroke, attributes);
  }
}

Chart heat_map(const Tuning& t) {
  Chart c{"Lowest mean absolute error by home advantage and rate", 640, 500, {}};
  const Plot p{66, 16, 640 - 66 - 122, 400};
  std::string& s = c.body;

  std::vector<float> homes;
  std::vector<float> rates;
  for (const GridPoint& g : t.points) {
    homes.push_back(g.parameters.home_advantage);
    rates.push_back(g.parameters.adjustment_rate);
  }
  homes = distinct(std::move(homes));
  rates = distinct(std::move(rates));
  const std::size_t nx = homes.size();
  const std::size_t ny = rates.size();
  if (nx == 0 || ny == 0) {
    rect(s, p.left, p.top, p.width, p.height, "none", "stroke=\"" + std::string(kFrame) + "\"");
    text(s, p.left + p.width / 2, p.top + p.height / 2, "the grid holds no point",
         "text-anchor=\"middle\" fill=\"" + std::string(kMuted) + "\"");
    return c;
  }

  // The best cap of each cell, among the points whose season ran through.
  std::vector<const GridPoint*> best(nx * ny, nullptr);
  for (const GridPoint& g : t.points) {
    if (!g.score.ok || !std::isfinite(g.score.mean_absolute_error)) continue;
    const auto i = static_cast<std::size_t>(
        std::lower_bound(homes.begin(), homes.end(), g.parameters.home_advantage) - homes.begin());
    const auto j = static_cast<std::size_t>(
        std::lower_bound(rates.begin(), rates.end(), g.parameters.adjustment_rate) - rates.begin());
    const GridPoint*& cell = best[j * nx + i];
    if (cell == nullptr || g.score.mean_absolute_error < cell->score.mean_absolute_error) cell = &g;
  }
  double low = 0;
  double high = 0;
  bool any = false;
  for (const GridPoint* g : best) {
    if (g == nullptr) continue;
    const double e = g->score.mean_absolute_error;
    if (!any || e < low) low = e;
    if (!any || e > high) high = e;
    any = true;
  }
  if (!(high > low)) high = low + 1;
  // The lowest error brightest.
  auto colour = [&](double e) { return viridis((high - e) / (high - low)); };

  const double cw = p.width / static_cast<double>(nx);
  const double ch = p.height / static_cast<double>(ny);
  for (std::size_t j = 0; j < ny; ++j) {
    for (std::size_t i = 0; i < nx; ++i) {
      const GridPoint* g = best[j * nx + i];
      const double x = p.left + cw * static_cast<double>(i);
      const double y = p.bottom() - ch * static_cast<double>(j + 1);
      const std::string where =
          "home " + parameter_text(homes[i]) + ", rate " + parameter_text(rates[j]) + ": ";
      s += "<g class=\"cell\"><title>" +
           xml_escaped(g != nullptr ? where + fixed(g->score.mean_absolute_error, 3) + " points (cap " +
                                      parameter_text(g->parameters.margin_limit) + ")"
                                : where + "no season ran through") +
           "</title>";
      s += "<rect x=\"" + num(x) + "\" y=\"" + num(y) + "\" width=\"" + num(cw) + "\" height=\"" +
           num(ch) + "\" fill=\"" +
           (g != nullptr ? colour(g->score.mean_absolute_error) : std::string("#cbd2d9")) +
           "\" stroke=\"#ffffff\" stroke-width=\"0.6\"/></g>\n";
    }
  }
  rect(s, p.left, p.top, p.width, p.height, "none", "stroke=\"" + std::string(kFrame) + "\"");

  // Axis values, as many as fit.
  const std::size_t x_every = static_cast<std::size_t>(std::max(1.0, std::ceil(30.0 / cw)));
  for (std::size_t i = 0; i < nx; i += x_every) {
    const double x = p.left + cw * (static_cast<double>(i) + 0.5);
    line(s, x, p.bottom(), x, p.bottom() + 4, kZeroLine);
    text(s, x, p.bottom() + 17, fixed(homes[i], decimals_for(homes)),
         "text-anchor=\"middle\" fill=\"" + std::string(kMuted) + "\"");
  }
  const std::size_t y_every = static_cast<std::size_t>(std::max(1.0, std::ceil(14.0 / ch)));
  for (std::size_t j = 0; j < ny; j += y_every) {
    const double y = p.bottom() - ch * (static_cast<double>(j) + 0.5);
    line(s, p.left - 4, y, p.left, y, kZeroLine);
    text(s, p.left - 7, y + 4, fixed(rates[j], decimals_for(rates)),
         "text-anchor=\"end\" fill=\"" + std::string(kMuted) + "\"");
  }
  text(s, p.left + p.width / 2, p.bottom() + 40, "home advantage (points)",
       "text-anchor=\"middle\" fill=\"" + std::string(kMuted) + "\"");
  upward_text(s, 14, p.top + p.height / 2, "adjustment rate",
              "fill=\"" + std::string(kMuted) + "\"");

  // The colour bar, lowest error at the bottom.
  const double bar_x = p.right() + 22;
  constexpr int strips = 64;
  for (int k = 0; k < strips; ++k) {
    const double e0 = low + (high - low) * k / strips;
    const double y = p.bottom() - p.height * (k + 1) / strips;
    rect(s, bar_x, y, 14, p.height / strips + 0.5, colour(e0 + (high - low) / (2 * strips)));
  }
  rect(s, bar_x, p.top, 14, p.height, "none", "stroke=\"" + std::string(kFrame) + "\"");
  const Scale bar = nice_scale(low, high, 5);
  for (int k = 0; k <= bar.lines(); ++k) {
    const double v = bar.tick(k);
    if (v < low - bar.step / 1000 || v > high + bar.step / 1000) continue;
    const double y = p.bottom() - p.height * (v - low) / (high - low);
    line(s, bar_x + 14, y, bar_x + 18, y, kMuted);
    text(s, bar_x + 21, y + 4, tick_text(v, bar.step), "fill=\"" + std::string(kMuted) + "\"");
  }
  upward_text(s, c.width - 12, p.top + p.height / 2, "lowest mean absolute error (points)",
              "fill=\"" + std::string(kMuted) + "\"");

  // The marks, and their legend below the axis.
  auto mark_at = [&](const Parameters& q, void (*mark)(std::string&, double, double)) {
    const double i = cell_position(homes, q.home_advantage);
    const double j = cell_position(rates, q.adjustment_rate);
    if (i < 0 || j < 0) return false;
    mark(s, p.left + cw * (i + 0.5), p.bottom() - ch * (j + 0.5));
    return true;
  };
  const double legend_y = p.bottom() + 70;
  double x = p.left;
  if (const GridPoint* top = point_at(t, t.by_error, 0)) {
    mark_at(top->parameters, ring);
    ring(s, x + 6, legend_y);
    x = legend_item(s, x + 4, legend_y, "",
                    "lowest error (" + parameters_text(top->parameters) + ")");
  }
  const bool builtin_shown = mark_at(kBuiltInParameters, cross);
  cross(s, x + 6, legend_y);
  legend_item(s, x + 4, legend_y, "",
              std::string("built-in") + (builtin_shown ? "" : ", outside the grid") + " (" +
                  parameters_text(kBuiltInParameters) + ")");
  return c;
}

// ---------------------------------------------------------------------------
// Putting the charts out

// A chart as an SVG element of its own. `inline_in_html` leaves out the
// namespace, which an HTML parser supplies, and makes the chart as wide as
// its container; otherwise it is placed at (x, y) of an enclosing drawing.
std::string chart_svg(const Chart& c, bool inline_in_html, double x = 0, double y = 0) {
  const std::string box = "viewBox=\"0 0 " + num(c.width) + " " + num(c.height) + "\"";
  std::string s = "<svg ";
  if (inline_in_html) {
    s += box + " role=\"img\" aria-label=\"" + xml_escaped(c.title) +
         "\" style=\"width:100%;height:auto;display:block\"";
  } else {
    s += "x=\"" + num(x) + "\" y=\"" + num(y) + "\" width=\"" + num(c.width) + "\" height=\"" +
         num(c.height) + "\" " + box;
  }
  s += " font-family=\"" + std::string(kFontStack) + "\" font-size=\"12\">\n";
  s += "<title>" + xml_escaped(c.title) + "</title>\n";
  rect(s, 0, 0, c.width, c.height, "#ffffff");
  s += c.body;
  s += "</svg>\n";
  return s;
}

std::vector<Chart> division_charts(const Backtest& b) {
  const Scale scale = rating_scale(b);
  std::vector<Chart> charts;
  for (const Division& d : kDivisions) charts.push_back(division_chart(b, d, scale));
  return charts;
}

// The season as its files name it ("1985").
std::string season_title(const Backtest& b) {
  return "The " + std::string(b.parameters.season_tag) + " season, backtested";
}

std::string weeks_text(const Backtest& b) {
  if (b.weeks.empty()) return "no week";
  if (b.weeks.size() == 1) return "week " + std::to_string(b.weeks.front().week);
  return "weeks " + std::to_string(b.weeks.front().week) + kDash +
         std::to_string(b.weeks.back().week);
}

// ---------------------------------------------------------------------------
// The page

constexpr const char* kStyle = R"(
*{box-sizing:border-box}
html{background:#f3f4f6}
body{margin:0;background:#f3f4f6;color:#1f2933;font:15px/1.5 system-ui,-apple-system,"Segoe UI",Roboto,"Helvetica Neue",Arial,sans-serif;-webkit-text-size-adjust:100%}
main{max-width:1200px;margin:0 auto;padding:28px 20px 40px}
header h1{font-size:28px;line-height:1.2;margin:0 0 6px;letter-spacing:-0.01em}
.lede{color:#52606d;margin:0;max-width:70ch}
section{margin-top:32px}
h2{font-size:19px;margin:0 0 4px}
h3{font-size:15px;margin:0 0 6px}
.intro{color:#52606d;margin:0 0 12px;font-size:14px;max-width:80ch}
.cards{display:grid;grid-template-columns:repeat(6,minmax(0,1fr));gap:12px;margin-top:20px}
@media (max-width:1040px){.cards{grid-template-columns:repeat(3,minmax(0,1fr))}}
@media (max-width:560px){.cards{grid-template-columns:repeat(2,minmax(0,1fr))}}
.card{background:#fff;border:1px solid #e4e7eb;border-radius:10px;padding:12px 14px;min-width:0}
.label{font-size:12px;text-transform:uppercase;letter-spacing:0.05em;color:#616e7c}
.value{font-size:26px;font-weight:650;line-height:1.3;font-variant-numeric:tabular-nums}
.note{font-size:13px;color:#52606d}
.params{margin:6px 0 0;display:grid;grid-template-columns:1fr auto;gap:1px 8px;font-size:13px;white-space:nowrap}
.params dt{color:#52606d}
.params dd{margin:0;font-weight:600;text-align:right;font-variant-numeric:tabular-nums}
.row{display:flex;flex-wrap:wrap;gap:16px;align-items:flex-start}
.wide{flex:3 1 460px;min-width:0}
.narrow{flex:2 1 320px;min-width:0}
figure{margin:0;background:#fff;border:1px solid #e4e7eb;border-radius:10px;padding:12px;min-width:0}
figure svg{display:block;width:100%;height:auto;max-width:100%}
figcaption{font-size:13px;color:#52606d;margin-top:8px}
.square{max-width:520px;margin:0 auto}
.panels{display:grid;grid-template-columns:repeat(auto-fill,minmax(300px,1fr));gap:12px}
.panels figure{padding:8px}
.table-wrap{background:#fff;border:1px solid #e4e7eb;border-radius:10px;overflow-x:auto;max-width:100%}
table{border-collapse:collapse;width:100%;font-size:14px;font-variant-numeric:tabular-nums}
th,td{padding:6px 10px;text-align:right;border-bottom:1px solid #eef0f2;white-space:nowrap}
th:first-child,td:first-child{text-align:left}
thead th{background:#f8f9fb;color:#3e4c59;font-weight:600;font-size:13px;white-space:normal;vertical-align:bottom}
tbody tr:nth-child(even){background:#fbfcfd}
thead td{background:#f8f9fb}
thead th[colspan]{text-align:center;border-bottom:1px solid #e4e7eb}
tfoot td{font-weight:650;border-top:2px solid #cbd2d9;border-bottom:0}
.tables{display:flex;flex-direction:column;gap:16px}
.tables .table-wrap{padding:10px 6px 4px}
.tables .table-wrap h3{padding:0 8px}
.tables table{font-size:13px}
.tables th,.tables td{padding:4px 8px}
.tables .note{margin:6px 8px 4px}
details.table-wrap{padding:8px 6px 4px}
details summary{padding:0 8px 6px;font-size:14px;font-weight:600;cursor:pointer}
.rolling{margin-top:20px}
.rolling td[colspan]{text-align:center;color:#52606d}
.ranks{background:#fff;border:1px solid #e4e7eb;border-radius:10px;padding:12px 16px;font-size:14px}
.ranks p{margin:0}
footer{margin-top:36px;color:#7b8794;font-size:13px}
)";

struct Html {
  std::string s;
  void raw(std::string_view t) { s += t; }
  // An element holding text only: <tag attributes>text</tag>.
  void element(std::string_view tag, std::string_view content, std::string_view attributes = "") {
    s += "<";
    s += tag;
    if (!attributes.empty()) {
      s += ' ';
      s += attributes;
    }
    s += ">" + xml_escaped(content) + "</";
    s += tag;
    s += ">";
  }
};

void card(Html& h, std::string_view label, std::string_view id, const std::string& value,
          const std::string& note) {
  h.raw("<div class=\"card\">");
  h.element("div", label, "class=\"label\"");
  h.element("div", value, "class=\"value\" id=\"" + std::string(id) + "\"");
  h.element("div", note, "class=\"note\"");
  h.raw("</div>\n");
}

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
  card(h, "Brier score", "season-brier", fixed(f.brier, 3),
       "0.250 for a coin toss; lower is better");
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

void figure(Html& h, std::string_view attributes, const Chart& c, std::string_view caption) {
  h.raw("<figure ");
  h.raw(attributes);
  h.raw(">\n");
  h.raw(chart_svg(c, true));
  if (!caption.empty()) h.element("figcaption", caption);
  h.raw("</figure>\n");
}

// A square chart, kept from growing past a comfortable size in a wide column.
void square_figure(Html& h, std::string_view attributes, const Chart& c,
                   std::string_view caption) {
  h.raw("<figure ");
  h.raw(attributes);
  h.raw("><div class=\"square\">\n");
  h.raw(chart_svg(c, true));
  h.raw("</div>");
  h.element("figcaption", caption);
  h.raw("</figure>\n");
}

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
  h.element("td", season ? std::string(kDash) : fixed(f.margin_spread, 1));
  h.raw("</tr>\n");
}

void weekly_table(Html& h, const Backtest& b) {
  h.raw("<section id=\"weekly-figures\">\n");
  h.element("h2", "The weekly figures");
  h.element("p",
            "Each week's games as the ratings going into the week predicted them. A favourite "
            "covered when it won by more than its predicted margin; the spread is the one the "
            "week's probabilities were reckoned with.",
            "class=\"intro\"");
  h.raw("<div class=\"table-wrap\"><table>\n<thead><tr>");
  for (const char* heading : {"Week", "Games", "Winners called", "Called", "Mean abs. error",
                              "Favourites", "Covered", "Covered share", "Brier", "Spread"}) {
    h.element("th", heading, "scope=\"col\"");
  }
  h.raw("</tr></thead>\n<tbody>\n");
  for (const Figures& f : b.weeks) figures_row(h, f, false);
  h.raw("</tbody>\n<tfoot>\n");
  figures_row(h, b.season, true);
  h.raw("</tfoot>\n</table></div>\n</section>\n");
}

void games_charts(Html& h, const Backtest& b) {
  h.raw("<section id=\"games\">\n");
  h.element("h2", "Week by week");
  h.element("p",
            "How many winners the ratings called each week, how far their margins were off, and "
            "every game's predicted margin against the real one.",
            "class=\"intro\"");
  h.raw("<div class=\"row\">\n");
  figure(h, "id=\"accuracy\" class=\"wide\"", accuracy_chart(b),
         "Bars: each week's games and the winners called among them (left axis). Line: the "
         "mean absolute error of the predicted home margins, in points (right axis); dashed, "
         "the season's.");
  square_figure(h, "id=\"margins\" class=\"narrow\"", margins_chart(b),
                "One dot a game, the home team's margin. On the dashed diagonal the prediction "
                "was exact; in the upper right and lower left the predicted winner won.");
  h.raw("</div>\n</section>\n");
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

// A table's head, a column heading each, and the start of its body.
void table_head(Html& h, std::initializer_list<std::string_view> columns) {
  h.raw("<table>\n<thead><tr>");
  for (const std::string_view column : columns) h.element("th", column, "scope=\"col\"");
  h.raw("</tr></thead>\n<tbody>\n");
}

// An Elo setting as it was given: 1500, 65, 20, 32.5.
std::string elo_number(double v) { return parameter_text(static_cast<float>(v)); }

void baselines_section(Html& h, const Backtest& b, const BaselineRun& baselines) {
  h.raw("<section id=\"baselines\">\n");
  h.element("h2", "Against simple rules");
  h.element("p",
            "The same games called by rules that need no ratings: always the home team; the "
            "team with the better win share so far (a tie half a win), ties going to the home "
            "team; and an Elo rating, moved by each game's result and margin (every team from " +
                elo_number(baselines.elo_settings.start) + ", home advantage " +
                elo_number(baselines.elo_settings.home) + ", K " +
                elo_number(baselines.elo_settings.k) +
                "). Each calls a game from the games before it only.",
            "class=\"intro\"");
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
               f.games > 0 ? fixed(f.mean_absolute_error, 2) : std::string(kDash),
               "season-model");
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

void calibration_section(Html& h, const Backtest& b, const BaselineRun& baselines) {
  const Calibrations bins = calibrations(b, baselines);
  h.raw("<section id=\"calibration\">\n");
  h.element("h2", "Calibration");
  h.element("p",
            "Whether the win probabilities mean what they say: the games in bins of 10% of the "
            "home team's predicted win probability, each bin's mean forecast against the share "
            "of its games the home team won, a tie counting half. Of the baselines only Elo "
            "gives a probability.",
            "class=\"intro\"");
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

void ratings_section(Html& h, const Backtest& b) {
  h.raw("<section id=\"ratings\">\n");
  h.element("h2", "The ratings by week");
  h.element("p",
            "Each team's rating going into each week, and after the last (\u201cend\u201d), "
            "one panel a division, all on the same scale.",
            "class=\"intro\"");
  h.raw("<div class=\"panels\">\n");
  for (const Chart& c : division_charts(b)) figure(h, "class=\"division\"", c, "");
  h.raw("</div>\n</section>\n");
}

void ranking_table(Html& h, const Tuning& t, const std::vector<int>& order,
                   std::string_view heading, std::string_view id) {
  h.raw("<div class=\"table-wrap\" id=\"" + std::string(id) + "\">");
  h.element("h3", heading);
  table_head(h, {"#", "Home", "Rate", "Cap", "Error", "Called", "Brier"});
  const GridDecimals decimals = grid_decimals(t);
  for (std::size_t i = 0; i < 5; ++i) {
    const GridPoint* g = point_at(t, order, i);
    if (g == nullptr) break;
    h.raw("<tr>");
    h.element("td", std::to_string(i + 1));
    h.element("td", fixed(g->parameters.home_advantage, decimals.home));
    h.element("td", fixed(g->parameters.adjustment_rate, decimals.rate));
    h.element("td", fixed(g->parameters.margin_limit, decimals.cap));
    h.element("td", fixed(g->score.mean_absolute_error, 3));
    h.element("td", std::to_string(g->score.called));
    h.element("td", fixed(g->score.brier, 4));
    h.raw("</tr>\n");
  }
  h.raw("</tbody>\n</table></div>\n");
}

// A row of the figures beside the rolling ones: its parameters, or a
// cell across their three columns that says where they are.
void season_figures_row(Html& h, std::string_view name, const Parameters* p,
                        std::string_view instead, const GridDecimals& decimals, int games,
                        int called, double error, double brier) {
  h.raw("<tr>");
  h.element("th", name, "scope=\"row\"");
  if (p != nullptr) {
    h.element("td", fixed(p->home_advantage, decimals.home));
    h.element("td", fixed(p->adjustment_rate, decimals.rate));
    h.element("td", fixed(p->margin_limit, decimals.cap));
  } else {
    h.element("td", instead, "colspan=\"3\"");
  }
  const bool any = games > 0;
  h.element("td", any ? fixed(error, 3) : std::string(kDash));
  h.element("td", any ? std::to_string(called) : std::string(kDash));
  h.element("td", any ? fixed(brier, 4) : std::string(kDash));
  h.raw("</tr>\n");
}

// The tuning as a user could have had it, beside the grid's best point,
// which was chosen on the very games it is judged on.
void rolling_part(Html& h, const Tuning& t) {
  const RollingTuning& r = t.rolling;
  const Figures& season = r.predictions.season;
  const GridDecimals decimals = grid_decimals(t);
  h.raw("<div id=\"rolling\" class=\"rolling\">\n");
  h.element("h3", "Judged on games it had not seen");
  std::string intro =
      "The grid's best point was chosen on the same season it is judged on, which flatters it. "
      "Out of sample, each week was predicted with the point of lowest error on the weeks "
      "before it, its ratings rebuilt from week 1 (week 1 with the built-in parameters): what a "
      "user could have had in real time.";
  if (!r.ok) {
    intro += r.used.empty() ? " No week could be predicted so."
                            : " From week " + std::to_string(r.used.size() + 1) +
                                  " on no point ran through: the figures are of the weeks "
                                  "before it.";
  }
  h.element("p", intro, "class=\"intro\"");
  h.raw("<div class=\"row\">\n<div class=\"wide tables\">\n");
  h.raw("<div class=\"table-wrap\" id=\"rolling-figures\">");
  h.element("h3", "The season's figures");
  table_head(h, {"Parameters", "Home", "Rate", "Cap", "Error", "Called", "Brier"});
  if (const GridPoint* best = point_at(t, t.by_error, 0)) {
    season_figures_row(h, "In sample, the lowest error", &best->parameters, "", decimals, 1,
                       best->score.called, best->score.mean_absolute_error, best->score.brier);
  }
  season_figures_row(h, "Out of sample, week by week", nullptr, "each week's own", decimals,
                     season.games, season.called, season.mean_absolute_error, season.brier);
  season_figures_row(h, "Built-in", &kBuiltInParameters, "", decimals, 1, t.builtin.called,
                     t.builtin.mean_absolute_error, t.builtin.brier);
  h.raw("</tbody>\n</table></div>\n</div>\n<div class=\"narrow tables\">\n");
  h.raw("<div class=\"table-wrap\" id=\"rolling-weeks\">");
  h.element("h3", "The parameters each week used");
  table_head(h, {"Week", "Home", "Rate", "Cap", "Error", "Called", "Brier"});
  for (std::size_t w = 0; w < r.used.size() && w < r.predictions.weeks.size(); ++w) {
    const Parameters& p = r.used[w];
    const Figures& f = r.predictions.weeks[w];
    h.raw("<tr>");
    h.element("th", std::to_string(f.week), "scope=\"row\"");
    h.element("td", fixed(p.home_advantage, decimals.home));
    h.element("td", fixed(p.adjustment_rate, decimals.rate));
    h.element("td", fixed(p.margin_limit, decimals.cap));
    h.element("td", fixed(f.mean_absolute_error, 2));
    h.element("td", std::to_string(f.called));
    h.element("td", fixed(f.brier, 3));
    h.raw("</tr>\n");
  }
  h.raw("</tbody>\n</table></div>\n</div>\n</div>\n</div>\n");
}

void tuning_section(Html& h, const Tuning& t) {
  h.raw("<section id=\"tuning\">\n");
  h.element("h2", "The grid of parameters");
  h.element("p",
            "The whole season backtested at each of the grid's " + std::to_string(t.points.size()) +
                " points of home advantage, adjustment rate and margin cap.",
            "class=\"intro\"");
  h.raw("<div class=\"row\">\n");
  figure(h, "id=\"heat-map\" class=\"wide\"", heat_map(t),
         "Colour: for each home advantage and adjustment rate, the lowest mean absolute error "
         "over the margin caps tried (" +
             caps_text(t) +
             "); the brighter, the lower. Ring: the point of lowest error. Cross: the built-in "
             "parameters, whose cell shows the best cap there, which need not be theirs.");
  h.raw("<div class=\"narrow tables\">\n");
  ranking_table(h, t, t.by_error, "Lowest mean absolute error", "best-by-error");
  ranking_table(h, t, t.by_called, "Most winners called", "best-by-called");
  const std::string total = std::to_string(t.points.size());
  h.raw("<div class=\"ranks\" id=\"builtin-ranks\">");
  h.element("h3", "The built-in parameters (" + parameters_text(kBuiltInParameters) + ")");
  h.raw("<p>Rank <strong id=\"builtin-rank-by-error\">" + std::to_string(t.builtin_rank_by_error) +
        "</strong> of " + total + " by error (" + xml_escaped(fixed(t.builtin.mean_absolute_error, 3)) +
        " points), rank <strong id=\"builtin-rank-by-called\">" +
        std::to_string(t.builtin_rank_by_called) + "</strong> of " + total +
        " by winners called (" + std::to_string(t.builtin.called) + ").</p>");
  h.raw("</div>\n</div>\n</div>\n");
  rolling_part(h, t);
  h.raw("</section>\n");
}

}  // namespace

std::string backtest_svg(const Backtest& b, const BaselineRun& baselines) {
  constexpr double margin = 20;
  constexpr double gap = 20;
  const Chart accuracy = accuracy_chart(b);
  const Chart margins = margins_chart(b);
  // Below them, each as wide as the chart above it, so that the columns
  // line up.
  const Chart against = baselines_chart(b, baselines);
  const Chart calibration = calibration_chart(calibrations(b, baselines));
  const std::vector<Chart> divisions = division_charts(b);
  const double panel_width = divisions.front().width;
  const double panel_height = divisions.front().height;

  const double first_row = std::max(accuracy.height, margins.height);
  const double second_row = std::max(against.height, calibration.height);
  const double width = std::max({2 * margin + accuracy.width + gap + margins.width,
                                 2 * margin + against.width + gap + calibration.width,
                                 2 * margin + 3 * panel_width + 2 * gap});
  const double top = margin + 44;
  const double baselines_top = top + first_row + gap + 30;
  const double ratings_top = baselines_top + second_row + gap + 30;
  const double height = ratings_top + 2 * panel_height + gap + margin;

  std::string s = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n";
  s += "<svg xmlns=\"http://www.w3.org/2000/svg\" version=\"1.1\" viewBox=\"0 0 " + num(width) +
       " " + num(height) + "\" font-family=\"" + kFontStack + "\" font-size=\"12\">\n";
  s += "<title>" + xml_escaped(season_title(b)) + "</title>\n";
  rect(s, 0, 0, width, height, "#f3f4f6");
  text(s, margin, margin + 20, season_title(b),
       "font-size=\"22\" font-weight=\"700\" fill=\"" + std::string(kInk) + "\"");
  text(s, margin, margin + 40,
       std::to_string(b.season.games) + " games, " + weeks_text(b) + ": " +
           std::to_string(b.season.called) + " winners called, mean absolute error " +
           fixed(b.season.mean_absolute_error, 2) + " points (" + parameters_text(b.parameters) +
           ")",
       "font-size=\"13\" fill=\"" + std::string(kMuted) + "\"");
  s += chart_svg(accuracy, false, margin, top);
  s += chart_svg(margins, false, margin + accuracy.width + gap, top);
  text(s, margin, baselines_top - 10, "Against simple rules, and calibration",
       "font-size=\"16\" font-weight=\"700\" fill=\"" + std::string(kInk) + "\"");
  s += chart_svg(against, false, margin, baselines_top);
  s += chart_svg(calibration, false, margin + against.width + gap, baselines_top);
  text(s, margin, ratings_top - 10, "The ratings by week",
       "font-size=\"16\" font-weight=\"700\" fill=\"" + std::string(kInk) + "\"");
  for (std::size_t i = 0; i < divisions.size(); ++i) {
    const double x = margin + static_cast<double>(i % 3) * (panel_width + gap);
    const double y = ratings_top + static_cast<double>(i / 3) * (panel_height + gap);
    s += chart_svg(divisions[i], false, x, y);
  }
  s += "</svg>\n";
  return s;
}

std::string backtest_html(const Backtest& b, const BaselineRun& baselines,
                          const Tuning* tuning) {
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
  h.raw("\n</header>\n");
  summary(h, b);
  games_charts(h, b);
  weekly_table(h, b);
  baselines_section(h, b, baselines);
  calibration_section(h, b, baselines);
  ratings_section(h, b);
  if (tuning != nullptr) tuning_section(h, *tuning);
  h.element("footer", "Made by football-backtest.");
  h.raw("\n</main>\n</body>\n</html>\n");
  return h.s;
}

}  // namespace football

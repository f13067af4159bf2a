#include "history/ratings_chart.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdio>
#include <numeric>
#include <string_view>
#include <vector>

#include "history/fixed_text.h"
#include "history/labels.h"
#include "model/teams.h"
#include "text/xml_text.h"

namespace football {

namespace {

// Geometry of the drawing, in SVG user units (pixels at 100%).
constexpr float kMargin = 20;
constexpr float kTitleHeight = 62;
// A column of panels per conference, the AFC on the left, and a row per
// division's place in it, East, Central and West down. Two panels across
// keep the names and numbers legible where a window of 800 pixels shrinks
// the drawing; at three across its text came down to 6 pixels high.
constexpr int kPanelColumns = 2;
constexpr int kPanelRows = 3;
constexpr float kPanelWidth = 430;
constexpr float kPanelHeight = 300;
constexpr float kPanelGap = 16;
// Inside a panel: room for the tick labels on the left, the names on the
// right, the panel's title above and the week numbers below.
constexpr float kPlotLeft = 52;
constexpr float kPlotRight = 122;
constexpr float kPlotTop = 30;
constexpr float kPlotBottom = 42;
constexpr float kLabelGap = 13;  // least distance between two names' baselines
constexpr float kFontSize = 11;
constexpr int kMaxDottedWeeks = 40;  // beyond that the dots would only blur the line

// Distinct on white and for most colour-blind readers (after Okabe and Ito).
constexpr const char* kColours[] = {"#0072B2", "#D55E00", "#009E73", "#CC79A7", "#404040"};

std::string num(double v) { return fixed_text(v, 1); }

// The drawing's text as it is built: text as it stands and coordinates as
// num() writes them, appended in turn (svg << "<line x1=\"" << x << ...)
// without a string made for each piece. The chart has thousands of them.
class SvgText {
 public:
  explicit SvgText(std::string& out) : out_(out) {}
  SvgText& operator<<(std::string_view text) {
    out_ += text;
    return *this;
  }
  SvgText& operator<<(double coordinate) {
    append_fixed_text(out_, coordinate, 1);
    return *this;
  }
  // A count would come out as a coordinate ("5.0"): its text is written.
  SvgText& operator<<(int) = delete;

 private:
  std::string& out_;
};

// A rating the chart can place: not NaN, not infinite.
bool drawable(float rating) { return std::isfinite(rating); }

// What the chart shows from left to right: the ratings of every saved week,
// then the final ratings of a finished season, one step after week 16 as
// they are the ratings after its games.
std::vector<const TeamTable*> chart_columns(const RatingsHistory& history) {
  std::vector<const TeamTable*> columns;
  for (const TeamTable& week : history.weeks) columns.push_back(&week);
  if (history.final_ratings) columns.push_back(&*history.final_ratings);
  return columns;
}

// The rating axis: from `low` to `high` in steps of `step`, all round values.
// The axis and every position on it are reckoned in double: ratings span up
// to 2 x 3.4e38 and differ by as little as 1.4e-45, which a float can hold
// but not the range's sixth part, nor its product with a panel's height.
struct Scale {
  double low;
  double high;
  double step;
};

// A step of 1, 2 or 5 times a power of ten that gives about four to eight
// gridlines over the range of the ratings that can be drawn.
Scale rating_scale(const RatingsHistory& history) {
  double low = 0;
  double high = 0;
  bool first = true;
  for (const TeamTable* column : chart_columns(history)) {
    const TeamTable& week = *column;
    for (int k = 1; k <= kTeams; ++k) {
      if (!drawable(week[k])) continue;
      if (first || week[k] < low) low = week[k];
      if (first || week[k] > high) high = week[k];
      first = false;
    }
  }
  if (!(high - low > 0)) {  // one value, or none: a range around it
    // As wide as the value, so that a rating of 1e38 still has one.
    const double spread = std::max(1.0, std::fabs(low));
    low -= spread;
    high += spread;
  }
  const double rough = (high - low) / 6;
  const double power = std::pow(10.0, std::floor(std::log10(rough)));
  double step = power;
  for (double factor : {1.0, 2.0, 5.0, 10.0}) {
    step = factor * power;
    if (step >= rough) break;
  }
  return {std::floor(low / step) * step, std::ceil(high / step) * step, step};
}

// As many decimals as the step needs: none for whole steps, one for 0.5 or
// 0.2, and so on. An axis far from the usual ratings (steps of 1e37, or of
// 1e-40) is written in exponent form with the digits that tell its lines
// apart, so that its labels stay short.
std::string tick_text(double value, double step) {
  if (std::fabs(value) < step / 1000) value = 0;  // no "-0"
  const int step_power = static_cast<int>(std::floor(std::log10(step)));
  const int decimals = std::max(0, -step_power);
  char buffer[64];
  if (decimals <= 4 && std::fabs(value) < 1e7) {
    std::snprintf(buffer, sizeof buffer, "%.*f", decimals, value);
  } else {
    const int value_power =
        value == 0 ? step_power : static_cast<int>(std::floor(std::log10(std::fabs(value))));
    const int digits = std::clamp(value_power - step_power + 1, 1, 17);
    std::snprintf(buffer, sizeof buffer, "%.*g", digits, value);
  }
  return buffer;
}

// Baselines for the names at the line ends: each as near its line's end as
// it can be while no two are closer than kLabelGap, all within [top, bottom].
// Names that would collide form a run, centred on the mean of their lines'
// ends; runs that then meet merge and are centred again.
std::vector<float> label_positions(const std::vector<float>& ends, float top, float bottom) {
  std::vector<std::size_t> order(ends.size());
  std::iota(order.begin(), order.end(), std::size_t{0});
  std::stable_sort(order.begin(), order.end(),
                   [&](std::size_t a, std::size_t b) { return ends[a] < ends[b]; });
  struct Run {
    float sum;  // of the ends
    int count;
    float first;  // baseline of its first name
  };
  std::vector<Run> runs;
  for (std::size_t i : order) {
    runs.push_back({ends[i], 1, ends[i]});
    while (runs.size() > 1) {
      Run& last = runs.back();
      Run& before = runs[runs.size() - 2];
      if (before.first + static_cast<float>(before.count) * kLabelGap <= last.first) break;
      before.sum += last.sum;
      before.count += last.count;
      before.first = before.sum / static_cast<float>(before.count) -
                     static_cast<float>(before.count - 1) * kLabelGap / 2;
      runs.pop_back();
    }
  }
  std::vector<float> y(ends.size());
  std::size_t next = 0;
  for (const Run& run : runs) {
    for (int j = 0; j < run.count; ++j) {
      y[order[next++]] = run.first + static_cast<float>(j) * kLabelGap;
    }
  }
  // Within the bounds: down from the top, then back up from the bottom.
  float previous = top - kLabelGap;
  for (std::size_t i : order) {
    y[i] = std::max(y[i], previous + kLabelGap);
    previous = y[i];
  }
  float below = bottom + kLabelGap;
  for (auto it = order.rbegin(); it != order.rend(); ++it) {
    y[*it] = std::min(y[*it], below - kLabelGap);
    below = y[*it];
  }
  return y;
}

struct Panel {
  float x;  // top left corner of the panel
  float y;
  float plot_width() const { return kPanelWidth - kPlotLeft - kPlotRight; }
  float plot_height() const { return kPanelHeight - kPlotTop - kPlotBottom; }
  float left() const { return x + kPlotLeft; }
  float right() const { return left() + plot_width(); }
  float top() const { return y + kPlotTop; }
  float bottom() const { return top() + plot_height(); }
};

// Where column c (from 1) of `columns` is across the plot.
double column_x(const Panel& p, int column, int columns) {
  if (columns <= 1) return p.left() + p.plot_width() / 2;
  return p.left() +
         p.plot_width() * static_cast<float>(column - 1) / static_cast<float>(columns - 1);
}

double rating_y(const Panel& p, const Scale& scale, double rating) {
  return p.bottom() - p.plot_height() * (rating - scale.low) / (scale.high - scale.low);
}

// `weeks` numbered columns, and a last one "Final" when `with_final`; the
// axis is named "rating" in the panels of the leftmost column only.
void draw_axes(SvgText& svg, const Panel& p, const Scale& scale, int weeks, bool with_final,
               bool first_column) {
  const int columns = weeks + (with_final ? 1 : 0);
  svg << "<g class=\"axes\">\n";
  // Horizontal gridlines with their values; index-counted so that rounding
  // does not lose the top line.
  const int lines = static_cast<int>(std::lround((scale.high - scale.low) / scale.step));
  for (int i = 0; i <= lines; ++i) {
    const double value = scale.low + scale.step * i;
    const double y = rating_y(p, scale, value);
    svg << "<line x1=\"" << p.left() << "\" y1=\"" << y << "\" x2=\"" << p.right() << "\" y2=\""
        << y << "\" stroke=\"" << (value == 0 ? "#999999" : "#dddddd")
        << "\" stroke-width=\"1\"/>\n";
    svg << "<text x=\"" << p.left() - 6 << "\" y=\"" << y + 4
        << "\" text-anchor=\"end\" fill=\"#555555\">" << tick_text(value, scale.step)
        << "</text>\n";
  }
  // Week numbers, every week while they fit, else every few weeks: at most
  // 16, and never closer than the widest of them needs (about 6 units a
  // digit at size 10, and a gap).
  const float label_width = 6 * static_cast<float>(std::to_string(weeks).size()) + 4;
  const int every =
      std::max({1, (weeks + 15) / 16,
                static_cast<int>(
                    std::ceil(label_width * static_cast<float>(columns - 1) / p.plot_width()))});
  const auto tick = [&](double x, std::string_view anchor, double text_x, std::string_view text) {
    svg << "<line x1=\"" << x << "\" y1=\"" << p.bottom() << "\" x2=\"" << x << "\" y2=\""
        << p.bottom() + 4 << "\" stroke=\"#555555\"/>\n";
    svg << "<text x=\"" << text_x << "\" y=\"" << p.bottom() + 16 << "\" text-anchor=\"" << anchor
        << "\" font-size=\"10\" fill=\"#555555\">" << text << "</text>\n";
  };
  for (int w = 1; w <= weeks; w += every) {
    const double x = column_x(p, w, columns);
    tick(x, "middle", x, std::to_string(w));
  }
  // "Final" is wider than the step from week 16 to it: it starts just left
  // of its tick and runs on under the names, clear of the "16" before it.
  if (with_final) {
    const double x = column_x(p, columns, columns);
    tick(x, "start", x - 3, "Final");
  }
  svg << "<rect x=\"" << p.left() << "\" y=\"" << p.top() << "\" width=\"" << p.plot_width()
      << "\" height=\"" << p.plot_height() << "\" fill=\"none\" stroke=\"#888888\"/>\n";
  svg << "<text x=\"" << p.left() + p.plot_width() / 2 << "\" y=\"" << p.bottom() + 34
      << "\" text-anchor=\"middle\" fill=\"#555555\">week</text>\n";
  if (first_column) {
    const float cx = p.x + 12;
    const float cy = p.top() + p.plot_height() / 2;
    svg << "<text x=\"" << cx << "\" y=\"" << cy << "\" transform=\"rotate(-90 " << cx << " " << cy
        << ")\" text-anchor=\"middle\" fill=\"#555555\">rating</text>\n";
  }
  svg << "</g>\n";
}

void draw_panel(SvgText& svg, const RatingsHistory& history, const Scale& scale, const Panel& p,
                const Division& division, bool first_column) {
  const int weeks = static_cast<int>(history.weeks.size());
  const std::vector<const TeamTable*> columns = chart_columns(history);
  const int count = static_cast<int>(columns.size());
  svg << "<g class=\"panel\">\n";
  svg << "<text class=\"panel-title\" x=\"" << p.left() << "\" y=\"" << p.y + 18
      << "\" font-size=\"13\" font-weight=\"bold\" fill=\"#222222\">" << xml_escaped(division.name)
      << "</text>\n";
  draw_axes(svg, p, scale, weeks, history.final_ratings.has_value(), first_column);
  if (count == 0) {
    svg << "<text x=\"" << p.left() + p.plot_width() / 2 << "\" y=\""
        << p.top() + p.plot_height() / 2 - 12
        << "\" text-anchor=\"middle\" fill=\"#555555\">no saved week</text>\n</g>\n";
    return;
  }
  // Each name goes beside the last point drawn of its team's line; a team
  // with none has its name at mid-height and no leader.
  std::vector<int> last_drawn(static_cast<std::size_t>(division.last - division.first + 1), 0);
  std::vector<float> ends;
  for (int k = division.first; k <= division.last; ++k) {
    int& last = last_drawn[static_cast<std::size_t>(k - division.first)];
    for (int c = count; c >= 1 && last == 0; --c) {
      if (drawable((*columns[c - 1])[k])) last = c;
    }
    ends.push_back(last > 0 ? static_cast<float>(rating_y(p, scale, (*columns[last - 1])[k]))
                            : p.top() + p.plot_height() / 2);
  }
  const std::vector<float> labels = label_positions(ends, p.top() + 4, p.bottom() + 4);
  for (int k = division.first; k <= division.last; ++k) {
    const std::size_t i = static_cast<std::size_t>(k - division.first);
    const std::string_view colour = kColours[i];
    const std::string name = xml_escaped(team_label(k));
    svg << "<g class=\"team\" id=\"team-" << std::to_string(k) << "\">\n<title>" << name
        << "</title>\n";
    // A rating that cannot be drawn is left out; the line joins the weeks
    // on either side of it.
    svg << "<polyline class=\"rating-line\" points=\"";
    bool first_point = true;
    for (int c = 1; c <= count; ++c) {
      const float rating = (*columns[c - 1])[k];
      if (!drawable(rating)) continue;
      if (!first_point) svg << " ";
      first_point = false;
      svg << column_x(p, c, count) << "," << rating_y(p, scale, rating);
    }
    svg << "\" fill=\"none\" stroke=\"" << colour
        << "\" stroke-width=\"2\" stroke-linejoin=\"round\"/>\n";
    if (count <= kMaxDottedWeeks) {
      for (int c = 1; c <= count; ++c) {
        const float rating = (*columns[c - 1])[k];
        if (!drawable(rating)) continue;
        svg << "<circle cx=\"" << column_x(p, c, count) << "\" cy=\"" << rating_y(p, scale, rating)
            << "\" r=\"2.5\" fill=\"" << colour << "\"/>\n";
      }
    }
    // The name beside the line's end, with a short leader when the names had
    // to be moved apart.
    const float label_x = p.right() + 12;
    if (last_drawn[i] > 0) {
      const double end_x = column_x(p, last_drawn[i], count);
      svg << "<line x1=\"" << end_x + 3 << "\" y1=\"" << ends[i] << "\" x2=\"" << label_x - 3
          << "\" y2=\"" << labels[i] - 4 << "\" stroke=\"" << colour << "\" stroke-width=\"1\"/>\n";
    }
    svg << "<text x=\"" << label_x << "\" y=\"" << labels[i] << "\" fill=\"" << colour
        << "\" font-weight=\"bold\">" << name << "</text>\n</g>\n";
  }
  svg << "</g>\n";
}

// The subtitle names the ratings file by the path it was read from, which
// can be of any length, and a text past the drawing's right edge is cut off
// where the chart is shown on its own. A subtitle that might not fit, at a
// width per letter above that of the fonts asked for, gets the drawing's
// width as its length, so that the browser closes its letters up instead;
// a shorter one is left to its font.
std::string fitted_length(std::string_view text, float room) {
  constexpr float kLetterWidth = 0.66f * 13;  // the subtitle's font size
  std::size_t letters = 0;
  for (const char c : text) letters += (static_cast<unsigned char>(c) & 0xC0) != 0x80 ? 1 : 0;
  if (static_cast<float>(letters) * kLetterWidth <= room) return "";
  return " textLength=\"" + num(room) + "\" lengthAdjust=\"spacingAndGlyphs\"";
}

}  // namespace

std::size_t undrawable_ratings(const RatingsHistory& history) {
  std::size_t count = 0;
  for (const TeamTable* week : chart_columns(history)) {
    for (int k = 1; k <= kTeams; ++k) count += drawable((*week)[k]) ? 0 : 1;
  }
  return count;
}

std::string undrawable_text(std::size_t count) {
  return std::to_string(count) + (count == 1 ? " rating is" : " ratings are") +
         " not a finite number and not drawn";
}

std::string ratings_chart(const RatingsHistory& history, std::string_view title,
                          std::string_view subtitle) {
  static_assert(kPanelColumns * kPanelRows == divisions.size());
  const float width = 2 * kMargin + kPanelColumns * kPanelWidth + (kPanelColumns - 1) * kPanelGap;
  const float height =
      kMargin + kTitleHeight + kPanelRows * kPanelHeight + (kPanelRows - 1) * kPanelGap + kMargin;
  const Scale scale = rating_scale(history);
  std::string full_subtitle(subtitle);
  if (const std::size_t left_out = undrawable_ratings(history); left_out > 0) {
    full_subtitle += "; " + undrawable_text(left_out);
  }

  // A finished season's chart is about 64 KiB: room for it at once, so that
  // it is not copied as it grows and no more pages are touched than it fills.
  std::string svg;
  svg.reserve(96 * 1024);
  svg += "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n";
  // No width or height of its own: the drawing takes the width of what it
  // is shown in (a browser window, a page it is put into), its height
  // following from the viewBox, so that a window narrower than the drawing
  // shrinks it instead of cutting its right-hand panels off. Where a page
  // gives it a box of other proportions it is drawn whole, at the top.
  svg += "<svg xmlns=\"http://www.w3.org/2000/svg\" version=\"1.1\" viewBox=\"0 0 " + num(width) +
         " " + num(height) +
         "\" preserveAspectRatio=\"xMidYMin meet\" style=\"width:100%;height:auto\""
         " font-family=\"DejaVu Sans, Verdana, Arial, sans-serif\" font-size=\"" +
         num(kFontSize) + "\">\n";
  svg += "<title>" + xml_escaped(title) + "</title>\n";
  svg += "<rect width=\"100%\" height=\"100%\" fill=\"#ffffff\"/>\n";
  svg += "<text x=\"" + num(kMargin) + "\" y=\"" + num(kMargin + 20) +
         "\" font-size=\"20\" font-weight=\"bold\" fill=\"#222222\">" + xml_escaped(title) +
         "</text>\n";
  svg += "<text x=\"" + num(kMargin) + "\" y=\"" + num(kMargin + 42) +
         "\" font-size=\"13\" fill=\"#555555\"" +
         fitted_length(full_subtitle, width - 2 * kMargin) + ">" + xml_escaped(full_subtitle) +
         "</text>\n";
  SvgText text(svg);
  for (std::size_t b = 0; b < divisions.size(); ++b) {
    const int column = static_cast<int>(b) / kPanelRows;
    const int row = static_cast<int>(b) % kPanelRows;
    const Panel panel{
        kMargin + static_cast<float>(column) * (kPanelWidth + kPanelGap),
        kMargin + kTitleHeight + static_cast<float>(row) * (kPanelHeight + kPanelGap)};
    draw_panel(text, history, scale, panel, divisions[b], column == 0);
  }
  svg += "</svg>\n";
  return svg;
}

}  // namespace football

#pragma once
// The charts of the backtest's page: their box, their colours, and the
// grids, labels and legends they share.

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "charts/scale.h"
#include "charts/team_lines.h"

namespace football::page {

inline constexpr const char* kFontStack =
    "system-ui, -apple-system, 'Segoe UI', Roboto, 'Helvetica Neue', Arial, sans-serif";

// Colours of the page and its charts: dark grey ink on white cards, one blue
// for what went right and one orange for what went wrong.
inline constexpr const char* kInk = "#1f2933";
inline constexpr const char* kMuted = "#52606d";
inline constexpr const char* kGridLine = "#e4e7eb";
inline constexpr const char* kZeroLine = "#9aa5b1";
inline constexpr const char* kFrame = "#bcc5cf";
inline constexpr const char* kRight = "#2f6fb0";
inline constexpr const char* kWrong = "#d9622b";
inline constexpr const char* kGamesBar = "#d9e2ec";

// The model and the baselines, wherever they are drawn together: the
// palette of a division's teams, the model in its blue, each baseline in a
// colour of its own (indexed by Baseline).
inline constexpr const char* kModelColour = kTeamColours[0];
inline constexpr const char* kBaselineColours[] = {kTeamColours[1], kTeamColours[2],
                                                   kTeamColours[3]};

// The least distance between the baselines of two names at lines' ends.
inline constexpr double kLabelGap = 13;

// A drawing in a box of its own, 0..width by 0..height.
struct Chart {
  std::string title;
  float width = 0;
  float height = 0;
  std::string body;
};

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

// A scale of counts from 0 to `most`, at least 1.
Scale count_scale(int most);

// Horizontal gridlines at the scale's values, labelled on the left.
void horizontal_grid(std::string& s, const Plot& p, const Scale& scale);
// Vertical gridlines at the scale's values, labelled below.
void vertical_grid(std::string& s, const Plot& p, const Scale& scale);
// A square plot whose two axes share `scale`: its grid, its frame, and the
// dashed diagonal where the one equals the other.
void diagonal_frame(std::string& s, const Plot& p, const Scale& scale);
// A plot of `x` across and `y` up: its grid, its frame, and the dashed line
// where the one equals the other, over the values both axes hold; none
// where they share no more than a point.
void diagonal_frame(std::string& s, const Plot& p, const Scale& x, const Scale& y);

// Where point i of n of a line across the plot lies: the first at the left
// edge, the last at the right, one alone in the middle.
double point_x(const Plot& p, std::size_t i, std::size_t n);
// Labels under the points of a line, one a point: as often as they fit,
// and always the last.
void point_labels(std::string& s, const Plot& p, const std::vector<std::string>& labels);

// A short line of a legend: a swatch drawn by `swatch` at (x, y), then its
// words. Returns where the next item starts.
double legend_item(std::string& s, double x, double y, const std::string& swatch,
                   std::string_view words);
std::string square_swatch(double x, double y, std::string_view fill);
std::string dot_swatch(double x, double y, std::string_view fill);
std::string line_swatch(double x, double y, std::string_view stroke, bool dashed);

// The start of a stand-alone SVG document of the charts, `width` by
// `height` on the page's grey: its title, and under it a line of
// `subtitle`, at `margin` from the top left. The caller closes it with
// "</svg>".
std::string svg_document_head(double width, double height, double margin, std::string_view title,
                              std::string_view subtitle);

// A chart as an SVG element of its own. `inline_in_html` leaves out the
// namespace, which an HTML parser supplies, and makes the chart as wide as
// its container; otherwise it is placed at (x, y) of an enclosing drawing.
std::string chart_svg(const Chart& c, bool inline_in_html, double x = 0, double y = 0);

}  // namespace football::page

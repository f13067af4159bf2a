/*
 * Builds the SVG text of the page's charts and the parts they share. The grids, frames, labels and
 * legend items append to a string the caller owns, while the swatches and the two wrappers return
 * strings of their own. A Plot and a Scale together turn a value into a position. SVG paints in
 * the order of the text, so a caller adds grids before data, and chart_svg wraps the body once it
 * is finished.
 */
#include "backtest/page_chart.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "charts/svg.h"
#include "text/xml_text.h"

namespace football::page {

// At least 1, because Plot::y_of divides by the scale's span: a `most` of 0 asks for 0 to 1, not
// for an empty range.
Scale count_scale(int most) { return whole_scale(0, std::max(most, 1)); }

void horizontal_grid(std::string& s, const Plot& p, const Scale& scale) {
  for (int i = 0; i <= scale.lines(); ++i) {
    const double v = scale.tick(i);
    const double y = p.y_of(scale, v);
    // Ticks are floating-point values, so zero is matched within a thousandth of a step: with
    // steps of 20, a tick within 0.02 of 0 gets the darker line.
    svg_line(s, p.left, y, p.right(), y, std::fabs(v) < scale.step / 1000 ? kZeroLine : kGridLine);
    svg_text(s, p.left - 6, y + 4, tick_text(v, scale.step),
             "text-anchor=\"end\" fill=\"" + std::string(kMuted) + "\"");
  }
}

void vertical_grid(std::string& s, const Plot& p, const Scale& scale) {
  for (int i = 0; i <= scale.lines(); ++i) {
    const double v = scale.tick(i);
    const double x = p.x_of(scale, v);
    svg_line(s, x, p.top, x, p.bottom(), std::fabs(v) < scale.step / 1000 ? kZeroLine : kGridLine);
    svg_text(s, x, p.bottom() + 17, tick_text(v, scale.step),
             "text-anchor=\"middle\" fill=\"" + std::string(kMuted) + "\"");
  }
}

void diagonal_frame(std::string& s, const Plot& p, const Scale& scale) {
  horizontal_grid(s, p, scale);
  vertical_grid(s, p, scale);
  svg_rect(s, p.left, p.top, p.width, p.height, "none", "stroke=\"" + std::string(kFrame) + "\"");
  // Running from corner to corner is right only because both axes share one scale. It comes last,
  // to lie over the grid and the frame.
  svg_line(s, p.left, p.bottom(), p.right(), p.top, kInk,
           "stroke-width=\"1.5\" stroke-dasharray=\"5 4\"");
}

void diagonal_frame(std::string& s, const Plot& p, const Scale& x, const Scale& y) {
  horizontal_grid(s, p, y);
  vertical_grid(s, p, x);
  svg_rect(s, p.left, p.top, p.width, p.height, "none", "stroke=\"" + std::string(kFrame) + "\"");
  // The values both axes hold: with x over 0 to 10 and y over -20 to 20, the line runs from (0, 0)
  // to (10, 10).
  const double from = std::max(x.low, y.low);
  const double to = std::min(x.high, y.high);
  // Written as a negation so that a NaN limit also ends here.
  if (!(to > from)) return;
  svg_line(s, p.x_of(x, from), p.y_of(y, from), p.x_of(x, to), p.y_of(y, to), kInk,
           "stroke-width=\"1.5\" stroke-dasharray=\"5 4\"");
}

double point_x(const Plot& p, std::size_t i, std::size_t n) {
  // One point alone would divide by n - 1 = 0, hence the middle. Three points on a width of 100
  // lie at 0, 50 and 100.
  return n <= 1 ? p.left + p.width / 2
                : p.left + p.width * static_cast<double>(i) / static_cast<double>(n - 1);
}

void point_labels(std::string& s, const Plot& p, const std::vector<std::string>& labels) {
  const std::size_t n = labels.size();
  const double room = n > 1 ? p.width / static_cast<double>(n - 1) : p.width;
  // Each label needs about 20 units. Thirty points on a width of 456 are 15.7 apart, so every
  // second one is labelled.
  const std::size_t every = static_cast<std::size_t>(std::max(1.0, std::ceil(20.0 / room)));
  for (std::size_t i = 0; i < n; ++i) {
    const bool last = i + 1 == n;
    // A label too near the last gives way to it: with 30 points and every second labelled, index
    // 28 is dropped, being 1 from the end where 1.5 is needed.
    if (!last && (i % every != 0 || static_cast<double>(n - 1 - i) < every * 0.75)) continue;
    const double x = point_x(p, i, n);
    svg_line(s, x, p.bottom(), x, p.bottom() + 4, kZeroLine);
    svg_text(s, x, p.bottom() + 16, labels[i],
             "text-anchor=\"middle\" font-size=\"10\" fill=\"" + std::string(kMuted) + "\"");
  }
}

// The width is reckoned from the count of bytes, not measured: "games" moves x on by 18 + 31 + 18
// = 67. Characters beyond ASCII count more than once and widen the gap.
double legend_item(std::string& s, double x, double y, const std::string& swatch,
                   std::string_view words) {
  s += swatch;
  svg_text(s, x + 18, y + 4, words, "fill=\"" + std::string(kInk) + "\"");
  // About 6.2 units a character at size 12, and a gap before the next item.
  return x + 18 + 6.2 * static_cast<double>(words.size()) + 18;
}

std::string square_swatch(double x, double y, std::string_view fill) {
  std::string s;
  svg_rect(s, x, y - 5, 12, 10, fill, "rx=\"2\"");
  return s;
}

std::string dot_swatch(double x, double y, std::string_view fill) {
  return "<circle cx=\"" + svg_number(x + 6) + "\" cy=\"" + svg_number(y) + "\" r=\"4\" fill=\"" +
         std::string(fill) + "\" fill-opacity=\"0.75\"/>\n";
}

std::string line_swatch(double x, double y, std::string_view stroke, bool dashed) {
  std::string s;
  svg_line(s, x - 2, y, x + 14, y, stroke,
           dashed ? "stroke-width=\"1.5\" stroke-dasharray=\"4 3\"" : "stroke-width=\"2\"");
  return s;
}

std::string svg_document_head(double width, double height, double margin, std::string_view title,
                              std::string_view subtitle) {
  std::string s = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n";
  s += "<svg xmlns=\"http://www.w3.org/2000/svg\" version=\"1.1\" viewBox=\"0 0 " +
       svg_number(width) + " " + svg_number(height) + "\" font-family=\"" + kFontStack +
       "\" font-size=\"12\">\n";
  s += "<title>" + xml_escaped(title) + "</title>\n";
  svg_rect(s, 0, 0, width, height, "#f3f4f6");
  svg_text(s, margin, margin + 20, title,
           "font-size=\"22\" font-weight=\"700\" fill=\"" + std::string(kInk) + "\"");
  svg_text(s, margin, margin + 40, subtitle,
           "font-size=\"13\" fill=\"" + std::string(kMuted) + "\"");
  return s;
}

std::string chart_svg(const Chart& c, bool inline_in_html, double x, double y) {
  const std::string box =
      "viewBox=\"0 0 " + svg_number(c.width) + " " + svg_number(c.height) + "\"";
  std::string s = "<svg ";
  if (inline_in_html) {
    s += box + " role=\"img\" aria-label=\"" + xml_escaped(c.title) +
         "\" style=\"width:100%;height:auto;display:block\"";
  } else {
    s += "x=\"" + svg_number(x) + "\" y=\"" + svg_number(y) + "\" width=\"" + svg_number(c.width) +
         "\" height=\"" + svg_number(c.height) + "\" " + box;
  }
  s += " font-family=\"" + std::string(kFontStack) + "\" font-size=\"12\">\n";
  s += "<title>" + xml_escaped(c.title) + "</title>\n";
  svg_rect(s, 0, 0, c.width, c.height, "#ffffff");
  // The body goes in as it stands, so whatever built it must already have escaped its text.
  s += c.body;
  s += "</svg>\n";
  return s;
}

}  // namespace football::page

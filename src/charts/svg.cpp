#include "charts/svg.h"

#include <algorithm>
#include <cmath>

#include "text/fixed_text.h"
#include "text/xml_text.h"

namespace football {

namespace {

void append_attributes(std::string& s, std::string_view attributes) {
  if (attributes.empty()) return;
  s += ' ';
  s += attributes;
}

}  // namespace

std::string svg_number(double v) { return fixed_text(std::isfinite(v) ? v : 0.0, 1); }

void svg_text(std::string& s, double x, double y, std::string_view content,
              std::string_view attributes) {
  s += "<text x=\"" + svg_number(x) + "\" y=\"" + svg_number(y) + "\"";
  append_attributes(s, attributes);
  s += ">" + xml_escaped(content) + "</text>\n";
}

void svg_upward_text(std::string& s, double x, double y, std::string_view content,
                     std::string_view attributes) {
  s += "<text x=\"" + svg_number(x) + "\" y=\"" + svg_number(y) + "\" transform=\"rotate(-90 " +
       svg_number(x) + " " + svg_number(y) + ")\" text-anchor=\"middle\"";
  append_attributes(s, attributes);
  s += ">" + xml_escaped(content) + "</text>\n";
}

void svg_line(std::string& s, double x1, double y1, double x2, double y2, std::string_view stroke,
              std::string_view attributes) {
  s += "<line x1=\"" + svg_number(x1) + "\" y1=\"" + svg_number(y1) + "\" x2=\"" + svg_number(x2) +
       "\" y2=\"" + svg_number(y2) + "\" stroke=\"" + std::string(stroke) + "\"";
  append_attributes(s, attributes);
  s += "/>\n";
}

void svg_rect(std::string& s, double x, double y, double w, double h, std::string_view fill,
              std::string_view attributes) {
  s += "<rect x=\"" + svg_number(x) + "\" y=\"" + svg_number(y) + "\" width=\"" +
       svg_number(std::max(0.0, w)) + "\" height=\"" + svg_number(std::max(0.0, h)) + "\" fill=\"" +
       std::string(fill) + "\"";
  append_attributes(s, attributes);
  s += "/>\n";
}

}  // namespace football

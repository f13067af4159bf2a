/*
 * Appends one element per call to the caller's string, so the order of the calls is the order of
 * painting, later elements over earlier ones. Coordinates and lengths go through svg_number and
 * text content through xml_escaped. Colours and attributes are copied as they are, so the caller
 * must pass them already fit for markup.
 */
#include "charts/svg.h"

#include <algorithm>
#include <cmath>

#include "text/fixed_text.h"
#include "text/xml_text.h"

namespace football {

namespace {

// Brings its own leading space, so callers pass attributes without one and an empty list leaves no
// trace.
void append_attributes(std::string& s, std::string_view attributes) {
  if (attributes.empty()) return;
  s += ' ';
  s += attributes;
}

}  // namespace

std::string svg_number(double v) { return fixed_text(std::isfinite(v) ? v : 0.0, 1); }

void svg_text(std::string& s, double x, double y, std::string_view content,
              std::string_view attributes) {
  s += "<text x=\"";
  s += svg_number(x);
  s += "\" y=\"";
  s += svg_number(y);
  s += '"';
  append_attributes(s, attributes);
  s += '>';
  s += xml_escaped(content);
  s += "</text>\n";
}

void svg_upward_text(std::string& s, double x, double y, std::string_view content,
                     std::string_view attributes) {
  // The position is also the centre of the rotation, so the text turns in place. text-anchor is
  // written here, and `attributes` must not give it again, since XML allows an attribute once per
  // element; the same goes for stroke in svg_line and fill in svg_rect.
  const std::string at_x = svg_number(x);
  const std::string at_y = svg_number(y);
  s += "<text x=\"";
  s += at_x;
  s += "\" y=\"";
  s += at_y;
  s += "\" transform=\"rotate(-90 ";
  s += at_x;
  s += ' ';
  s += at_y;
  s += ")\" text-anchor=\"middle\"";
  append_attributes(s, attributes);
  s += '>';
  s += xml_escaped(content);
  s += "</text>\n";
}

void svg_line(std::string& s, double x1, double y1, double x2, double y2, std::string_view stroke,
              std::string_view attributes) {
  s += "<line x1=\"";
  s += svg_number(x1);
  s += "\" y1=\"";
  s += svg_number(y1);
  s += "\" x2=\"";
  s += svg_number(x2);
  s += "\" y2=\"";
  s += svg_number(y2);
  s += "\" stroke=\"";
  s += stroke;
  s += '"';
  append_attributes(s, attributes);
  s += "/>\n";
}

void svg_rect(std::string& s, double x, double y, double w, double h, std::string_view fill,
              std::string_view attributes) {
  s += "<rect x=\"";
  s += svg_number(x);
  s += "\" y=\"";
  s += svg_number(y);
  s += "\" width=\"";
  // With 0.0 as the first argument, std::max gives 0 for a NaN as well, as the comparison with it
  // is false.
  s += svg_number(std::max(0.0, w));
  s += "\" height=\"";
  s += svg_number(std::max(0.0, h));
  s += "\" fill=\"";
  s += fill;
  s += '"';
  append_attributes(s, attributes);
  s += "/>\n";
}

}  // namespace football

#pragma once
// The elements of an SVG drawing, appended to its text.

#include <string>
#include <string_view>

namespace football {

// A coordinate or a length, in SVG user units: one decimal, and 0 for a
// number that is not finite, so that no drawing holds "nan".
std::string svg_number(double v);

// Each element with its position, its content escaped, then `attributes`
// as they stand (fill="...", text-anchor="...").
void svg_text(std::string& s, double x, double y, std::string_view content,
              std::string_view attributes = "");
// Text turned to read upwards, centred on (x, y).
void svg_upward_text(std::string& s, double x, double y, std::string_view content,
                     std::string_view attributes = "");
void svg_line(std::string& s, double x1, double y1, double x2, double y2, std::string_view stroke,
              std::string_view attributes = "");
// A negative width or height is drawn as 0.
void svg_rect(std::string& s, double x, double y, double w, double h, std::string_view fill,
              std::string_view attributes = "");

}  // namespace football

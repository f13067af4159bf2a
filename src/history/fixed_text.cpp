#include "history/fixed_text.h"

#include <charconv>
#include <limits>

namespace football {

void append_fixed_text(std::string& out, double value, int decimals) {
  // The longest text: a sign, the 309 digits of the largest double, the
  // point and the decimals.
  char text[std::numeric_limits<double>::max_exponent10 + 8];
  const std::to_chars_result written =
      std::to_chars(text, text + sizeof text, value, std::chars_format::fixed, decimals);
  out.append(text, written.ptr);
}

std::string fixed_text(double value, int decimals) {
  std::string text;
  append_fixed_text(text, value, decimals);
  return text;
}

}  // namespace football

#include "text/fixed_text.h"

#include <charconv>
#include <limits>

namespace football {

std::string fixed_text(double value, int decimals) {
  // The longest text: a sign, the 309 digits of the largest double, the
  // point and the decimals.
  char text[1 + std::numeric_limits<double>::max_exponent10 + 1 + 1 + 17];
  const std::to_chars_result written =
      std::to_chars(text, text + sizeof text, value, std::chars_format::fixed, decimals);
  return std::string(text, written.ptr);
}

}  // namespace football

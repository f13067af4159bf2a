#pragma once
// The free-form text of a number: a sign position, then up to seven
// significant digits in fixed or exponent notation (" 1985", "-.004",
// " 1.234568E+07").

#include <cmath>
#include <cstdint>
#include <string>

#include "console/decimal_digits.h"

namespace football {

std::string number_text(float value);

// The same text appended to `out`: a statistics file is hundreds of them.
void append_number_text(std::string& out, float value);

// The longest text of any value: a sign, a digit, the point, six more
// digits and an exponent of two digits ("-1.234568E+07").
inline constexpr int kLongestNumberText = 13;

// The longest text of a whole number put_whole_number_text writes.
inline constexpr int kLongestWholeText = 8;

// The text of a whole value of at most seven digits written at `at`, which
// has room for kLongestWholeText characters; where it ends, or nullptr for
// any other value (append_number_text has its text). Inline: a statistics
// file is 504 of them.
inline char* put_whole_number_text(char* at, float value) {
  // Whole numbers of up to seven digits are shown as they are: seven
  // significant digits hold them whole, and a float holds them exactly.
  constexpr float kWholeLimit = 10000000.0f;
  const float magnitude = std::fabs(value);
  if (!is_whole_below(magnitude, kWholeLimit)) return nullptr;
  *at++ = value < 0 ? '-' : ' ';
  return put_digits(at, static_cast<std::uint32_t>(magnitude));
}

}  // namespace football

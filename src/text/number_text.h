#pragma once
// The free-form text of a number: a sign position, then up to seven
// significant digits in fixed or exponent notation (" 1985", "-.004",
// " 1.234568E+07").

#include <string>

namespace football {

std::string number_text(float value);

// The longest text of any value: a sign, a digit, the point, six more
// digits and an exponent of two digits ("-1.234568E+07").
inline constexpr int kLongestNumberText = 13;

}  // namespace football

#pragma once
// The decimal digits of a single-precision value, as the number texts and
// the masks round them. The digits come from a nearest 9-significant-digit
// intermediate (a float needs 9 to be told apart from its neighbours) and
// are then rounded once more to what is shown, half away from zero.

#include <string>

namespace football {

// |value| = 0.digits x 10^point. No leading zeros in `digits`; an empty
// `digits` means zero (then `point` is 0).
struct DecimalDigits {
  std::string digits;
  int point = 0;
};

// The 9 significant digits of |value|, rounded to nearest (half to even,
// as printf's "%.8e"); zero, an infinity and NaN give empty digits.
DecimalDigits decimal_digits(float value);

// Keeps the first `keep` digits, raising the last kept one when the first
// dropped digit is 5 or more (a carry may add a new leading digit and move
// `point`). keep <= 0 keeps nothing; the result may then be zero, or a
// single unit one place above the first digit when keep == 0.
DecimalDigits round_digits(DecimalDigits number, int keep);

// Removes trailing zeros of the digits (the value stays the same).
void strip_trailing_zeros(DecimalDigits& number);

// An exponent as the number texts and the masks write it: "E", its sign and
// two digits ("E+07", "E-38").
std::string exponent_text(int exponent);

}  // namespace football

/*
 * Breaks a float into nine significant decimal digits and a point position, for other steps to
 * round, trim and give an exponent. The digits read as a fraction times ten to the power `point`:
 * 1.5 gives "150000000" with point 1. The sign is dropped, and zero, infinities and NaN give a
 * default DecimalDigits.
 */
#include "text/decimal_digits.h"

#include <charconv>
#include <cmath>

namespace football {

DecimalDigits decimal_digits(float value) {
  DecimalDigits number;
  const double magnitude = std::fabs(static_cast<double>(value));
  if (magnitude == 0 || !std::isfinite(magnitude)) return number;
  // "d.dddddddde+XX": the double holds the float exactly, so this is the
  // float's own expansion rounded once, to nearest, as printf's "%.8e"
  // rounds it.
  char text[32];
  const std::to_chars_result written =
      std::to_chars(text, text + sizeof text, magnitude, std::chars_format::scientific, 8);
  const char* const exponent = text + 11;  // past "d.dddddddde"
  int power = 0;
  // from_chars takes a minus sign but not a plus, so the plus is stepped over.
  std::from_chars(*exponent == '+' ? exponent + 1 : exponent, written.ptr, power);
  number.digits.push_back(text[0]);
  number.digits.append(text + 2, 8);
  number.point = power + 1;
  return number;
}

DecimalDigits round_digits(DecimalDigits number, int keep) {
  const int count = static_cast<int>(number.digits.size());
  if (keep >= count) return number;
  if (keep < 0) return {};
  const bool raise = number.digits[keep] >= '5';
  number.digits.resize(keep);
  if (!raise) {
    if (number.digits.empty()) number.point = 0;
    return number;
  }
  // The carry runs left through nines: "996" with point 1, kept to 2, becomes "00", then "100"
  // with point 2, one digit longer than `keep`.
  int at = keep - 1;
  while (at >= 0 && number.digits[at] == '9') {
    number.digits[at] = '0';
    --at;
  }
  if (at >= 0) {
    ++number.digits[at];
  } else {
    number.digits.insert(number.digits.begin(), '1');
    ++number.point;
  }
  return number;
}

void strip_trailing_zeros(DecimalDigits& number) {
  while (!number.digits.empty() && number.digits.back() == '0') number.digits.pop_back();
  if (number.digits.empty()) number.point = 0;
}

std::string exponent_text(int exponent) {
  std::string text = exponent < 0 ? "E-" : "E+";
  const int shown = exponent < 0 ? -exponent : exponent;
  // Pads to two digits: 5 gives "E+05".
  if (shown < 10) text += '0';
  char digits[12];
  text.append(digits, std::to_chars(digits, digits + sizeof digits, shown).ptr);
  return text;
}

}  // namespace football

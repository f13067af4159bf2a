/*
 * Rounds a float to at most seven significant digits and lays them out either around the point or
 * as mantissa and exponent.
 */
#include "text/number_text.h"

#include <string>

#include "text/decimal_digits.h"

namespace football {

std::string number_text(float value) {
  std::string text(1, value < 0 ? '-' : ' ');
  DecimalDigits number = round_digits(decimal_digits(value), 7);
  strip_trailing_zeros(number);
  if (number.digits.empty()) return text + "0";

  // Fixed notation while the digits lie within seven places of the point.
  const std::string& digits = number.digits;
  const int n = static_cast<int>(digits.size());
  const int e = number.point - n;  // |value| = digits x 10^e
  // 0.004 has digits "4" and e = -3, which gives " .004"; 12345678 rounds to 1234568 with e = 1,
  // so n + e is 8 and it becomes " 1.234568E+07".
  if (e >= -7 && n + e <= 7) {
    if (e >= 0) {
      text += digits;
      text.append(e, '0');
    } else if (n + e > 0) {
      text.append(digits, 0, n + e);
      text += '.';
      text.append(digits, n + e);
    } else {
      text += '.';
      text.append(-(n + e), '0');
      text += digits;
    }
    return text;
  }

  text += digits[0];
  if (n > 1) {
    text += '.';
    text.append(digits, 1);
  }
  return text + exponent_text(e + n - 1);
}

}  // namespace football

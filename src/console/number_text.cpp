/*
 * Turns a float into its free-form text. Whole values of up to seven digits take the quick path of
 * put_whole_number_text; the others are rounded to seven significant digits and laid out by
 * digits_text.
 */
#include "console/number_text.h"

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string>

#include "console/decimal_digits.h"

namespace football {

namespace {

// Any other value: fixed or exponent notation of its rounded digits.
std::string digits_text(float value) {
  std::string text(1, value < 0 ? '-' : ' ');
  DecimalDigits number = round_digits(decimal_digits(value), 7);
  strip_trailing_zeros(number);
  if (number.digits.empty()) return text + "0";

  const std::string& digits = number.digits;
  const int n = static_cast<int>(digits.size());
  const int e = number.point - n;  // |value| = digits x 10^e
  // Fixed notation needs at most seven places on either side of the point. For .004 the digits are
  // "4" and e is -3, so n + e is -2 and two zeros follow the point. 12345678 rounds to 1234568
  // with e = 1; n + e is 8, which gives 1.234568E+07.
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
  const int exponent = e + n - 1;
  const int shown = exponent < 0 ? -exponent : exponent;
  text += 'E';
  text += exponent < 0 ? '-' : '+';
  // Two digits are enough: a float's decimal exponent stays within -45 to 38.
  text += static_cast<char>('0' + shown / 10);
  text += static_cast<char>('0' + shown % 10);
  return text;
}

}  // namespace

void append_number_text(std::string& out, float value) {
  char text[kLongestWholeText];
  if (const char* end = put_whole_number_text(text, value)) {
    out.append(text, static_cast<std::size_t>(end - text));
    return;
  }
  out += digits_text(value);
}

std::string number_text(float value) {
  std::string text;
  append_number_text(text, value);
  return text;
}

}  // namespace football

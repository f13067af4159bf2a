#include "history/fixed_text.h"

#include <cmath>
#include <cstdio>

namespace football {

void append_fixed_text(std::string& out, double value, int decimals) {
  double scale = 1;
  for (int i = 0; i < decimals; ++i) scale *= 10;
  // The scaled value is off the exact one by half an ulp at most, a few
  // 1e-8 below 2^30: unless it lies within 1e-6 of a half, both round to the
  // same integer, and integers do the rest.
  const double scaled = std::fabs(value) * scale;
  if (decimals >= 0 && decimals <= 3 && scaled < 1e9) {
    // Below 1e9 the conversion to an integer is the floor of the magnitude.
    const auto whole = static_cast<unsigned long>(scaled);
    const double fraction = scaled - static_cast<double>(whole);
    if (std::fabs(fraction - 0.5) > 1e-6) {
      unsigned long n = fraction > 0.5 ? whole + 1 : whole;
      char digits[24];
      int at = sizeof digits;
      for (int i = 0; i < decimals; ++i, n /= 10) digits[--at] = static_cast<char>('0' + n % 10);
      if (decimals > 0) digits[--at] = '.';
      do {
        digits[--at] = static_cast<char>('0' + n % 10);
        n /= 10;
      } while (n > 0);
      if (std::signbit(value)) digits[--at] = '-';
      out.append(digits + at, sizeof digits - static_cast<size_t>(at));
      return;
    }
  }
  char buffer[64];
  std::snprintf(buffer, sizeof buffer, "%.*f", decimals, value);
  out += buffer;
}

std::string fixed_text(double value, int decimals) {
  std::string text;
  append_fixed_text(text, value, decimals);
  return text;
}

}  // namespace football

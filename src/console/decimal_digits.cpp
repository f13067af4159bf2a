#include "console/decimal_digits.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>

namespace football {

namespace {

constexpr std::uint64_t kPow10[] = {1,         10,         100,         1000,
                                   10000,     100000,     1000000,     10000000,
                                   100000000, 1000000000, 10000000000, 100000000000};

// The nine digits of a magnitude from .001 up to 2^24, the range of every
// rating, point count and record, in 64-bit integers: the float is
// m / 2^shift exactly, so m x 10^k / 2^shift gives the digits and the exact
// remainder decides the rounding (half to even, as printf rounds). False
// outside that range. Checked against printf's "%.8e" for every float of it.
bool nine_digits_in_integers(float magnitude, std::uint64_t& nine, int& point) {
  std::uint32_t bits;
  std::memcpy(&bits, &magnitude, sizeof bits);
  const int biased = static_cast<int>((bits >> 23) & 0xff);
  if (biased < 127 - 10 || biased >= 127 + 24) return false;  // below 2^-10, from 2^24
  const std::uint64_t m = (bits & 0x7fffff) | 0x800000;
  const int shift = 150 - biased;  // 0 to 33
  // m < 2^24, so m x 10^11 still fits in 64 bits.
  constexpr std::uint64_t kNineDigits = 100000000;
  constexpr std::uint64_t kTenDigits = 1000000000;
  int k = 8;  // the power of ten that leaves nine digits before the point
  std::uint64_t whole = (m * kPow10[k]) >> shift;
  while (whole >= kTenDigits) {
    --k;  // k stays above 0: the magnitude is below 2^24
    whole = (m * kPow10[k]) >> shift;
  }
  while (whole < kNineDigits) {
    if (k == 11) return false;  // below .001
    ++k;
    whole = (m * kPow10[k]) >> shift;
  }
  point = 9 - k;
  if (shift > 0) {
    const std::uint64_t rest = (m * kPow10[k]) & ((std::uint64_t{1} << shift) - 1);
    const std::uint64_t half = std::uint64_t{1} << (shift - 1);
    if (rest > half || (rest == half && (whole & 1) != 0)) ++whole;
  }
  if (whole == kTenDigits) {
    whole = kNineDigits;
    ++point;
  }
  nine = whole;
  return true;
}

}  // namespace

DecimalDigits decimal_digits(float value) {
  DecimalDigits number;
  const double magnitude = std::fabs(static_cast<double>(value));
  if (magnitude == 0 || !std::isfinite(magnitude)) return number;
  std::uint64_t nine = 0;
  if (nine_digits_in_integers(std::fabs(value), nine, number.point)) {
    number.digits.assign(9, '0');
    for (int i = 8; i >= 0; --i) {
      number.digits[static_cast<std::size_t>(i)] = static_cast<char>('0' + nine % 10);
      nine /= 10;
    }
    return number;
  }
  number.point = 0;
  // "d.dddddddde+XX": the double holds the float exactly, so this is the
  // float's own expansion rounded once, to nearest. to_chars gives the
  // digits printf's "%.8e" would, without printf's arbitrary-precision
  // arithmetic: every number shown, printed or saved comes through here.
  char text[32];
  char* end =
      std::to_chars(text, text + sizeof text - 1, magnitude, std::chars_format::scientific, 8).ptr;
  *end = '\0';
  number.digits.push_back(text[0]);
  number.digits.append(text + 2, 8);
  number.point = std::atoi(text + 11) + 1;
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

bool rounded_at_places(float magnitude, int places, std::uint64_t& scaled) {
  std::uint64_t nine = 0;
  int point = 0;
  if (places < 0 || places > 8 || !nine_digits_in_integers(magnitude, nine, point)) return false;
  // |value| = nine x 10^(point - 9); `dropped` of the nine digits lie past
  // the last place kept. point <= 8 below 2^24: when nothing is dropped, at
  // most 7 zeros are added, and the result stays below 10^16.
  const int dropped = 9 - point - places;
  if (dropped <= 0) {
    scaled = nine * kPow10[-dropped];
  } else if (dropped <= 9) {
    // As round_digits: the first dropped digit 5 or more raises the last kept.
    scaled = nine / kPow10[dropped] + (nine % kPow10[dropped] >= 5 * kPow10[dropped - 1] ? 1 : 0);
  } else {
    scaled = 0;  // every digit lies more than one place past the last kept
  }
  return true;
}

void strip_trailing_zeros(DecimalDigits& number) {
  while (!number.digits.empty() && number.digits.back() == '0') number.digits.pop_back();
  if (number.digits.empty()) number.point = 0;
}

}  // namespace football

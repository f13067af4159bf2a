#pragma once
// The decimal digits of a single-precision value, as the number texts and
// the masks round them. The digits come from a nearest 9-significant-digit
// intermediate (a float needs 9 to be told apart from its neighbours) and
// are then rounded once more to what is shown, half away from zero.

#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>

namespace football {

// |value| = 0.digits x 10^point. No leading zeros in `digits`; an empty
// `digits` means zero (then `point` is 0).
struct DecimalDigits {
  std::string digits;
  int point = 0;
};

// The 9 significant digits of |value|; zero gives empty digits.
DecimalDigits decimal_digits(float value);

// Keeps the first `keep` digits, raising the last kept one when the first
// dropped digit is 5 or more (a carry may add a new leading digit and move
// `point`). keep <= 0 keeps nothing; the result may then be zero, or a
// single unit one place above the first digit when keep == 0.
DecimalDigits round_digits(DecimalDigits number, int keep);

// |value| rounded as round_digits rounds decimal_digits(value) at `places`
// after the point (0 to 8), times 10^places: the digits a masked field
// shows, in one integer. False where the nine digits are not worked out in
// integers (|value| below .001 or from 2^24): decimal_digits then.
bool rounded_at_places(float magnitude, int places, std::uint64_t& scaled);

// A digit's value, or above 9 for any other byte: a digit is told and read
// in one subtraction.
constexpr unsigned digit_value(char c) {
  return static_cast<unsigned>(static_cast<unsigned char>(c)) - '0';
}

// The digits 00 to 99 in pairs, the pair of n at 2n: a number is written
// two digits a move.
inline constexpr std::array<char, 200> kDigitPairs = [] {
  std::array<char, 200> pairs{};
  for (int n = 0; n < 100; ++n) {
    pairs[static_cast<std::size_t>(2 * n)] = static_cast<char>('0' + n / 10);
    pairs[static_cast<std::size_t>(2 * n + 1)] = static_cast<char>('0' + n % 10);
  }
  return pairs;
}();

// The decimal digits of `n` written at `at`, which has room for ten; where
// they end: what to_chars gives, without its general case, for the counts
// and points written by hundreds. Nearly all of them are below a thousand,
// and are written at once; a longer one is counted first, then written
// from the last digits two at a time.
inline char* put_digits(char* at, std::uint32_t n) {
  const auto put_pair = [](char* to, std::uint32_t pair) {
    std::memcpy(to, &kDigitPairs[2 * pair], 2);
  };
  if (n < 10) {
    *at = static_cast<char>('0' + n);
    return at + 1;
  }
  if (n < 100) {
    put_pair(at, n);
    return at + 2;
  }
  if (n < 1000) {
    *at = static_cast<char>('0' + n / 100);
    put_pair(at + 1, n % 100);
    return at + 3;
  }
  int count = 4;
  for (std::uint32_t bound = 10000; count < 10 && n >= bound; bound *= 10) ++count;
  char* const end = at + count;
  char* last = end;
  for (; n >= 100; n /= 100) {
    last -= 2;
    put_pair(last, n % 100);
  }
  if (n >= 10) {
    put_pair(last - 2, n);
  } else {
    last[-1] = static_cast<char>('0' + n);
  }
  return end;
}

// Removes trailing zeros of the digits (the value stays the same).
void strip_trailing_zeros(DecimalDigits& number);

// Whether `magnitude`, 0 or more, is a whole number below `limit` (at most
// 2^24, where every float is whole): told through the integer, as a
// conversion each way costs less than trunc, a call on the processors the
// program is built for.
inline bool is_whole_below(float magnitude, float limit) {
  return magnitude < limit && static_cast<float>(static_cast<long>(magnitude)) == magnitude;
}

}  // namespace football

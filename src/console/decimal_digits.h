#pragma once
// The decimal digits of a single-precision value, as the number texts and
// the masks round them. The digits come from a nearest 9-significant-digit
// intermediate (a float needs 9 to be told apart from its neighbours) and
// are then rounded once more to what is shown, half away from zero.

#include <cstdint>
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

// The decimal digits of `n` written at `at`, which has room for ten; where
// they end. Counted first, then written from the last: what to_chars gives,
// without its general case, for the counts and points written by hundreds.
inline char* put_digits(char* at, std::uint32_t n) {
  int count = 1;
  for (std::uint32_t bound = 10; count < 10 && n >= bound; bound *= 10) ++count;
  for (int i = count - 1; i >= 0; --i) {
    at[i] = static_cast<char>('0' + n % 10);
    n /= 10;
  }
  return at + count;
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

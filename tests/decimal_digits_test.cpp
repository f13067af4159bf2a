#include "console/decimal_digits.h"

#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <limits>
#include <string>

namespace football {
namespace {

float from_bits(std::uint32_t bits) {
  float value;
  std::memcpy(&value, &bits, sizeof value);
  return value;
}

struct Case {
  float value;
  const char* digits;
  int point;
};

// Nine digits of the exact value, rounded half to even; both sides of the
// range worked out in whole numbers (.001 up to 2^24) and beyond it.
TEST(DecimalDigits, NineDigitsOfTheExactValue) {
  const Case cases[] = {
      {1.0f, "100000000", 1},
      {-12.75f, "127500000", 2},
      {0.1f, "100000001", 0},                    // .100000001490116...
      {1234567.125f, "123456712", 7},            // a tie: stays on the even 2
      {1234567.375f, "123456738", 7},            // a tie: the odd 7 goes up
      {0.001f, "100000005", -2},                 // the smallest float of the range
      {from_bits(0x3a83126e), "999999931", -3},  // the float just below it
      {from_bits(0x3a800000), "976562500", -3},  // 2^-10
      {1e-7f, "100000001", -6},
      {16777215.0f, "167772150", 8},  // the largest of the range: no fraction bits
      {16777216.0f, "167772160", 8},  // 2^24, just beyond it
      {3.0e38f, "300000001", 39},     // 3.0000000055e38
  };
  for (const Case& c : cases) {
    const DecimalDigits d = decimal_digits(c.value);
    EXPECT_EQ(d.digits, c.digits) << c.value;
    EXPECT_EQ(d.point, c.point) << c.value;
  }
}

TEST(DecimalDigits, ZeroAndNonFiniteHaveNoDigits) {
  for (float value : {0.0f, -0.0f, std::numeric_limits<float>::infinity(),
                      std::numeric_limits<float>::quiet_NaN()}) {
    const DecimalDigits d = decimal_digits(value);
    EXPECT_EQ(d.digits, "") << value;
    EXPECT_EQ(d.point, 0) << value;
  }
}

// The integer road of the masked fields: the same digits as rounding the
// nine digits at the places shown, over a spread of the range and at its
// ends, for every count of places it takes; outside them it says no.
TEST(DecimalDigits, RoundedAtPlacesIsRoundDigitsInOneInteger) {
  const std::uint32_t first = 0x3a83126f;  // 0.001f, the smallest of the range
  const std::uint32_t last = 0x4b7fffff;   // the float below 2^24
  auto check = [](float value) {
    const DecimalDigits exact = decimal_digits(value);
    for (int places = 0; places <= 8; ++places) {
      const DecimalDigits r = round_digits(exact, exact.point + places);
      std::uint64_t expected = 0;
      for (char c : r.digits) expected = expected * 10 + static_cast<std::uint64_t>(c - '0');
      for (int i = static_cast<int>(r.digits.size()); i < r.point + places; ++i) expected *= 10;
      std::uint64_t scaled = 0;
      ASSERT_TRUE(rounded_at_places(value, places, scaled)) << value;
      EXPECT_EQ(scaled, r.digits.empty() ? 0 : expected) << value << " at " << places;
    }
  };
  for (std::uint32_t bits = first; bits <= last; bits += 4999) check(from_bits(bits));
  for (float value : {from_bits(first), from_bits(last), 0.0015f, 0.005f, 0.0049999f, 0.5f,
                      0.95f, 9.995f, 99.5f, 1234567.5f, 9999999.5f}) {
    check(value);
  }
  std::uint64_t scaled = 0;
  for (float value : {from_bits(first - 1), 16777216.0f, 1e30f}) {
    EXPECT_FALSE(rounded_at_places(value, 2, scaled)) << value;
  }
  EXPECT_FALSE(rounded_at_places(1.5f, 9, scaled));
  EXPECT_FALSE(rounded_at_places(1.5f, -1, scaled));
}

// A number's digits are to_chars' and nothing more, whichever road they take:
// one digit, a pair, a digit and a pair, or pairs from the end of a longer
// one. Every number below 100000 and both sides of each power of ten, in a
// buffer whose bytes past the digits must stay as they were.
TEST(DecimalDigits, PutDigitsWritesToCharsDigitsAndNoMore) {
  const auto check = [](std::uint32_t n) {
    char expected[16];
    const std::size_t length = static_cast<std::size_t>(
        std::to_chars(expected, expected + sizeof expected, n).ptr - expected);
    char text[16];
    std::memset(text, '#', sizeof text);
    const char* const end = put_digits(text, n);
    ASSERT_EQ(static_cast<std::size_t>(end - text), length) << n;
    EXPECT_EQ(std::string(text, length), std::string(expected, length)) << n;
    EXPECT_EQ(std::string(text + length, sizeof text - length),
              std::string(sizeof text - length, '#'))
        << n;
  };
  for (std::uint32_t n = 0; n < 100000; ++n) check(n);
  for (std::uint64_t power = 10; power <= 1000000000; power *= 10) {
    for (const std::uint64_t n : {power - 1, power, power + 1, 2 * power - 1, 9 * power + 1}) {
      if (n <= std::numeric_limits<std::uint32_t>::max()) check(static_cast<std::uint32_t>(n));
    }
  }
  check(std::numeric_limits<std::uint32_t>::max());
}

}  // namespace
}  // namespace football

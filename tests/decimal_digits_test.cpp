#include "text/decimal_digits.h"

#include <gtest/gtest.h>

#include <cmath>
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

// Nine digits of the exact value, rounded half to even, from the smallest
// values to the largest.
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

}  // namespace
}  // namespace football

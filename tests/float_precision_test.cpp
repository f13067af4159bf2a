// Every value of the program is a float rounded after each operation. A
// fused multiply-add, or a product kept in double or extended precision,
// would round only once and change results in the last bit.

#include <gtest/gtest.h>

#include <cmath>

namespace football {
namespace {

// Read through volatile so the compiler cannot fold the arithmetic at build
// time, where it might follow other rules than the generated code.
volatile float factor = 1.0f + 0x1p-12f;
volatile float offset = -(1.0f + 0x1p-11f);

// The form program code takes, kept apart so it shares no product with the
// checks below.
[[gnu::noinline]] float multiply_add(float a, float b, float c) { return a * b + c; }

TEST(FloatPrecision, ProductIsRoundedBeforeTheSum) {
  const float a = factor;
  const float b = factor;
  const float c = offset;

  // a * b is exactly 1 + 2^-11 + 2^-24, halfway between two floats; rounded
  // to the even one it is 1 + 2^-11, and the sum is then 0.
  volatile float product = a * b;
  const float twice_rounded = product + c;
  const float fused = std::fmaf(a, b, c);
  const float via_double = static_cast<float>(static_cast<double>(a) * b + c);

  ASSERT_EQ(twice_rounded, 0.0f);
  ASSERT_EQ(fused, 0x1p-24f);
  ASSERT_NE(via_double, twice_rounded);

  const float program_form = multiply_add(a, b, c);
  EXPECT_EQ(program_form, twice_rounded);
  EXPECT_NE(program_form, fused);
}

}  // namespace
}  // namespace football

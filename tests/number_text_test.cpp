#include "text/number_text.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cfloat>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace football {
namespace {

struct Case {
  float value;
  const char* text;
};

TEST(NumberText, SignDigitsAndNotation) {
  const Case cases[] = {
      {0.0f, " 0"},
      {-5.0f, "-5"},
      {3.5f, " 3.5"},
      {0.25f, " .25"},
      {-0.004f, "-.004"},
      {1.0f / 3.0f, " .3333333"},
      {2.0f / 3.0f, " .6666667"},
      {1234567.8f, " 1234568"},
      {12345678.0f, " 1.234568E+07"},
      {10000000.0f, " 1E+07"},
      {0.0000001f, " .0000001"},
      {0.00000001f, " 1E-08"},
      {1985.0f, " 1985"},
      {100.0f, " 100"},
      {-27.25f, "-27.25"},
      {9999999.0f, " 9999999"},
      // Seven digits: a dropped 5 raises the last kept digit, carries run on.
      {123456.75f, " 123456.8"},
      {0.99999988f, " .9999999"},
      {199999.97f, " 200000"},
      {99999992.0f, " 9.999999E+07"},
      {-1234.5678f, "-1234.568"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(number_text(c.value), c.text) << "value " << c.value;
  }
}

TEST(NumberText, ExtremesOfSinglePrecision) {
  const Case cases[] = {
      {FLT_MAX, " 3.402823E+38"},
      {-1e38f, "-1E+38"},
      {1.5e38f, " 1.5E+38"},
      {FLT_MIN, " 1.175494E-38"},
      {std::nextafter(0.0f, 1.0f), " 1.401298E-45"},
      {-0.0f, " 0"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(number_text(c.value), c.text) << "value " << c.value;
  }
}

// No value's text is longer than kLongestNumberText, the room the
// statistics file makes for each; some take all of it. Every exponent of
// either sign, with fractions of few and of many bits, and the values no
// number has.
TEST(NumberText, NoTextIsLongerThanItsRoom) {
  const float smallest = std::nextafter(0.0f, 1.0f);
  std::vector<float> values = {INFINITY, -INFINITY, NAN, FLT_MAX, -FLT_MAX, smallest, -smallest};
  for (std::uint32_t exponent = 0; exponent < 255; ++exponent) {
    for (const std::uint32_t fraction : {0u, 1u, 0x400000u, 0x2aaaaau, 0x7fffffu, 0x123457u}) {
      for (const std::uint32_t sign : {0u, 0x80000000u}) {
        values.push_back(std::bit_cast<float>(sign | exponent << 23 | fraction));
      }
    }
  }
  std::size_t longest = 0;
  for (const float value : values) {
    const std::string text = number_text(value);
    EXPECT_LE(text.size(), static_cast<std::size_t>(kLongestNumberText)) << text;
    longest = std::max(longest, text.size());
  }
  EXPECT_EQ(longest, static_cast<std::size_t>(kLongestNumberText));
}

}  // namespace
}  // namespace football

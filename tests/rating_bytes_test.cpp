/*
 * Checks the conversion between a binary32 float and its four stored bytes, in both directions.
 * The stored form holds the fraction from its low byte up, the sign in the top bit of the third
 * byte, and last an exponent two above the binary32 exponent field. The tests go from plain values
 * to both ends of the range, where storing and reading stop being inverses. Where a sign or a last
 * fraction bit could be lost, results are compared as bits.
 */
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>

#include "storage/ratings_file.h"

namespace football {
namespace {

float from_bits(std::uint32_t bits) { return std::bit_cast<float>(bits); }
std::uint32_t bits_of(float value) { return std::bit_cast<std::uint32_t>(value); }

// Worked through for -3.25, which is -1.625 * 2: the binary32 exponent field is 128, so the stored
// exponent is 130 (0x82), and the fraction .625 (0x50) with the sign bit 0x80 makes the third byte
// 0xd0.
TEST(StoredSingle, ExampleValuesConvertBothWays) {
  struct Case {
    float value;
    StoredSingle stored;
  };
  const Case cases[] = {
      {0.0f, {0x00, 0x00, 0x00, 0x00}},
      {0.5f, {0x00, 0x00, 0x00, 0x80}},
      {1.0f, {0x00, 0x00, 0x00, 0x81}},
      {-1.0f, {0x00, 0x00, 0x80, 0x81}},
      {1.5f, {0x00, 0x00, 0x40, 0x81}},
      {-3.25f, {0x00, 0x00, 0xd0, 0x82}},
      {10.0f, {0x00, 0x00, 0x20, 0x84}},
      {12.75f, {0x00, 0x00, 0x4c, 0x84}},
      {20.0f, {0x00, 0x00, 0x20, 0x85}},
      // The low fraction bytes: 1 + 2^-23 and -(1 + 2^-22 + 2^-15).
      {from_bits(0x3f800001), {0x01, 0x00, 0x00, 0x81}},
      {from_bits(0xbf800102), {0x02, 0x01, 0x80, 0x81}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(to_stored_single(c.value), std::optional<StoredSingle>(c.stored)) << c.value;
    EXPECT_EQ(bits_of(from_stored_single(c.stored)), bits_of(c.value)) << c.value;
  }
}

TEST(StoredSingle, EveryNormalBinary32RoundTripsExactly) {
  const float values[] = {
      std::numeric_limits<float>::min(),  // exponent field 1: stored exponent 3
      -std::numeric_limits<float>::min(),
      from_bits(0x7effffff),  // the largest below 2^127: stored exponent 255
      -from_bits(0x7effffff),
      1.0f / 3.0f,
      -1234567.0f,
      0.1f,
  };
  for (float value : values) {
    const std::optional<StoredSingle> stored = to_stored_single(value);
    ASSERT_TRUE(stored.has_value()) << value;
    EXPECT_EQ(bits_of(from_stored_single(*stored)), bits_of(value)) << value;
  }
  // Both values were in the loop above, whose ASSERT ends the test when one has no stored form, so
  // the optionals hold a value here.
  EXPECT_EQ((*to_stored_single(std::numeric_limits<float>::min()))[3], 3);
  EXPECT_EQ((*to_stored_single(from_bits(0x7effffff)))[3], 255);
}

TEST(StoredSingle, ExponentZeroIsZeroWhateverTheOtherBytesHold) {
  for (const StoredSingle stored :
       {StoredSingle{0, 0, 0, 0}, StoredSingle{0xff, 0xff, 0xff, 0}, StoredSingle{0, 0, 0x80, 0}}) {
    const float value = from_stored_single(stored);
    EXPECT_EQ(value, 0.0f);
    // -0.0f == 0.0f holds, so only signbit shows that the sign bit set in two of the inputs is
    // dropped.
    EXPECT_FALSE(std::signbit(value));
  }
}

// With f the 23 fraction bits, exponent 2 means (2^23 + f) / 2 units of 2^-149, the subnormal
// step, and exponent 1 means (2^23 + f) / 4. So f = 3 with exponent 2 gives 0x400001.5, a tie that
// goes to the even 0x400002.
TEST(StoredSingle, ExponentsOneAndTwoGiveSubnormalsRoundedToNearestEven) {
  struct Case {
    StoredSingle stored;
    std::uint32_t bits;
  };
  const Case cases[] = {
      {{0x00, 0x00, 0x00, 0x02}, 0x00400000},  // 2^-127
      {{0x01, 0x00, 0x00, 0x02}, 0x00400000},  // half a unit above: tie, to even (down)
      {{0x03, 0x00, 0x00, 0x02}, 0x00400002},  // 1.5 units: tie, to even (up)
      {{0xff, 0xff, 0x7f, 0x02}, 0x00800000},  // carries into the smallest normal
      {{0x00, 0x00, 0x00, 0x01}, 0x00200000},  // 2^-128
      {{0x02, 0x00, 0x00, 0x01}, 0x00200000},  // tie, to even (down)
      {{0x05, 0x00, 0x00, 0x01}, 0x00200001},  // a quarter above the unit: down
      {{0x06, 0x00, 0x00, 0x01}, 0x00200002},  // tie, to even (up)
      {{0x07, 0x00, 0x00, 0x01}, 0x00200002},  // three quarters: up
      {{0x00, 0x00, 0x80, 0x02}, 0x80400000},  // the sign is kept
  };
  for (const Case& c : cases) {
    EXPECT_EQ(bits_of(from_stored_single(c.stored)), c.bits)
        << int(c.stored[0]) << " " << int(c.stored[2]) << " " << int(c.stored[3]);
  }
  // Against the formula (2^23 + f) * 2^(e - 152), evaluated exactly in double
  // and rounded once to binary32.
  for (std::uint8_t e : {1, 2}) {
    // The step is odd, so f runs through all remainders modulo 4 and meets exact results, ties and
    // both quarters.
    for (std::uint32_t f = 0; f < (1u << 23); f += 4099) {
      const StoredSingle stored{static_cast<std::uint8_t>(f), static_cast<std::uint8_t>(f >> 8),
                                static_cast<std::uint8_t>(f >> 16), e};
      const auto expected = static_cast<float>(std::ldexp(double((1u << 23) + f), e - 152));
      ASSERT_EQ(bits_of(from_stored_single(stored)), bits_of(expected)) << f << " e=" << int(e);
    }
  }
}

// The two directions differ here: 2^-127 (bits 0x00400000) can be read from stored exponent 2, yet
// it is stored as zero. The sign of -0.0f and of a negative subnormal is lost too.
TEST(StoredSingle, ZerosAndSubnormalsAreStoredAsFourZeroBytes) {
  const StoredSingle zeros{0, 0, 0, 0};
  for (float value : {0.0f, -0.0f, std::numeric_limits<float>::denorm_min(), -from_bits(0x007fffff),
                      from_bits(0x00400000)}) {
    EXPECT_EQ(to_stored_single(value), std::optional<StoredSingle>(zeros)) << value;
  }
}

// 2^127 has exponent field 254 and would need stored exponent 256, one more than a byte holds.
TEST(StoredSingle, ValuesWithoutStoredFormAreRefused) {
  const float inf = std::numeric_limits<float>::infinity();
  for (float value :
       {std::ldexp(1.0f, 127), -std::ldexp(1.0f, 127), std::numeric_limits<float>::max(), inf, -inf,
        std::numeric_limits<float>::quiet_NaN()}) {
    EXPECT_EQ(to_stored_single(value), std::nullopt) << value;
  }
}

}  // namespace
}  // namespace football

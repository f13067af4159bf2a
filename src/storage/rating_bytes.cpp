// The 4 bytes a rating is stored in (StoredSingle) and their conversions to
// and from binary32.

#include <bit>
#include <cstdint>

#include "storage/ratings_file.h"

namespace football {

namespace {

constexpr std::uint32_t kSignBit = 0x80000000u;
constexpr int kFractionWidth = 23;
// The stored exponent is the binary32 exponent field plus 2: the stored
// significand has its hidden 1 just right of the binary point (bias 128),
// binary32 has it just left of it (bias 127).
constexpr int kExponentShift = 2;

}  // namespace

std::optional<StoredSingle> to_stored_single(float value) {
  const auto bits = std::bit_cast<std::uint32_t>(value);
  const int exponent_field = static_cast<int>((bits >> kFractionWidth) & 0xff);
  // Zeros of either sign and subnormals (too small for the stored form).
  if (exponent_field == 0) return StoredSingle{0, 0, 0, 0};
  // 2^127 and above would need a stored exponent beyond 255; inf and NaN.
  if (exponent_field >= 254) return std::nullopt;
  const bool negative = (bits & kSignBit) != 0;
  return StoredSingle{
      static_cast<std::uint8_t>(bits & 0xff),
      static_cast<std::uint8_t>((bits >> 8) & 0xff),
      static_cast<std::uint8_t>(((bits >> 16) & 0x7f) | (negative ? 0x80 : 0)),
      static_cast<std::uint8_t>(exponent_field + kExponentShift),
  };
}

float from_stored_single(const StoredSingle& stored) {
  const int exponent = stored[3];
  if (exponent == 0) return 0.0f;
  const std::uint32_t sign = (stored[2] & 0x80) != 0 ? kSignBit : 0;
  const std::uint32_t fraction = static_cast<std::uint32_t>(stored[2] & 0x7f) << 16 |
                                 static_cast<std::uint32_t>(stored[1]) << 8 | stored[0];
  if (exponent > kExponentShift) {
    const auto field = static_cast<std::uint32_t>(exponent - kExponentShift);
    return std::bit_cast<float>(sign | field << kFractionWidth | fraction);
  }
  // Stored exponents 1 and 2 lie below the binary32 normal range: the value
  // (2^23 + f) * 2^(e - 152) is a subnormal (2^-149 units) after dropping
  // 3 - e bits, rounded to nearest, ties to even. A carry out of the 23 bits
  // lands in the exponent field and gives the smallest normal, as it should.
  const std::uint32_t significand = (1u << kFractionWidth) | fraction;
  const int dropped = kExponentShift + 1 - exponent;
  std::uint32_t units = significand >> dropped;
  const std::uint32_t rest = significand & ((1u << dropped) - 1);
  const std::uint32_t half = 1u << (dropped - 1);
  if (rest > half || (rest == half && (units & 1) != 0)) ++units;
  return std::bit_cast<float>(sign | units);
}

}  // namespace football

#include "console/printable_ascii.h"

#include <gtest/gtest.h>

#include <string>

namespace football {
namespace {

// Every byte value at every place of the blocks and of the tail (blocks of
// sixteen, words of eight, of four, and bytes), beside printable neighbours
// at both ends of the range (where a borrow or a carry would go wrong), is
// told apart exactly.
TEST(PrintableAscii, EveryByteAtEveryPlace) {
  for (const char neighbour : {' ', '~', 'a'}) {
    for (std::size_t length :
         {1u, 3u, 4u, 5u, 7u, 8u, 9u, 15u, 16u, 17u, 19u, 31u, 32u, 33u, 47u}) {
      const std::string plain(length, neighbour);
      ASSERT_TRUE(is_printable_ascii(plain)) << length;
      for (std::size_t at = 0; at < length; ++at) {
        for (int byte = 0; byte < 256; ++byte) {
          std::string text = plain;
          text[at] = static_cast<char>(byte);
          EXPECT_EQ(is_printable_ascii(text), byte >= 0x20 && byte <= 0x7e)
              << "byte " << byte << " at " << at << " of " << length;
        }
      }
    }
  }
  EXPECT_TRUE(is_printable_ascii(""));
}

}  // namespace
}  // namespace football

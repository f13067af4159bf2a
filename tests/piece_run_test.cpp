#include "console/piece_run.h"

#include <gtest/gtest.h>

#include <string>

namespace football {
namespace {

// Pieces of every length up to a few words, after runs of every length,
// read back as their concatenation, up to a run that fills its room.
TEST(PieceRun, PiecesOfEveryLengthReadBackAsTheirConcatenation) {
  std::string source;
  for (int i = 0; i < 64; ++i) source += static_cast<char>('A' + i % 58);
  for (std::size_t before = 0; before <= 20; ++before) {
    for (std::size_t length = 0; length <= 40; ++length) {
      PieceRun<64> run;
      run.append(std::string_view(source).substr(0, before));
      run.append(std::string_view(source).substr(before, length));
      ASSERT_EQ(run.text(), source.substr(0, before + length)) << before << " " << length;
    }
  }
  PieceRun<8> small;
  EXPECT_TRUE(small.fits(8));
  small.append("abc");
  EXPECT_TRUE(small.fits(5));
  EXPECT_FALSE(small.fits(6));
  small.append("defgh");
  EXPECT_EQ(small.text(), "abcdefgh");
  small.clear();
  EXPECT_TRUE(small.empty());
  EXPECT_TRUE(small.fits(8));
}

}  // namespace
}  // namespace football

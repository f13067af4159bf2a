/*
 * Checks how whole() rounds and which printer_on text counts as on.
 */
#include "flow/season_state.h"

#include <gtest/gtest.h>

namespace football {
namespace {

TEST(SeasonState, SelectorsRoundToNearestWholeNumber) {
  EXPECT_EQ(whole(2.4f), 2);
  EXPECT_EQ(whole(2.5f), 3);
  // Halves go away from zero; floor(x + 0.5) would give -2 here.
  EXPECT_EQ(whole(-2.5f), -3);
  EXPECT_EQ(whole(15.7f), 16);
}

TEST(SeasonState, OnlyUpperCaseYTurnsThePrinterOn) {
  SeasonState s;
  EXPECT_FALSE(printer_is_on(s));
  // The whole string must match, so "YY" stays off too.
  for (const char* v : {"N", "n", "y", "YY", ""}) {
    s.printer_on = v;
    EXPECT_FALSE(printer_is_on(s)) << v;
  }
  s.printer_on = "Y";
  EXPECT_TRUE(printer_is_on(s));
}

}  // namespace
}  // namespace football

/*
 * Runs the instructions dialogue on an in-memory console with scripted replies and checks the
 * screens, printer bytes and unread replies it leaves. Each call of show() builds its own console,
 * so no state passes between tests, and row() cuts out the single screen lines to compare.
 */
#include "dialogue/instructions.h"

#include <gtest/gtest.h>

#include "console/memory_device.h"
#include "league/league.h"
#include "league/teams.h"

namespace football {
namespace {

struct Shown {
  std::vector<std::string> screens;
  std::string printer;
  size_t replies_left;
};

Shown show(const std::vector<std::string>& replies) {
  MemoryConsole m;
  m.device.add_replies(replies);
  show_instructions(m.console, built_in_league(), "FOOT1985.DAT");
  return {m.device.screens(), m.printer.bytes(), m.device.replies_left()};
}

// Rows count from 1, and the screen must hold at least n - 1 newlines. For a last row without a
// newline, find gives npos and substr stops at the end of the text.
std::string row(const std::string& screen, int n) {
  size_t start = 0;
  for (int i = 1; i < n; ++i) start = screen.find('\n', start) + 1;
  return screen.substr(start, screen.find('\n', start) - start);
}

TEST(Instructions, NoListReturnsAtOnce) {
  // An empty reply counts as a no, and "unused" must stay unread.
  for (const char* reply : {"no", "N", ""}) {
    const Shown out = show({reply, "unused"});
    ASSERT_EQ(out.screens.size(), 1u) << reply;
    EXPECT_EQ(row(out.screens[0], 1), "*** Read the README.DOC file before using this program ***");
    EXPECT_EQ(row(out.screens[0], 18),
              "the second teams rating after adding 1.5 points to the home team.");
    EXPECT_EQ(row(out.screens[0], 20),
              "Would you like a listing of the NFL teams for a reference?");
    EXPECT_EQ(out.replies_left, 1u);
  }
}

TEST(Instructions, ScreenListInTwoPagesAfterAskingTheDeviceAgain) {
  // Neither "x" nor the empty reply picks a device, so screens 2 and 3 repeat the question; the
  // last two replies answer the page pauses.
  const Shown out = show({"yes", "x", "", "Crt", "", ""});
  ASSERT_EQ(out.screens.size(), 6u);
  EXPECT_EQ(row(out.screens[2], 1), "Do you want the list on your (P)rinter or (C)RT?");
  EXPECT_EQ(row(out.screens[3], 1), "Do you want the list on your (P)rinter or (C)RT?");
  const std::string& first = out.screens[4];
  EXPECT_EQ(row(first, 1), " 1       Indianapolis");
  EXPECT_EQ(row(first, 14), " 14      San Diego");
  EXPECT_EQ(row(first, 15), "");
  EXPECT_EQ(row(first, 16), "Press enter to continue?");
  const std::string& second = out.screens[5];
  EXPECT_EQ(row(second, 1), " 15      New York Giants");
  EXPECT_EQ(row(second, 14), " 28      San Francisco");
  EXPECT_EQ(row(second, 16), "Press enter to continue?");
  EXPECT_EQ(out.printer, "");
}

TEST(Instructions, PrintedListHasTwentyEightLinesAndTheEndByte) {
  const Shown out = show({"Y", "printer", ""});
  std::string expected;
  for (int j = 1; j <= 28; ++j) {
    // Names start after nine characters: " 1 " gets six spaces, " 14 " five.
    std::string number = " " + std::to_string(j) + " ";
    expected += number + std::string(9 - number.size(), ' ') + std::string(team_names[j]) + "\r\n";
  }
  EXPECT_EQ(out.printer, expected + "\x8c");
  ASSERT_EQ(out.screens.size(), 3u);  // no pause between teams 14 and 15
}

}  // namespace
}  // namespace football

/*
 * Runs all the reports of a week in one go, to the screen or to the printer, and compares the
 * result with the golden texts. The state comes from the fixture and goes in as a PlayedWeek,
 * while a MemoryConsole supplies the replies and keeps the screens, transcript and printer bytes.
 * A screen run takes one reply at each pause, so the number of replies queued has to match the
 * pauses; a printed run takes none. Week 16 and the questions about copies are covered as well.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "console/memory_device.h"
#include "dialogue/printouts.h"
#include "report_fixture.h"
#include "reports/reports.h"

namespace football {
namespace {

size_t count_of(const std::string& text, const std::string& piece) {
  size_t n = 0;
  // The search moves on by one character and not by the length of the piece, so overlapping finds
  // would each count.
  for (size_t at = text.find(piece); at != std::string::npos; at = text.find(piece, at + 1)) ++n;
  return n;
}

std::string expected_copy(const std::string& name_text) {
  std::string copy = read_golden("week1_printed_copy.txt");
  // The 6 is the length of the marker @NAME@. If the golden text lacked it, find would give npos
  // and replace would throw.
  copy.replace(copy.find("@NAME@"), 6, name_text);
  return copy;
}

TEST(ReportRun, ScreenRunStopsAtEveryPauseAndLeavesThePredictionsShown) {
  const SeasonState s = week1_state();
  MemoryConsole m;
  m.device.add_replies(std::vector<std::string>(9, ""));

  run_reports(played_week(s), Printouts{}, m.console);

  const std::vector<std::string> expected = golden_screens("week1_screens.txt");
  // Both sizes are asserted before the loop, which indexes the two lists together.
  ASSERT_EQ(expected.size(), 9u);
  ASSERT_EQ(m.device.screens().size(), expected.size());
  for (size_t i = 0; i < expected.size(); ++i) {
    EXPECT_EQ(m.device.screens()[i], expected[i]) << "screen " << i + 1;
  }
  EXPECT_EQ(m.console.screen().text(), expected.back());
  EXPECT_EQ(m.printer.bytes(), "");
}

TEST(ReportRun, PrintedCopiesDifferOnlyInTheNameLine) {
  const SeasonState s = week1_state();
  MemoryConsole m;

  // One copy is printed for each name. The empty name still gives a copy, with nothing in place of
  // the marker.
  run_reports(played_week(s), Printouts{true, {"Alice Smith", ""}}, m.console);

  EXPECT_EQ(readable_printer(m.printer.bytes()),
            expected_copy("Football statistics for Alice Smith --- ") + expected_copy(""));
  EXPECT_TRUE(m.device.screens().empty());  // no pause in a printed run
}

TEST(ReportRun, PrintedRunShowsTheReportsGoingByOnTheScreen) {
  const SeasonState s = week1_state();
  MemoryConsole m;

  run_reports(played_week(s), Printouts{true, {""}}, m.console);

  const std::string& shown = m.device.transcript();
  // No pause: the ratings title continues the open percentage line, and the
  // team names of the printed tables run on one after another.
  EXPECT_NE(shown.find("correct for week  1 , 1985 Averages after week  1"), std::string::npos);
  EXPECT_NE(shown.find("Indianapolis   New England    Miami"), std::string::npos);
  // The screen is cleared once in the whole run, as nothing waits between the reports.
  EXPECT_EQ(count_of(shown, "[clear screen]"), 1u);
  EXPECT_NE(shown.find("Prediction for week  2 ,  1985"), std::string::npos);
}

TEST(ReportRun, AfterWeekSixteenNoPredictionsAreMade) {
  const std::string last_spread_line =
      "San Francisco     0        0        0         0        0        0\r\n";
  {
    const SeasonState s = week1_state();
    MemoryConsole m;
    // One reply fewer than in week 1, since the pause before the predictions' last screen does not
    // come.
    m.device.add_replies(std::vector<std::string>(8, ""));
    run_reports(played_week(s, 16), Printouts{}, m.console);
    // The statistics screens are those of any other week; the last pause
    // clears the screen and nothing follows it.
    std::vector<std::string> expected = golden_screens("week1_screens.txt");
    // The golden screens are for week 1, so the seventh has its week number changed; 8 is the
    // length of "week 1 ,". The loop starts at the third screen and leaves the first two
    // uncompared.
    expected[6].replace(expected[6].find("week 1 ,"), 8, "week 16 ,");
    ASSERT_EQ(m.device.screens().size(), 8u);
    for (size_t i = 2; i < 8; ++i) EXPECT_EQ(m.device.screens()[i], expected[i]) << i + 1;
    EXPECT_EQ(m.console.screen().text(), "");
    EXPECT_EQ(m.device.transcript().find("Prediction"), std::string::npos);
  }
  {
    const SeasonState s = week1_state();
    MemoryConsole m;
    run_reports(played_week(s, 16), Printouts{true, {""}}, m.console);
    const std::string& bytes = m.printer.bytes();
    // The last line is followed by a form feed, hence the extra 1: the copy's page is ended even
    // without predictions.
    EXPECT_EQ(bytes.substr(bytes.size() - last_spread_line.size() - 1), last_spread_line + "\f");
    EXPECT_EQ(bytes.find("Prediction"), std::string::npos);
  }
}

TEST(ReportRun, CopyCountsNeedNotBeWhole) {
  struct Case {
    const char* count;
    std::vector<std::string> names;
    size_t copies_printed;
  };
  // The fraction is cut off, not rounded: 2.7 asks for two names where rounding would ask for
  // three, and 0.5 asks for none.
  const Case cases[] = {
      {"2.7", {"First", "Second"}, 2},
      {"0.5", {}, 0},
  };
  for (const Case& c : cases) {
    const SeasonState s = week1_state();
    MemoryConsole m;
    m.device.add_replies({"y", c.count});
    m.device.add_replies(c.names);
    const Printouts printouts = ask_printouts(m.console);
    EXPECT_EQ(m.device.replies_left(), 0u) << c.count;
    // One screen for the yes or no question, one for the count and one for each name.
    EXPECT_EQ(m.device.screens().size(), 2 + c.names.size()) << c.count;

    run_reports(played_week(s), printouts, m.console);
    const std::string& bytes = m.printer.bytes();
    EXPECT_EQ(count_of(bytes, "\f"), c.copies_printed) << c.count;
    EXPECT_EQ(count_of(bytes, "**** 1985  Season ****"), c.copies_printed) << c.count;
    // With no copies the reports do not run at all, so not even the screen shows them.
    EXPECT_EQ(count_of(m.device.transcript(), "Results for week"), c.copies_printed) << c.count;
    for (const auto& name : c.names) {
      EXPECT_EQ(count_of(bytes, "Football statistics for " + name + " --- "), 1u) << name;
    }
  }
}

}  // namespace
}  // namespace football

/*
 * Runs the report functions on the week 1 fixture state against an in-memory console, then checks
 * the bytes sent to the printer, the screen rows and the replies used up. Each case builds its own
 * state, console and Output, so nothing carries over between runs. The Output's second argument
 * chooses whether a report also goes to the printer.
 */
#include "reports/reports.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "console/memory_device.h"
#include "console/output.h"
#include "league/teams.h"
#include "report_fixture.h"

namespace football {
namespace {

// Finds the first occurrence of the piece and widens it to the CR LF on either side, which are
// left out. The first line has no CR LF before it and starts at 0; a piece that is absent gives
// "".
std::string printer_line_with(const std::string& bytes, const std::string& piece) {
  const size_t at = bytes.find(piece);
  if (at == std::string::npos) return "";
  const size_t start = bytes.rfind("\r\n", at);
  const size_t from = start == std::string::npos ? 0 : start + 2;
  return bytes.substr(from, bytes.find("\r\n", at) - from);
}

size_t count_of(const std::string& text, const std::string& piece) {
  size_t n = 0;
  for (size_t at = text.find(piece); at != std::string::npos; at = text.find(piece, at + 1)) ++n;
  return n;
}

TEST(ResultsOfWeek, ShareOfWinnersIsOutOfFourteenGames) {
  struct Case {
    int correct;
    const char* text;
  };
  // 10 of 14 is 71.43; the leading blanks keep every share six characters wide.
  for (const Case c : {Case{14, "100.00"}, Case{10, " 71.43"}, Case{0, "  0.00"}}) {
    SeasonState s = week1_state();
    s.correct_count = c.correct;
    MemoryConsole m;
    Output out(m.console, true);
    report_results_of_week(played_week(s), out);
    EXPECT_EQ(printer_line_with(m.printer.bytes(), "% correct"),
              std::string(c.text) + " % correct for week 1 , 1985 ");
    // The screen has two blanks before the week number where the printer has one.
    const std::string shown = std::string(c.text) + " % correct for week  1 , 1985 ";
    EXPECT_EQ(m.console.screen().row_text(17).substr(0, shown.size()), shown);
  }
}

// The reports keep their own note of what they have listed, so no value of
// the season's tables can hide a game or a team.
TEST(Reports, EveryGameAndTeamIsListedOnceWhateverTheValues) {
  SeasonState s = week1_state();
  s.predicted_margin[1] = 1000;  // a predicted margin that once marked a listed game
  s.predicted_margin[6] = -1000;
  // Ratings fall as the team number rises, from -2001 to -2028, so no two tie and the order below
  // is fixed.
  for (int t = 1; t <= kBuiltInTeams; ++t) s.rating[t] = -2000.0f - static_cast<float>(t);
  s.rating[9] = 1;  // once the mark of a predicted game

  MemoryConsole m;
  Output out(m.console, true);
  report_results_of_week(played_week(s), out);
  report_ratings_listing(played_week(s), out);
  report_next_week_predictions(played_week(s), out);
  const std::string& printed = m.printer.bytes();

  EXPECT_EQ(count_of(printed, " at "), 28u);  // 14 results and 14 predictions
  EXPECT_NE(printed.find("Indianapolis    at Pittsburgh     %1000.00"), std::string::npos)
      << printed;
  // Three reports went to the one printer, so a team listed once in each is found three times.
  for (int t = 1; t <= kBuiltInTeams; ++t) {
    EXPECT_EQ(count_of(printed, std::string(team_names[t])), 3u) << team_names[t];
  }
  // The ranking runs from the highest rating down.
  EXPECT_NE(printed.find(" 1 Cincinnati       1.00"), std::string::npos) << printed;
  EXPECT_NE(printed.find(" 2 Indianapolis   %-2001.00"), std::string::npos) << printed;
  EXPECT_NE(printed.find("28 San Francisco  %-2028.00"), std::string::npos) << printed;
}

TEST(WinsAndLosses, ScreenTablesLeaveTheOutputAsTheyFoundIt) {
  for (auto report : {report_wins_and_losses, report_spread_record}) {
    for (const bool printing : {false, true}) {
      const SeasonState s = week1_state();
      MemoryConsole m;
      // One empty reply for each pause: both are used when the tables go to the screen, and
      // neither when printing.
      m.device.add_replies({"", ""});
      Output out(m.console, printing);
      report(played_week(s), out);
      EXPECT_EQ(out.printing(), printing);
      EXPECT_EQ(m.printer.bytes().empty(), !printing);
      EXPECT_EQ(m.device.replies_left(), printing ? 2u : 0u);
    }
  }
}

}  // namespace
}  // namespace football

#include <gtest/gtest.h>

#include <string>

#include "console/memory_device.h"
#include "report_fixture.h"
#include "reports/reports.h"
#include "weekly/predictions.h"

namespace football {
namespace {

std::string printer_line_with(const std::string& bytes, const std::string& piece) {
  const size_t at = bytes.find(piece);
  if (at == std::string::npos) return "";
  const size_t start = bytes.rfind("\r\n", at);
  const size_t from = start == std::string::npos ? 0 : start + 2;
  return bytes.substr(from, bytes.find("\r\n", at) - from);
}

TEST(ResultsOfWeek, ShareOfWinnersIsOutOfFourteenGames) {
  struct Case {
    float correct;
    const char* text;
  };
  for (const Case c : {Case{14, "100.00"}, Case{10, " 71.43"}, Case{0, "  0.00"}}) {
    SeasonState s = week1_state();
    s.correct_count = c.correct;
    s.printer_on = "Y";
    MemoryConsole m;
    report_results_of_week(s, m.console);
    EXPECT_EQ(printer_line_with(m.printer.bytes(), "% correct"),
              std::string(c.text) + " % correct for week 1 , 1985 ");
    const std::string shown = std::string(c.text) + " % correct for week  1 , 1985 ";
    EXPECT_EQ(m.console.screen().row_text(17).substr(0, shown.size()), shown);
  }
}

// Each report leaves its marker in predicted_margin for the next one: 1000
// for games listed, -1000 for teams ranked, 1 for games predicted.
TEST(ReportMarkers, EachReportStrikesOutWhatItListed) {
  SeasonState s = week1_state();
  s.printer_on = "Y";
  MemoryConsole m;
  report_results_of_week(s, m.console);
  EXPECT_EQ(s.week, 2);
  for (int t = 1; t <= kTeams; ++t) EXPECT_EQ(s.predicted_margin[t], 1000) << t;
  report_ratings_listing(s, m.console);
  for (int t = 1; t <= kTeams; ++t) EXPECT_EQ(s.predicted_margin[t], -1000) << t;
  print_next_week_predictions(s, m.console);
  for (int t = 1; t <= kTeams; ++t) EXPECT_EQ(s.predicted_margin[t], 1) << t;
  EXPECT_EQ(s.week, 2);
}

TEST(WinsAndLosses, ScreenTablesLeaveThePrinterOffInAScreenRun) {
  for (auto report : {report_wins_and_losses, report_spread_record}) {
    SeasonState s = week1_state();
    s.week = 2;
    s.printer_on = "N";
    MemoryConsole m;
    m.device.add_replies({"", ""});
    report(s, m.console);
    EXPECT_EQ(s.printer_on, "N");
    EXPECT_EQ(m.printer.bytes(), "");
    EXPECT_EQ(m.console.screen().text(), "");
  }
}

}  // namespace
}  // namespace football

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "console/memory_device.h"
#include "reports/reports.h"

namespace football {
namespace {

struct Dialogue {
  SeasonState s;
  MemoryConsole m;
  explicit Dialogue(const std::vector<std::string>& replies) {
    m.device.add_replies(replies);
    ask_printouts(s, m.console);
  }
};

TEST(Printouts, DeclineKeepsTheCharacterTyped) {
  for (const char* reply : {"N", "n", "no thanks"}) {
    Dialogue d({reply});
    EXPECT_EQ(d.s.printouts_wanted, 0) << reply;
    EXPECT_EQ(d.s.printer_on, std::string(reply, 1)) << reply;
    EXPECT_EQ(d.m.device.screens(), std::vector<std::string>{"Do you want printouts?"});
  }
}

TEST(Printouts, OtherAnswersAskAgainOnAClearedScreen) {
  Dialogue d({"x", "", " maybe", "Yes", "1", "Ann"});
  const std::vector<std::string> expected = {
      "Do you want printouts?", "Do you want printouts?", "Do you want printouts?",
      "Do you want printouts?", "How many copies?", "Enter name for copy # 1?"};
  EXPECT_EQ(d.m.device.screens(), expected);
  EXPECT_EQ(d.s.printouts_wanted, 1);
}

TEST(Printouts, CountsAreAskedUntilTheyFitTheNameSlots) {
  Dialogue d({"y", "0", "-2", "26", "2", "Alice", ""});
  const std::vector<std::string> expected = {
      "Do you want printouts?",
      "How many copies?",
      "How many copies?",
      "How many copies?",
      "How many copies? 26\nAt most 25 copies\nHow many copies?",
      "Enter name for copy # 1?",
      "Enter name for copy # 2?",
  };
  EXPECT_EQ(d.m.device.screens(), expected);
  EXPECT_EQ(d.s.copies, 2);
  EXPECT_EQ(d.s.copy_names[1], "Alice");
  EXPECT_EQ(d.s.copy_names[2], "");
  EXPECT_EQ(d.s.printer_on, "N");
  EXPECT_EQ(d.m.console.screen().text(), "");  // cleared after the last name
  EXPECT_EQ(d.m.printer.bytes(), "");
}

TEST(Printouts, TheLargestCountFillsEverySlot) {
  std::vector<std::string> replies = {"y", "25.5"};
  for (int n = 1; n <= kMaxCopies; ++n) replies.push_back("copy " + std::to_string(n));
  Dialogue d(replies);
  EXPECT_EQ(d.m.device.replies_left(), 0u);
  EXPECT_EQ(d.s.copies, 25.5f);
  EXPECT_EQ(d.m.device.screens().back(), "Enter name for copy # 25?");
  EXPECT_EQ(d.s.copy_names[25], "copy 25");
}

}  // namespace
}  // namespace football

/*
 * Runs the questions that lead to a set of printouts against a console held in memory. A Dialogue
 * queues its replies first and asks at once, so a test only has to look at the finished result in
 * `p` and at the texts the screen went through in `m.device`. An answer that is not accepted shows
 * there as a repeated question.
 */
#include "dialogue/printouts.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "console/memory_device.h"

namespace football {
namespace {

struct Dialogue {
  MemoryConsole m;
  Printouts p;
  explicit Dialogue(const std::vector<std::string>& replies) {
    m.device.add_replies(replies);
    p = ask_printouts(m.console);
  }
};

TEST(Printouts, AnythingStartingWithNDeclines) {
  for (const char* reply : {"N", "n", "no thanks"}) {
    Dialogue d({reply});
    EXPECT_FALSE(d.p.wanted) << reply;
    EXPECT_TRUE(d.p.copy_names.empty()) << reply;
    EXPECT_EQ(d.m.device.screens(), std::vector<std::string>{"Do you want printouts?"});
  }
}

TEST(Printouts, OtherAnswersAskAgainOnAClearedScreen) {
  Dialogue d({"x", "", " maybe", "Yes", "1", "Ann"});
  const std::vector<std::string> expected = {"Do you want printouts?", "Do you want printouts?",
                                             "Do you want printouts?", "Do you want printouts?",
                                             "How many copies?",       "Enter name for copy # 1?"};
  EXPECT_EQ(d.m.device.screens(), expected);
  EXPECT_TRUE(d.p.wanted);
}

TEST(Printouts, CountsAreAskedUntilTheyFitTheNameSlots) {
  Dialogue d({"y", "0", "-2", "26", "2", "Alice", ""});
  // 0 and -2 bring the question back on a cleared screen. 26 stays visible with the limit below
  // it, so that try and the next one share a single entry.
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
  EXPECT_EQ(d.p.copy_names, (std::vector<std::string>{"Alice", ""}));
  EXPECT_EQ(d.m.console.screen().text(), "");  // cleared after the last name
  EXPECT_EQ(d.m.printer.bytes(), "");
}

TEST(Printouts, TheLargestCountFillsEverySlot) {
  // 25.5 is above the limit of 25 but is still taken, as 25 copies.
  std::vector<std::string> replies = {"y", "25.5"};
  for (int n = 1; n <= kMaxCopies; ++n) replies.push_back("copy " + std::to_string(n));
  Dialogue d(replies);
  EXPECT_EQ(d.m.device.replies_left(), 0u);
  ASSERT_EQ(d.p.copy_names.size(), 25u);
  EXPECT_EQ(d.m.device.screens().back(), "Enter name for copy # 25?");
  EXPECT_EQ(d.p.copy_names[24], "copy 25");
}

TEST(Printouts, FractionsCountTheWholeNumbersUpToThem) {
  // 0.5 is accepted where 0 is not: no whole number from 1 up fits below it, so printouts are
  // wanted but the list of names is empty.
  const std::pair<const char*, size_t> cases[] = {{"2.7", 2}, {"0.5", 0}, {"1", 1}};
  for (const auto& [count, copies] : cases) {
    std::vector<std::string> replies = {"y", count, "a", "b"};
    Dialogue d(replies);
    EXPECT_TRUE(d.p.wanted) << count;
    EXPECT_EQ(d.p.copy_names.size(), copies) << count;
  }
}

}  // namespace
}  // namespace football

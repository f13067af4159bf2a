#include "console/transcript.h"

#include <gtest/gtest.h>

#include <string>

namespace football {
namespace {

void write_sample(Transcript& t) {
  t.on_text("ab");
  t.on_rub_out();
  t.on_clear();  // the open line is ended first
  t.on_clear();
  t.on_cursor(3, 5);
  t.on_text("x");
  t.on_cursor(4, 1);  // ends "    x", no blanks for column 1
  t.on_text("y");
  t.on_line_end();
  t.on_cursor(5, 3);
}

const char kSample[] = "ab\b\n[clear screen]\n[clear screen]\n    x\ny\n  ";

TEST(Transcript, WritesTheLineStreamForm) {
  Transcript kept;
  write_sample(kept);
  EXPECT_EQ(kept.text(), kSample);
}

TEST(Transcript, HandsTheSameFormToASink) {
  std::string out;
  Transcript streamed([&out](std::string_view piece) { out += piece; });
  write_sample(streamed);
  EXPECT_EQ(out, kSample);
  EXPECT_EQ(streamed.text(), "");
}

// Text passed on and cleared leaves the stream where it was: the pieces kept
// after each clearing, joined, are the whole transcript.
TEST(Transcript, ClearedTextContinuesTheSameStream) {
  Transcript kept;
  std::string joined;
  const auto pass_on = [&] {
    joined += kept.text();
    kept.clear_text();
  };
  kept.on_text("ab");
  kept.on_rub_out();
  pass_on();  // the line is still open
  kept.on_clear();
  kept.on_clear();
  kept.on_cursor(3, 5);
  pass_on();
  EXPECT_EQ(kept.text(), "");
  kept.on_text("x");
  kept.on_cursor(4, 1);
  kept.on_text("y");
  kept.on_line_end();
  kept.on_cursor(5, 3);
  pass_on();
  EXPECT_EQ(joined, kSample);
}

}  // namespace
}  // namespace football

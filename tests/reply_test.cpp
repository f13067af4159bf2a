#include "text/reply.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <cstdlib>
#include <optional>
#include <string>
#include <utility>

namespace football {
namespace {

TEST(Reply, TextReplies) {
  struct Case {
    const char* reply;
    std::optional<std::string> text;
  };
  // A comma outside quotes refuses the reply. Quotes count only when they open the text: they keep
  // commas and blanks, may be left open to the end, and allow nothing but blanks after the closing
  // one.
  const Case cases[] = {
      {"  yes  ", "yes"},
      {"\t Yes\t", "Yes"},
      {"", ""},
      {"   ", ""},
      {"John Smith", "John Smith"},
      {"a,b", std::nullopt},
      {"ab,", std::nullopt},
      {"\"Smith, John\"", "Smith, John"},
      {"  \" two  blanks \"  ", " two  blanks "},
      {"\"open to the end, here", "open to the end, here"},
      {"\"\"", ""},
      {"\"a\"b", std::nullopt},
      {"\"a\",b", std::nullopt},
      {"say \"hi\"", "say \"hi\""},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(parse_text_reply(c.reply), c.text) << "reply [" << c.reply << "]";
  }
}

TEST(Reply, NumbersThatAreRead) {
  struct Case {
    const char* reply;
    float value;
  };
  // Blanks are dropped even between digits, so "1 2" is 12. An exponent without digits counts as
  // none. Hexadecimal and octal are signed 16-bit values: &H8000 is 32768 - 65536 = -32768. 1E-40
  // would fit a subnormal single but is read as 0.
  const Case cases[] = {
      {"  12  ", 12.0f},   {"1 2", 12.0f},     {"\t1\t2\t", 12.0f},  {"-3.5", -3.5f},
      {"+7", 7.0f},        {"- 2 . 5", -2.5f}, {"1E2", 100.0f},      {"1e-2", 0.01f},
      {"1D2", 100.0f},     {"2.5d+1", 25.0f},  {"1E", 1.0f},         {"1E+", 1.0f},
      {"12%", 12.0f},      {"1.5!", 1.5f},     {"3#", 3.0f},         {"5.", 5.0f},
      {"&HFF", 255.0f},    {"&hff", 255.0f},   {"&H7FFF", 32767.0f}, {"&H8000", -32768.0f},
      {"&HFFFF", -1.0f},   {"&O17", 15.0f},    {"&o17", 15.0f},      {"&17", 15.0f},
      {"& H 1 0", 16.0f},  {"&H", 0.0f},       {"", 0.0f},           {"   ", 0.0f},
      {"-", 0.0f},         {"+", 0.0f},        {".", 0.0f},          {"-0", 0.0f},
      {"1E-50", 0.0f},     {"1E-40", 0.0f},    {".05", 0.05f},       {"1.5", 1.5f},
      {"3.4E38", 3.4e38f},
  };
  for (const Case& c : cases) {
    const NumberReply got = parse_number_reply(c.reply);
    EXPECT_EQ(got.status, NumberReplyStatus::ok) << "reply [" << c.reply << "]";
    EXPECT_EQ(got.value, c.value) << "reply [" << c.reply << "]";
    // Minus zero equals zero in the comparison above, so its sign needs a check of its own.
    EXPECT_FALSE(std::signbit(got.value) && got.value == 0) << "reply [" << c.reply << "]";
  }
}

// Whole numbers, the usual replies, up to seven digits and beyond: each the
// single that strtof makes of its digits, however it is signed and spaced.
TEST(Reply, WholeNumbersReadAsStrtofReadsThem) {
  // Seven digits stay below 2^24 = 16777216 and are exact in a single; 16777217 is the first whole
  // number that is not.
  for (const char* digits : {"0", "7", "10", "99", "1234567", "9999999", "10000000", "16777217",
                             "123456789", "000000000042"}) {
    const float expected = std::strtof(digits, nullptr);
    for (const std::string& reply :
         {std::string(digits), "-" + std::string(digits), " + " + std::string(digits) + " ",
          "\t- 0" + std::string(digits)}) {
      const NumberReply got = parse_number_reply(reply);
      const float value = reply.find('-') != std::string::npos ? -expected : expected;
      EXPECT_EQ(got.status, NumberReplyStatus::ok) << "reply [" << reply << "]";
      EXPECT_EQ(got.value, value) << "reply [" << reply << "]";
      EXPECT_FALSE(std::signbit(got.value) && got.value == 0) << "reply [" << reply << "]";
    }
  }
}

// A reply without a digit of its number reads as 0 and says so; one with a
// digit says so whatever it reads as.
TEST(Reply, NumbersSayWhetherTheyHadADigit) {
  const std::pair<const char*, bool> cases[] = {
      {"", false},  {"   ", false},  {"-", false},     {"+", false}, {".", false},   {"- .", false},
      {"E", false}, {"e5", false},   {"-.D+1", false}, {"%", false}, {"#", false},   {"!", false},
      {"&", false}, {"&H", false},   {"&o", false},    {"0", true},  {"-0", true},   {".5%", true},
      {"1E", true}, {"1E-50", true}, {"&H0", true},    {"&0", true}, {"1E39", true},
  };
  for (const auto& [reply, digits] : cases) {
    const NumberReply got = parse_number_reply(reply);
    EXPECT_NE(got.status, NumberReplyStatus::refused) << "reply [" << reply << "]";
    EXPECT_EQ(got.digits, digits) << "reply [" << reply << "]";
    if (!digits) {
      EXPECT_EQ(got.value, 0.0f) << "reply [" << reply << "]";
    }
  }
}

TEST(Reply, NumbersThatAreRefused) {
  // A sign cannot stand before &, a type mark cannot follow an exponent or a radix number, and 8
  // is no octal digit.
  for (const char* reply :
       {"12abc", "abc", "1,5", "1.2.3", "--1", "1-", "1E2%", "12%%", "1E2.5", "&HG", "&18", "&O8",
        "-&H10", "&HFF%", "1 2,", "+-5", "-+5", "1 -2", "12+"}) {
    EXPECT_EQ(parse_number_reply(reply).status, NumberReplyStatus::refused)
        << "reply [" << reply << "]";
  }
}

TEST(Reply, NumbersBeyondSinglePrecisionOverflow) {
  // &H10000 and &O200000 are both 65536, one past the largest 16-bit value, so they overflow
  // although a single could hold them.
  for (const char* reply : {"1E39", "-1E39", "3.5E38", "1D400", "&H10000", "&O200000"}) {
    EXPECT_EQ(parse_number_reply(reply).status, NumberReplyStatus::overflow)
        << "reply [" << reply << "]";
  }
}

// The decimal text goes to single precision in one rounding. This text lies
// just above the midpoint between 1 and the next float, so it belongs to the
// upper one; through double it would first land on the midpoint itself and
// then tie to the even float below.
TEST(Reply, DecimalTextRoundsOnceToSinglePrecision) {
  const char* text = "1.0000000596046447753906251";
  const float above = std::nextafter(1.0f, 2.0f);
  // Makes sure that the text tells the two ways apart: through double it does give 1, so the next
  // check would fail for a parser that rounds twice.
  ASSERT_EQ(static_cast<float>(std::strtod(text, nullptr)), 1.0f);
  EXPECT_EQ(parse_number_reply(text).value, above);
  EXPECT_EQ(parse_number_reply("1.0000000596046447753906249").value, 1.0f);
}

}  // namespace
}  // namespace football

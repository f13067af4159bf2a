#include "text/masks.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>

namespace football {
namespace {

struct Case {
  const char* mask;
  float value;
  const char* text;
};

TEST(Masks, OneFieldRoundingSignAndOverflow) {
  const Case cases[] = {
      {"###.##", 3.5f, "  3.50"},
      {"###.##", 0.0f, "  0.00"},
      {"###.##", 0.25f, "  0.25"},
      {"###.##", -0.25f, " -0.25"},
      {"###.##", 100.0f, "100.00"},
      {"###.##", 12.345f, " 12.35"},
      {"###.##", 999.999f, "%1000.00"},
      {"###.##", -99.999f, "%-100.00"},
      {"###.##", -0.004f, " -0.00"},
      {"###.##", 1234.567f, "%1234.57"},
      {"###.##", -123.456f, "%-123.46"},
      {"###.##", 12345678.0f, "% 12.35E+06"},
      {"###", 2.5f, "  3"},
      {"###", -2.5f, " -3"},
      {"###", 0.4f, "  0"},
      {"###", -0.4f, " -0"},
      {"###", 999.5f, "%1000"},
      {"###", -0.0f, "  0"},
      {"##", 14.0f, "14"},
      {"##", 100.0f, "%100"},
      {"##", -9.5f, "%-10"},
      {"####", -999.0f, "-999"},
      {"####", 12345.0f, "%12345"},
      {"####    ", 7.0f, "   7    "},
      {".##", 0.0f, ".00"},
      {".##", 3.0f, "%3.00"},
      {"#####.#", -16777215.0f, "%-16777215.0"},
      {"#.##", 0.5f, "0.50"},
      {"#.##", -0.5f, "-.50"},  // no room for the 0 beside the sign
      {"##.#", -0.04f, "-0.0"},
      {"#.###", 9.9996f, "%10.000"},
      {"##", -0.4f, "-0"},
      {"#", -0.4f, "%-0"},
      {"#", 0.6f, "1"},
      {"##.#", 99.94f, "99.9"},
      {"##.#", 99.95f, "99.9"},  // the single nearest 99.95 is 99.9499969
      {"##.#", 99.96f, "%100.0"},
      {"########.########", 0.5f, "       0.50000000"},
      {"########.##", 16777.215f, "   16777.21"},
      // A value no number has shows as 0, with the sign of an infinity.
      {"###", std::numeric_limits<float>::infinity(), "  0"},
      {"###", -std::numeric_limits<float>::infinity(), " -0"},
      {"###.##", std::numeric_limits<float>::quiet_NaN(), "  0.00"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(format_masked(c.mask, {c.value}), c.text)
        << "mask \"" << c.mask << "\" value " << c.value;
  }
}

// Beyond four extra positions the field takes exponent notation in its own
// shape; a mantissa that rounds up to a new digit moves the exponent.
TEST(Masks, ExponentOverflow) {
  const Case cases[] = {
      {"###", 9950000.0f, "%9950000"},         {"###", -123456.0f, "%-123456"},
      {"###", 12345678.0f, "% 12E+06"},        {"###", -1234567.0f, "%-12E+05"},
      {"###", 99500000.0f, "% 10E+07"},        {"####", 99960000.0f, "%99960000"},
      {"####", 123456789.0f, "% 123E+06"},     {"####", -12345678.0f, "%-123E+05"},
      {"####", 999600000.0f, "% 100E+07"},     {"####", 3e38f, "% 300E+36"},
      {"###.##", -12345678.0f, "%-12.35E+06"}, {"###.##", 99999992.0f, "% 10.00E+07"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(format_masked(c.mask, {c.value}), c.text)
        << "mask \"" << c.mask << "\" value " << c.value;
  }
}

TEST(Masks, LiteralsFollowEachField) {
  EXPECT_EQ(format_masked("####     ####     ", {3.0f, 12.0f}), "   3       12     ");
  EXPECT_EQ(format_masked("####     ####    ####      ####     ####    ####",
                          {1.0f, -2.0f, 10.5f, 1234.0f, 12345.0f, 0.0f}),
            "   1       -2      11      1234     %12345       0");
  EXPECT_EQ(format_masked("####     ####     ####      ####     ####     ####",
                          {16.0f, 0.0f, 0.0f, -0.5f, 9999.4f, 2.0f}),
            "  16        0        0        -1     9999        2");
}

// A mask of many fields gives the text of its fields one by one, and stops
// where the values run out.
TEST(Masks, ManyFieldsGiveTheTextOfTheirPieces) {
  const std::string_view mask = "## #.# ## #.# ## #.# ## #.# ## #.# end";  // ten fields
  const auto pieces = [](int count) {
    std::string text;
    for (int i = 0; i < count; ++i) {
      text += format_masked(i % 2 == 0 ? "## " : "#.# ", {static_cast<float>(i) * 1.25f});
    }
    return text;
  };
  EXPECT_EQ(format_masked(mask, {0, 1.25f, 2.5f, 3.75f, 5, 6.25f, 7.5f, 8.75f, 10, 11.25f}),
            pieces(10) + "end");
  EXPECT_EQ(format_masked(mask, {0, 1.25f, 2.5f, 3.75f, 5, 6.25f, 7.5f, 8.75f, 10}), pieces(9));
  EXPECT_EQ(format_masked(mask, {0, 1.25f, 2.5f, 3.75f, 5}), pieces(5));
}

// A whole value from 0 up that fits its field is its digits after blanks
// and zeros after the point, in every shape of field up to eight places on
// each side and beside the text around it.
TEST(Masks, AFittingWholeValueIsItsDigitsAfterBlanks) {
  for (int places = 1; places <= 9; ++places) {
    for (int decimals = -1; decimals <= 8; ++decimals) {
      std::string field(static_cast<std::size_t>(places), '#');
      if (decimals >= 0) field += "." + std::string(static_cast<std::size_t>(decimals), '#');
      const std::string mask = "<" + field + ">" + field;
      for (const long n : {0L, 7L, 10L, 99L, 4096L, 65535L, 9999999L, 16777215L}) {
        const std::string digits = std::to_string(n);
        if (digits.size() > static_cast<std::size_t>(places)) continue;
        std::string shown(static_cast<std::size_t>(places) - digits.size(), ' ');
        shown += digits;
        if (decimals >= 0) shown += "." + std::string(static_cast<std::size_t>(decimals), '0');
        const float v = static_cast<float>(n);
        EXPECT_EQ(format_masked(std::string_view(mask), {v, v}), "<" + shown + ">" + shown)
            << mask << " " << n;
      }
    }
  }
}

// A field far into a long text, or a very wide one, is written as any other:
// the text of its pieces.
TEST(Masks, AFieldFarIntoTheTextOrVeryWide) {
  const std::string far = std::string(300, '-') + "###" + " " + "#.#";
  const std::string wide = "<" + std::string(300, '#') + ">";
  for (const float v : {0.0f, 7.0f, -2.5f, 99.95f, 1234.5f}) {
    EXPECT_EQ(format_masked(std::string_view(far), {v, v}),
              std::string(300, '-') + format_masked("###", {v}) + " " + format_masked("#.#", {v}))
        << v;
    EXPECT_EQ(format_masked(std::string_view(far), {v}),
              std::string(300, '-') + format_masked("###", {v}) + " ")
        << v;
  }
  EXPECT_EQ(format_masked(std::string_view(wide), {5}), "<" + std::string(299, ' ') + "5>");
  EXPECT_EQ(format_masked(std::string_view(wide), {-2.5f}), "<" + std::string(298, ' ') + "-3>");
  EXPECT_EQ(format_masked(std::string_view(wide), {}), "<");
}

}  // namespace
}  // namespace football

#include "console/masks.h"

#include <gtest/gtest.h>

#include <array>
#include <limits>
#include <string>
#include <vector>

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

// A mask read when the program is compiled gives the text of one read as it
// runs.
TEST(Masks, AMaskReadAtCompileTimeGivesTheSameText) {
  constexpr Mask kRow = "Team ####     ###.## .## of ##";
  for (const float v : {0.0f, -1.5f, 12.0f, 999.99f, 123456.0f}) {
    EXPECT_EQ(format_masked(kRow, {v, v, v, v}),
              format_masked(std::string_view("Team ####     ###.## .## of ##"), {v, v, v, v}))
        << v;
  }
}

// A mask of more fields than one Mask holds gives the text of its fields one
// by one, and stops where the values run out in any of its parts.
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

// A field's text is written into room made for it beforehand: no value,
// however far it overflows its field, gives more than the mask's room.
TEST(Masks, NoValueOverrunsTheRoomMadeForIt) {
  const float values[] = {0.0f,       -0.0f,      0.4f,          -0.4f,       9.5f,
                          -9.5f,      99.95f,     -99.95f,       1234.5678f,  -16777215.0f,
                          16777216.0f, 123456789.0f, -999999999.0f, 3.4e38f,     -3.4e38f,
                          1e-38f,     -1e-38f,    1e-45f,        -1.17549435e-38f};
  for (const char* text : {"#", "##", "###", "#.#", ".#", ".##", "###.##", "#.###", "##  ##.# "}) {
    const Mask mask{std::string_view(text)};
    for (const float v : values) {
      EXPECT_LE(format_masked(mask, {v, v}).size(), mask.most_length())
          << "mask \"" << text << "\" value " << v;
    }
  }
}

// A row's text in room of its own is the text of the string form, for a
// mask that fits the room, one of more fields than a Mask holds, and one too
// long for the room; values running out stop both at the same field.
TEST(Masks, TextInRoomIsTheSameText) {
  const std::string long_mask = std::string(200, '-') + " ### ";
  const std::string many = "# # # # # # # # # # ##.#";
  for (const std::string& text : {std::string("Team ####     ###.## .## of ##"), many, long_mask}) {
    const Mask mask{std::string_view(text)};
    for (const std::initializer_list<float> values :
         {std::initializer_list<float>{1.5f, -2, 1234567, 0.25f, 9, 9, 9, 9, 9, 9, 99.95f},
          std::initializer_list<float>{3}}) {
      MaskedRoom room;
      EXPECT_EQ(format_masked(mask, values, room), format_masked(mask, values)) << text;
    }
  }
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

// A mask of whole-number fields is laid out in place, over a copy of its
// text; the same fields behind a text too long for that are written one by
// one, each value through its digits. Both give the same text for every
// whole value a field of up to four places can show, the values around
// their limits, and values that are not laid out in place: negative, -0,
// not whole, too big for the field, not finite; in any field of a row,
// with the values running out too.
TEST(Masks, AValueLaidOutInPlaceIsTheTextOfTheFieldsOneByOne) {
  constexpr float kInfinity = std::numeric_limits<float>::infinity();
  std::vector<float> values;
  for (int n = 0; n <= 10000; ++n) values.push_back(static_cast<float>(n));
  for (const float v : {-0.0f,       -1.0f,       -9.0f,
                        -10.0f,      -99.0f,      -999.0f,
                        -1000.0f,    -0.4f,       0.4f,
                        0.5f,        0.49999997f, 1.5f,
                        9.5f,        9.49999905f, 99.5f,
                        999.4f,      999.5f,      9999.4f,
                        9999.5f,     10000.5f,    1e-45f,
                        1e-38f,      0.001f,      12345.0f,
                        16777215.0f, 16777216.0f, 16777218.0f,
                        1e10f,       3.4e38f,     -3.4e38f,
                        kInfinity,   -kInfinity,  std::numeric_limits<float>::quiet_NaN()}) {
    values.push_back(v);
  }
  const std::string pad(Mask::kLongestInPlace + 1, '-');
  for (const std::string text :
       {"#", "##", "###", "####", "<#>", "(##)", "[###]", "x####y", "# ## ### ####",
        "####     ####    ####      ####     ####    ####", "####     ####     "}) {
    const Mask in_place{std::string_view(text)};
    const std::string behind = pad + text;
    const Mask one_by_one{std::string_view(behind)};
    ASSERT_EQ(in_place.plan(), Mask::Plan::in_place) << text;
    ASSERT_EQ(one_by_one.plan(), Mask::Plan::by_fields) << text;
    // The text of the fields one by one, without the text before them.
    const auto by_fields = [&](std::string written) {
      EXPECT_EQ(written.compare(0, pad.size(), pad), 0) << text;
      return written.substr(pad.size());
    };
    for (const float v : values) {
      // The value in each field in turn, beside values laid out in place.
      for (std::size_t field = 0; field < in_place.field_count(); ++field) {
        std::array<float, 6> r = {1, 20, 300, 4000, 5, 6};
        r[field] = v;
        EXPECT_EQ(format_masked(in_place, {r[0], r[1], r[2], r[3], r[4], r[5]}),
                  by_fields(format_masked(one_by_one, {r[0], r[1], r[2], r[3], r[4], r[5]})))
            << "mask \"" << text << "\" value " << v << " in field " << field;
      }
    }
    EXPECT_EQ(format_masked(in_place, {}), by_fields(format_masked(one_by_one, {}))) << text;
    EXPECT_EQ(format_masked(in_place, {7}), by_fields(format_masked(one_by_one, {7}))) << text;
  }
}

// A mask of a field too far into its text, or too wide, to be kept in a
// Mask's bytes is read again as it is written: the text of its pieces.
TEST(Masks, AFieldFarIntoTheTextOrVeryWideIsWrittenAsRead) {
  const std::string far = std::string(300, '-') + "###" + " " + "#.#";
  const std::string wide = "<" + std::string(300, '#') + ">";
  ASSERT_EQ(Mask(std::string_view(far)).plan(), Mask::Plan::as_read);
  ASSERT_EQ(Mask(std::string_view(wide)).plan(), Mask::Plan::as_read);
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

/*
 * Pins the byte layout of the cumulative statistics file and the behaviour of its loader and
 * saver, using an in-memory file system. Layout tests build the expected text from number_text and
 * compare it with the encoder's output: one line of three numbers per team and column, then a 0x1A
 * mark and fill up to a multiple of 128 bytes. Reading tests go the other way: they put hand-made
 * bytes under kFile, load them into the fixture's tables and compare with the state the bytes came
 * from. Failure tests check the message and also that the tables, output string or old file are as
 * they were.
 */
#include "storage/statistics_file.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include "league/teams.h"
#include "storage/memory_file_system.h"
#include "text/number_text.h"
#include "text/reply.h"

namespace football {
namespace {

const std::string kFile = "CMLT1985.DAT";

// Every cell of every table different, with signs and halves.
SeasonStatistics sample_state() {
  // The values are whole numbers and halves, which a float holds exactly, so a load can be
  // compared with == and no tolerance. Team 28, column 6 gives 2806, -286 and 11.
  SeasonStatistics s;
  for (int k = 1; k <= kBuiltInTeams; ++k) {
    for (int c = 1; c <= kColumns; ++c) {
      s.points_table[k][c] = static_cast<float>(100 * k + c);
      s.record_table[k][c] = static_cast<float>(-(10 * k + c));
      s.spread_table[k][c] = static_cast<float>(k - c) * 0.5f;
    }
  }
  return s;
}

void expect_same_tables(const SeasonStatistics& got, const SeasonStatistics& expected) {
  EXPECT_EQ(got.points_table, expected.points_table);
  EXPECT_EQ(got.record_table, expected.record_table);
  EXPECT_EQ(got.spread_table, expected.spread_table);
}

// The 504 numbers of the tables in file order, each as `item(value)`,
// joined by `separator(i)` placed after number i (0 to 503).
std::string numbers_of(const SeasonStatistics& s,
                       const std::function<std::string(int)>& separator) {
  std::string text;
  int i = 0;
  for (int k = 1; k <= kBuiltInTeams; ++k) {
    for (int c = 1; c <= kColumns; ++c) {
      // Points, record, spread within a cell, so number i belongs to cell i / 3 and table i % 3.
      // Tests that place a special separator at a given i rely on this order.
      for (float v : {s.points_table[k][c], s.record_table[k][c], s.spread_table[k][c]}) {
        text += number_text(v) + separator(i++);
      }
    }
  }
  return text;
}

// Splits at CR LF and drops whatever follows the last one, so the end mark and its fill never show
// up as a line.
std::vector<std::string> lines_of(const std::string& bytes) {
  std::vector<std::string> lines;
  size_t start = 0;
  for (size_t end; (end = bytes.find("\r\n", start)) != std::string::npos; start = end + 2) {
    lines.push_back(bytes.substr(start, end - start));
  }
  return lines;
}

// GoogleTest makes a new fixture for each test, so every test begins with its own file system and
// tables. The helpers share both members: load_failure and load overwrite s when the loader fills
// it, while save takes its tables as an argument and leaves s alone.
class StatisticsFile : public ::testing::Test {
 protected:
  std::string load_failure(const std::string& bytes) {
    files.put(kFile, bytes);
    return load_cumulative_statistics(files, kFile, kBuiltInTeams, s).message();
  }
  // A failed ASSERT here returns from load() alone; the calling test records the failure and still
  // runs its later comparisons.
  void load() { ASSERT_TRUE(load_cumulative_statistics(files, kFile, kBuiltInTeams, s).ok()); }
  Status save(const SeasonStatistics& statistics) {
    return save_cumulative_statistics(files, kFile, kBuiltInTeams, statistics);
  }

  // The file's bytes; a missing file fails the test.
  std::string stored() const {
    const auto bytes = files.contents(kFile);
    // EXPECT rather than ASSERT, because ASSERT needs a function returning void. After a missing
    // file the empty string goes back to the caller.
    EXPECT_TRUE(bytes) << kFile << " is missing";
    return bytes.value_or("");
  }

  MemoryFileSystem files;
  SeasonStatistics s;
};

TEST_F(StatisticsFile, ALineIsThreeNumbersEachFollowedByABlankThenCrLf) {
  s.points_table[1][1] = 24;
  s.record_table[1][1] = 10;
  s.spread_table[1][1] = 3;
  s.points_table[2][3] = -3;
  s.spread_table[2][3] = 5;
  const std::string bytes = encode_cumulative_statistics(s, kBuiltInTeams);
  // number_text puts a blank where a minus sign would stand, and the separator adds another, hence
  // two blanks between positive numbers. The line is 3 + 1 + 3 + 1 + 2 + 1 characters plus CR LF,
  // 13 bytes, so the next line starts at offset 13.
  EXPECT_EQ(bytes.substr(0, 13), " 24  10  3 \r\n");
  EXPECT_EQ(bytes.substr(13, 11), " 0  0  0 \r\n");
  const std::vector<std::string> lines = lines_of(bytes);
  ASSERT_EQ(lines.size(), 168u);
  EXPECT_EQ(lines[6 * (2 - 1) + 3 - 1], "-3  0  5 ");
  EXPECT_EQ(lines[6 * (2 - 1) + 3 - 1][0], '\x2d');
}

TEST_F(StatisticsFile, AnAllZeroTableStillHas168LinesThenTheMarkAndFill) {
  std::string expected;
  for (int line = 0; line < 168; ++line) expected += " 0  0  0 \r\n";
  expected += '\x1a';
  // 168 lines of 11 bytes make 1848, the mark makes 1849, and 71 more 0x1A bytes reach 1920, which
  // is 15 blocks of 128.
  expected += std::string(1920 - expected.size(), '\x1a');
  EXPECT_EQ(encode_cumulative_statistics(s, kBuiltInTeams), expected);
}

TEST_F(StatisticsFile, LinesGoTeamByTeamAndColumnByColumnInWholeBlocks) {
  s = sample_state();
  s.points_table[28][6] = 12345678;  // long numbers never wrap the line
  s.record_table[28][6] = -0.004f;
  const std::string bytes = encode_cumulative_statistics(s, kBuiltInTeams);
  EXPECT_EQ(bytes.size() % 128, 0u);
  const std::vector<std::string> lines = lines_of(bytes);
  ASSERT_EQ(lines.size(), 168u);
  for (int k = 1; k <= kBuiltInTeams; ++k) {
    for (int c = 1; c <= kColumns; ++c) {
      EXPECT_EQ(lines[6 * (k - 1) + c - 1], number_text(s.points_table[k][c]) + " " +
                                                number_text(s.record_table[k][c]) + " " +
                                                number_text(s.spread_table[k][c]) + " ")
          << k << "/" << c;
    }
  }
  EXPECT_EQ(lines.back(), " 1.234568E+07 -.004  11 ");
  // The fill holds no CR LF, so the last one found ends the last line of numbers. The first 0x1A
  // must then stand right there, which shows that none occurs among the numbers.
  const size_t end_of_lines = bytes.rfind("\r\n") + 2;
  EXPECT_EQ(bytes[end_of_lines], '\x1a');
  EXPECT_EQ(bytes.find('\x1a'), end_of_lines);
}

// Each line is its three numbers' texts whatever they are: lines of zeros
// of either sign, lines of one zero short of them, counts of one to eight
// digits, and values with other texts. statistics_file_bytes gives the same
// bytes.
TEST_F(StatisticsFile, EveryLineIsItsNumbersTextsWhateverTheyAre) {
  struct Line {
    float points, record, spread;
  };
  const Line lines[] = {
      {0, 0, 0},
      {-0.0f, 0, 0},
      {0, -0.0f, -0.0f},
      {0, 0, 1},
      {1, 0, 0},
      {0, 0.5f, 0},
      {0, 0, -1},
      {9, 10, 99},
      {100, 999, 1000},
      {9999, 10000, 99999},
      {100000, 999999, 1000000},
      {9999999, -9999999, 10000000},
      {-0.004f, 12345678, 0.25f},
      {160, 5, 5},
  };
  std::vector<std::string> expected;
  for (int k = 1; k <= kBuiltInTeams; ++k) {
    for (int c = 1; c <= kColumns; ++c) {
      // There are 14 patterns for 168 cells, so each is used 12 times. Team 3, column 3 is cell 14
      // and starts the list again.
      const Line& line = lines[(6 * (k - 1) + c - 1) % std::size(lines)];
      s.points_table[k][c] = line.points;
      s.record_table[k][c] = line.record;
      s.spread_table[k][c] = line.spread;
      expected.push_back(number_text(line.points) + " " + number_text(line.record) + " " +
                         number_text(line.spread) + " ");
    }
  }
  const std::string bytes = encode_cumulative_statistics(s, kBuiltInTeams);
  EXPECT_EQ(lines_of(bytes), expected);
  EXPECT_EQ(bytes.size() % 128, 0u);
  EXPECT_EQ(bytes.find('\x1a'), bytes.rfind("\r\n") + 2);
  // The string starts out filled, so output appended to it instead of replacing it would fail the
  // comparison.
  std::string saved = "before";
  ASSERT_TRUE(statistics_file_bytes(s, kBuiltInTeams, saved).ok());
  EXPECT_EQ(saved, bytes);
}

// A value with no number text is refused wherever it stands, in a line of
// zeros too, and the bytes asked for are left as they were.
TEST_F(StatisticsFile, AValueWithNoTextIsRefusedWhereverItStands) {
  // The pointer to member lets a single list of cases choose the table as well as the cell. The
  // cases include the very first number of the file and the very last, where 503 good numbers come
  // before the refused one.
  struct Case {
    StatTable SeasonStatistics::*table;
    int team, column;
    float value;
  };
  const Case cases[] = {
      {&SeasonStatistics::points_table, 1, 1, INFINITY},
      {&SeasonStatistics::record_table, 1, 1, NAN},
      {&SeasonStatistics::spread_table, 1, 1, -INFINITY},
      {&SeasonStatistics::points_table, 14, 3, NAN},
      {&SeasonStatistics::spread_table, kBuiltInTeams, kColumns, INFINITY},
  };
  for (const bool zeros : {true, false}) {
    for (const Case& c : cases) {
      SCOPED_TRACE(testing::Message()
                   << zeros << " " << c.team << "/" << c.column << " " << c.value);
      SeasonStatistics statistics = zeros ? SeasonStatistics{} : sample_state();
      (statistics.*c.table)[c.team][c.column] = c.value;
      std::string bytes = "last week";
      EXPECT_EQ(statistics_file_bytes(statistics, kBuiltInTeams, bytes).message(), "Overflow");
      EXPECT_EQ(bytes, "last week");
    }
  }
}

TEST_F(StatisticsFile, SavedTablesLoadBackExactly) {
  // The index moves on by three per team, so team 1 takes values 0 to 2, team 2 takes 3 to 5, team
  // 3 takes 6 to 8 and team 4 starts over. Points therefore see 9999999, -1000000 and 0 in turn.
  // Each value has a text that reads back to the same float.
  const float values[] = {9999999, -9999999, 1234567, -1000000, 7, -1, 0, 0.5f, -27.25f};
  SeasonStatistics saved = sample_state();
  int i = 0;
  for (int k = 1; k <= kBuiltInTeams; ++k) {
    saved.points_table[k][1] = values[i++ % 9];
    saved.record_table[k][2] = values[i++ % 9];
    saved.spread_table[k][3] = values[i++ % 9];
  }
  ASSERT_TRUE(save(saved).ok());
  EXPECT_EQ(stored(), encode_cumulative_statistics(saved, kBuiltInTeams));
  // The directory must list the saved file alone, so a temporary file left behind by the save
  // would fail here.
  EXPECT_EQ(files.names(), std::vector<std::string>{kFile});
  load();
  expect_same_tables(s, saved);
}

TEST_F(StatisticsFile, TheReaderDependsOnlyOnTheOrderOfTheNumbers) {
  const SeasonStatistics expected = sample_state();
  struct Case {
    const char* name;
    std::string bytes;
  };
  // The separators come on top of the blank that number_text already puts before a positive
  // number. Line ends are placed both where the program puts them, after every third number, and
  // elsewhere: after every seventh, a line end falls inside a cell's three numbers. Index 503 is
  // the last number, which in one case has nothing at all after it.
  const Case cases[] = {
      {"all on one line", numbers_of(expected, [](int) { return " "; }) + "\r\n\x1a"},
      {"commas, LF line ends, no mark",
       numbers_of(expected, [](int i) { return i % 3 == 2 ? "\n" : ","; })},
      {"CR line ends, tabs",
       numbers_of(expected, [](int i) { return i % 7 == 6 ? "\r" : "\t"; }) + "\x1a"},
      {"blanks around commas, CR LF",
       numbers_of(expected, [](int i) { return i % 2 ? "  ,  " : " \r\n   "; })},
      {"nothing after the last number",
       numbers_of(expected, [](int i) { return i == 503 ? "" : " "; })},
      {"anything after the mark",
       numbers_of(expected, [](int) { return " "; }) + "\x1a" + "junk 1 2 3\r\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    files.put(kFile, c.bytes);
    // Clears what the previous case loaded; otherwise a load that stored nothing would still
    // match.
    s = SeasonStatistics{};
    load();
    expect_same_tables(s, expected);
  }
}

// Lines as the program writes them beside lines that differ from them by a
// byte, each line its own case, all read as their three numbers; a line that
// looks like the program's up to a bad item names the file.
TEST_F(StatisticsFile, TheProgramsOwnLinesReadAsAnyOther) {
  // Used as snprintf formats with three int arguments, so each entry must keep exactly three %d.
  // The ten shapes rotate over the 168 lines, which puts neighbouring lines in different forms.
  const char* const shapes[] = {
      " %d  %d  %d \r\n",   // the program's own
      "  %d  %d  %d \r\n",  // a second blank before the first
      " %d  %d  %d\r\n",    // no blank after the last
      " %d  %d  %d \n",     // LF alone
      " %d  %d  %d \r",     // CR alone
      " %d\t %d  %d \r\n",  // a tab between
      " %d,%d,%d \r\n",     // commas
      "%d  %d  %d \r\n",    // no blank at the start
      " %d  %d  %d  \r\n",  // two blanks at the end
      " -%d  %d  %d \r\n",  // a minus sign
  };
  SeasonStatistics expected{};
  std::string bytes;
  int line = 0;
  for (int k = 1; k <= kBuiltInTeams; ++k) {
    for (int c = 1; c <= kColumns; ++c, ++line) {
      const char* const shape = shapes[line % std::size(shapes)];
      // Counts of one to eight digits.
      const int a = line % 9 == 8 ? 12345678 : line * 37 % 10000000;
      const int b = k;
      const int d = c * 1000000;
      char text[80];
      std::snprintf(text, sizeof text, shape, a, b, d);
      bytes += text;
      expected.points_table[k][c] = static_cast<float>(shape[1] == '-' ? -a : a);
      expected.record_table[k][c] = static_cast<float>(b);
      expected.spread_table[k][c] = static_cast<float>(d);
    }
  }
  files.put(kFile, bytes + "\x1a");
  load();
  expect_same_tables(s, expected);
  // The first line is good and the second breaks at its third item, so the loader has to notice an
  // error after a line that it accepted.
  EXPECT_EQ(load_failure(" 1  2  3 \r\n 4  5  6x \r\n" + bytes), "Bad number in " + kFile);
}

TEST_F(StatisticsFile, AnEmptyItemReadsAsZero) {
  const SeasonStatistics expected = sample_state();
  const std::string bytes = numbers_of(expected, [](int) { return " "; });
  // The line of team 1, column 1 becomes "7,,9": an empty record item
  // between two commas.
  files.put(kFile, "7,,9\r\n" + bytes.substr(bytes.find(" 102 ")));
  // A nonzero start value shows that the empty item stores a zero rather than leaving the cell
  // alone.
  s.record_table[1][1] = 55;
  load();
  EXPECT_EQ(s.points_table[1][1], 7);
  EXPECT_EQ(s.record_table[1][1], 0);
  EXPECT_EQ(s.spread_table[1][1], 9);
  EXPECT_EQ(s.points_table[1][2], 102);
  EXPECT_EQ(s.spread_table[28][6], expected.spread_table[28][6]);
}

// An item reads as a typed reply of it reads: digits, leading zeros, more
// digits than a single holds, signs, fractions and the other forms.
TEST_F(StatisticsFile, AnItemReadsAsAReplyOfItWould) {
  const std::string bytes = numbers_of(sample_state(), [](int) { return " "; });
  // Cuts off the first number, 101, and keeps the blank after it, so each item takes its place and
  // the next number is still -11. Checking that -11 shows that the item was read as exactly one
  // number.
  const std::string rest = bytes.substr(bytes.find(' ', bytes.find_first_not_of(' ')));
  for (const std::string item :
       {"0", "7", "0000007", "9999999", "10000000", "16777217", "123456789012345678901234567890",
        "-3", "+3", "1.5", "7%", "&H10", "1E2", "0.0000001"}) {
    files.put(kFile, item + rest);
    load();
    const NumberReply reply = parse_number_reply(item);
    // The expected value comes from parse_number_reply itself, so this test ties the loader to the
    // reply parser, also for 16777217, which a float cannot hold exactly.
    ASSERT_EQ(reply.status, NumberReplyStatus::ok) << item;
    EXPECT_EQ(s.points_table[1][1], reply.value) << item;
    EXPECT_EQ(s.record_table[1][1], -11) << item;
  }
}

TEST_F(StatisticsFile, AMissingFileEndsTheRunAndIsNotCreated) {
  s = sample_state();
  const SeasonStatistics before = s;
  const Status loaded = load_cumulative_statistics(files, kFile, kBuiltInTeams, s);
  EXPECT_EQ(loaded.message(), "File not found");
  EXPECT_EQ(loaded.cause(), kFile + ": file not found");
  EXPECT_FALSE(files.contents(kFile));
  expect_same_tables(s, before);
}

TEST_F(StatisticsFile, DataEndingBeforeTheLastNumberIsInputPastEnd) {
  const SeasonStatistics full = sample_state();
  s = full;
  // Makes the tables differ from the data at the first cell. A loader that stored numbers as it
  // read them would put 101 here before running out of data, and the comparison with before would
  // show it.
  s.points_table[1][1] = 999;
  const SeasonStatistics before = s;
  const std::string all = numbers_of(full, [](int) { return " "; });
  // Besides empty and blank input, two cases stop one number short. In the third, the mark follows
  // number 502, so the last number lies beyond it. In the fourth, rfind starts before the final
  // blank and finds the one in front of the last number, 11, which is cut away.
  const std::string cases[] = {
      "", "  \r\n",
      numbers_of(full, [](int i) { return i == 502 ? "\x1a" : " "; }),  // mark after 503
      all.substr(0, all.rfind(' ', all.size() - 2)) + "\r\n",           // 503 numbers
  };
  for (const std::string& bytes : cases) {
    EXPECT_EQ(load_failure(bytes), "Input past end") << bytes.size();
    expect_same_tables(s, before);
  }
}

TEST_F(StatisticsFile, AnItemThatIsNoNumberNamesTheFile) {
  const SeasonStatistics full = sample_state();
  for (const char* bad : {"12abc", "1.2.3", "1E39", "\"5\"", "--4"}) {
    const std::string bytes =
        numbers_of(full, [&](int i) { return i == 49 ? std::string(" ") + bad + " " : " "; });
    EXPECT_EQ(load_failure(bytes), "Bad number in CMLT1985.DAT") << bad;
    EXPECT_EQ(s.points_table, SeasonStatistics{}.points_table);
  }
}

TEST_F(StatisticsFile, AFailedSaveKeepsTheOldFileByteForByte) {
  struct Case {
    FileCall call;
    int error_number;
    const char* message;
  };
  // One entry per stage of a save, from making the temporary file to renaming it, each with the
  // error number it meets and the message expected for it. Writing appears twice because its
  // message depends on the error number.
  const Case cases[] = {
      {FileCall::make_temp, ENFILE, "Too many files"},  {FileCall::write, ENOSPC, "Disk full"},
      {FileCall::write, EIO, "Device I/O Error"},       {FileCall::fsync, ENOSPC, "Disk full"},
      {FileCall::rename, EACCES, "Disk Write Protect"},
  };
  const std::string old_bytes = encode_cumulative_statistics(s, kBuiltInTeams);
  files.put(kFile, old_bytes);
  // The new tables differ from the zeros in the old file, so a partial or completed replacement
  // would show in the bytes.
  SeasonStatistics changed = sample_state();
  for (const Case& c : cases) {
    SCOPED_TRACE(file_call_name(c.call));
    files.reset();
    files.fail_call(c.call, 1, c.error_number);
    EXPECT_EQ(save(changed).message(), c.message);
    EXPECT_EQ(stored(), old_bytes);
    EXPECT_EQ(files.names(), std::vector<std::string>{kFile});
    EXPECT_EQ(files.open_descriptors(), 0u);
  }
}

TEST_F(StatisticsFile, ASaveKeepsThePermissionsOfTheFile) {
  files.put(kFile, "old");
  // A save that renames a new file into place has to carry the old mode over to it. The old
  // contents are not valid statistics, so the save must also work without being able to read them.
  files.chmod(kFile, 0640);
  ASSERT_TRUE(save(s).ok());
  EXPECT_EQ(files.permissions(kFile), 0640u);
  EXPECT_EQ(stored(), encode_cumulative_statistics(s, kBuiltInTeams));
}

}  // namespace
}  // namespace football

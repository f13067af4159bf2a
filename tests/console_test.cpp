/*
 * Checks the console layer by running it against in-memory devices and comparing what reached each
 * side. A test queues typed replies, drives the console, then reads the printer bytes, the screen
 * grid, the device transcript or the cursor column. The screen and the printer keep separate
 * columns but follow the same rules for fit, wrap and advance, so several tests run both. Replies
 * have to be queued before the prompt that reads them, because a prompt without input ends the
 * run. Ends of a run arrive as a thrown RunEnd, which small helpers catch and turn into a status
 * or a message to compare.
 */
#include "console/console.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "console/memory_device.h"
#include "console/run_end.h"
#include "error_line.h"

namespace football {
namespace {

// The printer gets CR LF at a line end, while the screen text and the transcript use a bare "\n",
// so expected strings for the two sides differ.
const std::string kCrLf = "\r\n";

// GoogleTest builds a new fixture for each test, so columns and output start fresh there. Within
// one test they carry over, which is why loops over cases create their own MemoryConsole.
class ConsoleTest : public ::testing::Test {
 protected:
  void reply(const std::vector<std::string>& lines) { io.device.add_replies(lines); }
  // Runs `step` and returns the status of the RunEnd it must throw.
  template <typename Step>
  int run_end_status(Step step) {
    // Only RunEnd is caught, so another exception reaches GoogleTest as a failure of its own. When
    // nothing is thrown, the test is marked failed and -1 is returned.
    try {
      step();
    } catch (const RunEnd& end) {
      return end.status;
    }
    ADD_FAILURE() << "the run did not end";
    return -1;
  }
  const std::string& printed() const { return io.printer.bytes(); }
  std::string screen() const { return con.screen().text(); }

  // Has to stay declared before `con`, which is bound to a member of it; members are initialized
  // in declaration order.
  MemoryConsole io;
  Console& con = io.console;
};

// An item of `length` characters is written after `start_column` characters; `new_line` tells
// whether it is expected to move to the next line as a whole.
struct FitCase {
  int start_column;
  int length;
  bool new_line;
};

// An item moves to a new line when the column plus its length exceeds 80 and the line is not
// empty: 70 + 15 = 85 moves, 65 + 15 = 80 stays.
TEST_F(ConsoleTest, TextThatDoesNotFitStartsANewLineOnBothChannels) {
  const FitCase cases[] = {
      {70, 15, true},   // 10 left, 15 needed
      {65, 15, false},  // exactly fits
      {79, 1, false},  {79, 2, true},
      {0, 100, false},  // nothing to gain from a new line at the start
  };
  for (const FitCase& c : cases) {
    for (Channel ch : {Channel::screen, Channel::printer}) {
      MemoryConsole fresh;
      const std::string lead(c.start_column, 'a');
      const std::string item(c.length, 'b');
      fresh.console.write_text(ch, lead);
      fresh.console.write_text(ch, item);
      // `end` counts from the start of the line the item begins on. A line that reaches 80 ends by
      // itself, so 65 + 15 leaves column 0, and 100 characters from column 0 leave column 20.
      const int end = c.new_line ? c.length : c.start_column + c.length;
      EXPECT_EQ(fresh.console.column(ch), end % 80)
          << "start " << c.start_column << " length " << c.length;
      if (ch == Channel::screen) {
        // Rows count from 1. The item of 100 characters from column 0 gives 1 + 0 + 100 / 80 = row
        // 2.
        EXPECT_EQ(fresh.console.screen().row(), 1 + (c.new_line ? 1 : 0) + end / 80);
      } else if (c.length < 80) {
        // The expected bytes have no line end inside the item, so an item long enough to wrap is
        // left out here.
        EXPECT_EQ(fresh.printer.bytes(),
                  lead + (c.new_line ? kCrLf : "") + item + (end == 80 ? kCrLf : ""));
      }
    }
  }
}

TEST_F(ConsoleTest, NumbersCountTheirTrailingBlankInTheFit) {
  con.write_text(Channel::printer, std::string(74, 'a'));
  con.write_number(Channel::printer, 1985);  // " 1985 " just fills the line
  con.write_number(Channel::printer, 7);
  EXPECT_EQ(printed(), std::string(74, 'a') + " 1985 " + kCrLf + " 7 ");

  // 75 characters plus the six of " 1985 " make 81, so the number moves down. The screen text
  // leaves out its trailing blank, but the column still counts it and stands at 6.
  con.write_text(Channel::screen, std::string(75, 'a'));
  con.write_number(Channel::screen, 1985);
  EXPECT_EQ(screen(), std::string(75, 'a') + "\n 1985");
  EXPECT_EQ(con.column(Channel::screen), 6);
}

// The 80th character already ends the line, so the explicit line end then closes the empty line
// after it. With 79 characters the line is still open and is merely ended.
TEST_F(ConsoleTest, AFullLineFollowedByALineEndGivesAnEmptyLine) {
  for (int length : {79, 80}) {
    MemoryConsole fresh;
    for (Channel ch : {Channel::screen, Channel::printer}) {
      fresh.console.write_text(ch, std::string(length, 'x'));
      fresh.console.end_line(ch);
      fresh.console.write_text(ch, "y");
    }
    const bool empty_line = length == 80;
    EXPECT_EQ(fresh.printer.bytes(),
              std::string(length, 'x') + kCrLf + (empty_line ? kCrLf : "") + "y");
    const std::string screen_lines = std::string(length, 'x') + (empty_line ? "\n\n" : "\n") + "y";
    EXPECT_EQ(fresh.console.screen().text(), screen_lines);
    EXPECT_EQ(fresh.device.transcript(), screen_lines);
  }
}

TEST_F(ConsoleTest, LongTextWrapsAfterColumn80) {
  const std::string text = std::string(80, 'a') + std::string(20, 'b');
  con.write_text(Channel::screen, text);
  con.write_text(Channel::printer, text);
  EXPECT_EQ(screen(), std::string(80, 'a') + "\n" + std::string(20, 'b'));
  EXPECT_EQ(io.device.transcript(), screen());
  EXPECT_EQ(printed(), std::string(80, 'a') + kCrLf + std::string(20, 'b'));
  EXPECT_EQ(con.column(Channel::printer), 20);
}

TEST_F(ConsoleTest, MaskedOutputIgnoresTheFitRule) {
  con.write_text(Channel::printer, std::string(78, 'a'));
  // The mask gives "  5": its two blanks fill columns 79 and 80, the line ends, and the digit
  // falls on the next. Under the fit rule all three characters would have moved together.
  con.write_masked(Channel::printer, "###", {5});
  EXPECT_EQ(printed(), std::string(78, 'a') + "  " + kCrLf + "5");
}

// `target` counts columns from 1, whereas column() counts the characters before the cursor from 0.
// Target 10 is thus reached with nine characters on the line.
struct AdvanceCase {
  std::string before;
  int target;
  std::string written;  // after `before`; "|" stands for a line end
};

// After " 5 " the next column is 4, so six blanks lead to 10. After twelve characters it is 13,
// already past 10, so the line ends and nine blanks follow.
TEST_F(ConsoleTest, AdvanceToColumn) {
  const AdvanceCase cases[] = {
      {" 5 ", 10, std::string(6, ' ')},
      {std::string(12, 't'), 10, "|" + std::string(9, ' ')},
      {std::string(9, 't'), 10, ""},                          // already there
      {std::string(10, 't'), 10, "|" + std::string(9, ' ')},  // one past it
      {"", 0, ""},                                            // below 1 counts as 1
      {"abc", -4, "|"},
      {"", 85, std::string(4, ' ')},  // ((85 - 1) mod 80) + 1 = 5
      {"", 80, std::string(79, ' ')},
      {std::string(79, 't'), 80, ""},
  };
  for (const AdvanceCase& c : cases) {
    MemoryConsole fresh;
    fresh.console.write_text(Channel::printer, c.before);
    fresh.console.advance_to_column(Channel::printer, c.target);
    std::string expected = c.before;
    for (char ch : c.written) expected += ch == '|' ? kCrLf : std::string(1, ch);
    EXPECT_EQ(fresh.printer.bytes(), expected) << c.before.size() << " to " << c.target;

    fresh.console.write_text(Channel::screen, c.before);
    fresh.console.advance_to_column(Channel::screen, c.target);
    EXPECT_EQ(fresh.console.column(Channel::screen), fresh.console.column(Channel::printer));
  }
}

TEST_F(ConsoleTest, AdvanceOnTheScreenCountsFromAPlacedCursor) {
  con.place_cursor(5, 28);
  // From column 28 two blanks reach 30. If the count ignored the placed cursor, "x" would land
  // elsewhere.
  con.advance_to_column(Channel::screen, 30);
  con.write_text(Channel::screen, "x");
  EXPECT_EQ(con.screen().at(5, 30), 'x');
}

TEST_F(ConsoleTest, FormFeedLeavesThePrinterColumnAnd140CountsAsOne) {
  con.write_text(Channel::printer, "ab");
  con.send_byte(12);
  EXPECT_EQ(con.column(Channel::printer), 2);
  con.send_byte(140);
  EXPECT_EQ(con.column(Channel::printer), 3);
  con.end_line(Channel::printer);
  con.write_text(Channel::printer, std::string(79, 'x'));
  con.send_byte(140);  // the 80th counted byte ends the line by itself
  con.write_text(Channel::printer, "next");
  EXPECT_EQ(printed(), "ab\x0c\x8c" + kCrLf + std::string(79, 'x') + "\x8c" + kCrLf + "next");
}

TEST_F(ConsoleTest, ClearAndPlaceCursorReachTheGridAndTheTranscript) {
  con.write_text(Channel::screen, "old");
  // Clearing empties the grid, but the transcript keeps "old" and adds a marker line. The empty
  // rows above the placed cursor show up in the grid alone; the transcript gets just the indent of
  // four blanks.
  con.clear_screen();
  con.place_cursor(3, 5);
  con.write_text(Channel::screen, "here");
  EXPECT_EQ(screen(), "\n\n    here");
  EXPECT_EQ(con.column(Channel::screen), 8);
  EXPECT_EQ(io.device.transcript(), "old\n[clear screen]\n    here");
}

// Text written in pieces of any size gives the grid and the device what
// the whole text in one piece gives, wraps after column 80 included, and so
// is the screen a prompt shows.
TEST_F(ConsoleTest, TextInPiecesShowsAsTheWholeText) {
  std::string text;
  for (int i = 0; i < 230; ++i) text += static_cast<char>('a' + i % 26);
  // Replays the same script on a fresh console with the text cut into pieces of `piece`
  // characters, which must not be 0 or the loop would not advance. The results are the column, the
  // screen at the prompt, the transcript and the final screen.
  const auto shown = [&](std::size_t piece) {
    MemoryConsole m;
    m.device.add_replies({"y"});
    m.console.write_masked_text(Channel::screen, "lead");
    m.console.place_cursor(2, 5);
    for (std::size_t at = 0; at < text.size(); at += piece) {
      // Masked text skips the fit rule. With write_text a piece could jump to a new line depending
      // on its size, and the results would differ.
      m.console.write_masked_text(Channel::screen, std::string_view(text).substr(at, piece));
    }
    // Read before the prompt, which moves the cursor.
    const int column = m.console.column(Channel::screen);
    m.console.ask_text("ok");
    m.console.write_masked_text(Channel::screen, "after");
    m.console.end_line(Channel::screen);
    m.console.write_masked_text(Channel::screen, "end");
    m.console.finish_run();
    return std::vector<std::string>{std::to_string(column), m.device.screens().at(0),
                                    m.device.transcript(), m.device.final_screen()};
  };
  const std::vector<std::string> whole = shown(text.size());
  EXPECT_EQ(whole[0], "74");  // 4 + 230 characters: 76 on row 2, 80 on row 3, 74
  EXPECT_EQ(whole[1].substr(0, 12), "lead\n    abc");
  EXPECT_EQ(whole[2].substr(0, 12), "lead\n    abc");
  // Row 2 has 76 free columns from column 5, so 75 stops one short of the wrap, 76 ends right on
  // it and 80 crosses it.
  for (const std::size_t piece : {1u, 7u, 12u, 75u, 76u, 80u}) {
    EXPECT_EQ(shown(piece), whole) << piece;
  }
}

// "Week number" was written as ordinary text, not passed as the prompt, so the retry has nothing
// but the question mark to repeat. The device keeps one screen per prompt, taken before the reply
// is typed.
TEST_F(ConsoleTest, RetryAfterATextAndAnEmptyPromptShowsTheQuestionMarkAlone) {
  reply({"x", "5"});
  con.write_text(Channel::screen, "Week number");
  EXPECT_EQ(con.ask_number(""), 5.0f);
  const std::vector<std::string> screens = {"Week number?", "Week number? x\n?Redo from start\n?"};
  EXPECT_EQ(io.device.screens(), screens);
  EXPECT_EQ(screen(), "Week number? x\n?Redo from start\n? 5");
  EXPECT_EQ(con.screen().row(), 4);
  EXPECT_EQ(con.column(Channel::screen), 0);
}

TEST_F(ConsoleTest, OverflowStandsOnItsOwnLineBeforeTheRedo) {
  // 1E39 is beyond the largest float, about 3.4E38. Here "Score" is the prompt itself, so the
  // retry shows it again.
  reply({"1E39", ""});
  EXPECT_EQ(con.ask_number("Score"), 0.0f);  // an empty reply gives 0
  EXPECT_EQ(screen(), "Score? 1E39\nOverflow\n?Redo from start\nScore?");
}

TEST_F(ConsoleTest, TextRepliesAreRetriedUntilTheyCanBeRead) {
  // A bare comma makes the reply unreadable, while quotes keep it as part of the text and are
  // themselves dropped. Blanks around an unquoted reply are removed.
  reply({"a,b", "\"a,b\"", "  yes  "});
  EXPECT_EQ(con.ask_text("Name"), "a,b");
  EXPECT_EQ(screen(), "Name? a,b\n?Redo from start\nName? \"a,b\"");
  EXPECT_EQ(con.ask_text(""), "yes");
}

TEST_F(ConsoleTest, TheEditorKeepsAtMost255Characters) {
  reply({std::string(256, 'a'), std::string(250, 'b') + "\txy"});
  EXPECT_EQ(con.ask_text(""), std::string(255, 'a'));
  EXPECT_EQ(io.device.beeps(), 1);
  // After "? " and 250 characters the screen column is 252: the Tab fills
  // up to 256 with four blanks, "x" is the 255th character, "y" is refused.
  EXPECT_EQ(con.ask_text(""), std::string(250, 'b') + "    x");
  // The count runs on over both replies, one refused character in each.
  EXPECT_EQ(io.device.beeps(), 2);
}

TEST_F(ConsoleTest, BackspaceRubsOutTheLastCharacterAndBeepsOnAnEmptyReply) {
  reply({"\bab\bc"});
  EXPECT_EQ(con.ask_text(""), "ac");
  EXPECT_EQ(io.device.beeps(), 1);
  EXPECT_EQ(screen(), "? ac");
  // The transcript keeps the backspace as it was sent, while the grid shows the result. The first
  // backspace had nothing to rub out and left no trace but the beep.
  EXPECT_EQ(io.device.transcript(), "? ab\bc\n");
}

TEST_F(ConsoleTest, TabStoresBlanksUpToTheNextStop) {
  reply({"ab\tc", "\t1"});
  EXPECT_EQ(con.ask_text(""), "ab    c");  // "? ab" ends at column 4, the stop is 8
  con.write_text(Channel::screen, std::string(6, 'w'));
  EXPECT_EQ(con.ask_number(""), 1.0f);  // "wwwwww? " already sits on a stop
  // Stops lie on the screen column, not on the length of the reply. The prompt ends at column 8,
  // so the Tab adds a full eight blanks and "1" is the 17th character.
  EXPECT_EQ(con.screen().row_text(2).substr(0, 17), "wwwwww?         1");
}

TEST_F(ConsoleTest, UnusableKeysBeepAndAreIgnored) {
  // The literal is split because a hex escape takes in all hex digits that follow: "\x012" would
  // be one character.
  reply(
      {"1\x01"
       "2"});
  EXPECT_EQ(con.ask_number(""), 12.0f);
  EXPECT_EQ(io.device.beeps(), 1);
}

TEST_F(ConsoleTest, BreakShowsBreakOnANewLineAndEndsTheRun) {
  reply(
      {"ab\x03"
       "cd"});
  EXPECT_EQ(run_end_status([&] { con.ask_text("Name"); }), kExitBreak);
  EXPECT_EQ(screen(), "Name? ab\n*Break*");
  EXPECT_EQ(con.column(Channel::screen), 0);
}

TEST_F(ConsoleTest, TheEndOfTheInputEndsTheRunLikeTheBreakKey) {
  EXPECT_EQ(run_end_status([&] { con.ask_number(""); }), kExitBreak);
  EXPECT_EQ(screen(), "?\n*Break*");
}

// A device whose only key is a signal: the run ends without "*Break*".
class SignalDevice : public Device {
 public:
  // The key carries the exit status and whether to show the break text, and the console passes
  // both on as given.
  Key read_key(const ScreenGrid&) override {
    Key key;
    key.kind = KeyKind::interrupt;
    key.status = 143;
    key.show_break = false;
    return key;
  }
};

TEST_F(ConsoleTest, ASignalEndsTheRunWithItsStatusAndNoBreakText) {
  SignalDevice device;
  Console signalled(device, io.printer);
  EXPECT_EQ(run_end_status([&] { signalled.ask_text("Name"); }), 143);
  EXPECT_EQ(signalled.screen().text(), "Name?");
}

TEST_F(ConsoleTest, FatalErrorEndsTheOpenLineAndShowsWhereTheFailureWasRaised) {
  con.write_text(Channel::screen, "Loading");
  // Has to stay directly above the call, since the failure records the line it is raised on.
  const int line_number = __LINE__ + 1;
  con.fatal_error(Status::failure("File not found"));
  EXPECT_EQ(con.screen().row_text(1).substr(0, 8), "Loading ");
  const std::string line = screen().substr(screen().find('\n') + 1);
  EXPECT_EQ(error_line_message(line), "File not found") << line;
  char code[16];
  std::snprintf(code, sizeof code, "0035:%04X", line_number);
  EXPECT_NE(line.find(code), std::string::npos) << line;
  EXPECT_EQ(con.screen().row(), 3);
}

TEST_F(ConsoleTest, TheFirstGroupOfTheLocationTellsTheMessageApart) {
  const std::pair<const char*, const char*> cases[] = {
      {"File not found", "0035"},
      {"Device Fault", "0019"},
      {"Overflow", "0006"},
      {"Some other failure", "00FF"},
  };
  for (const auto& [message, group] : cases) {
    MemoryConsole fresh;
    fresh.console.fatal_error(Status::failure(message));
    // The 16 is " at address " with 12 characters plus the four of the group. A message without a
    // group of its own gets 00FF.
    EXPECT_EQ(fresh.console.screen().text().substr(0, std::string(message).size() + 16),
              std::string(message) + " at address " + group)
        << message;
  }
}

// A helper of the kind the printer ports and the storage keep: its own
// parameter defaults to its caller's line and is passed on.
Status disk_full_at_caller(SourceLine where = SourceLine::here()) {
  // `where` has to be handed on; left out, the default would record this line instead of the
  // caller's.
  return Status::system_failure("Disk full", 28, where);
}

TEST(SourceLineTest, EveryWayOfRaisingAFailureKeepsTheLineOfTheOutermostCall) {
  const unsigned failure_line = __LINE__ + 1;
  const Status failure = Status::failure("Overflow");
  EXPECT_EQ(failure.where().line, failure_line);

  const unsigned system_line = __LINE__ + 1;
  const Status system = Status::system_failure("Disk full", 28);
  EXPECT_EQ(system.where().line, system_line);
  EXPECT_EQ(system.error_number(), 28);

  const unsigned helper_line = __LINE__ + 1;
  const Status helper = disk_full_at_caller();
  EXPECT_EQ(helper.where().line, helper_line);

  Status ended;
  // Two lines ahead, because `try` stands between this line and the call.
  const unsigned ended_line = __LINE__ + 2;
  try {
    end_run("Overflow");
  } catch (const RunEnd& end) {
    ended = end.failure;
  }
  EXPECT_EQ(ended.message(), "Overflow");
  EXPECT_EQ(ended.where().line, ended_line);
}

// The failure that a RunEnd thrown by `step` carries.
std::string run_end_failure(const std::function<void()>& step) {
  try {
    step();
  } catch (const RunEnd& end) {
    // A run that ended with another status yields that status as text, so a comparison with a
    // message fails and shows what happened.
    return end.status == kExitFatal ? end.failure.message()
                                    : "status " + std::to_string(end.status);
  }
  return "no RunEnd";
}

TEST_F(ConsoleTest, APlacedCursorOutsideTheScreenIsAnIllegalFunctionCall) {
  // Each pair breaks just one limit: rows run from 1 to 25 and columns from 1 to 80. The far
  // corner is accepted below.
  const std::pair<int, int> outside[] = {{0, 1}, {26, 1}, {1, 0}, {1, 81}};
  // Named copies rather than a structured binding: clang before 16 cannot
  // capture a binding in a lambda.
  for (const auto& cell : outside) {
    const int row = cell.first;
    const int column = cell.second;
    MemoryConsole fresh;
    EXPECT_EQ(run_end_failure([&] { fresh.console.place_cursor(row, column); }),
              "Illegal function call")
        << row << "," << column;
  }
  con.place_cursor(25, 80);
  EXPECT_EQ(con.screen().row(), 25);
}

TEST_F(ConsoleTest, APrinterWriteFailureEndsTheRunWithItsMessage) {
  con.write_text(Channel::printer, "first");
  // Set after "first" is out, so the failure hits the second write, of which no byte is kept.
  io.printer.fail_writes_with("Device Fault");
  EXPECT_EQ(run_end_failure([&] { con.write_text(Channel::printer, "second"); }), "Device Fault");
  EXPECT_EQ(printed(), "first");
}

TEST_F(ConsoleTest, ThePrinterClosesAndTheScreenIsHandedBackOnce) {
  con.write_text(Channel::printer, "x");
  con.write_text(Channel::screen, "bye");
  EXPECT_TRUE(con.close_printer().ok());
  // A repeated close reports success without closing the device again, and a repeated finish_run
  // leaves the output as it was.
  EXPECT_TRUE(con.close_printer().ok());
  con.finish_run();
  con.finish_run();
  EXPECT_EQ(io.printer.closes(), 1);
  EXPECT_EQ(io.device.transcript(), "bye");
  EXPECT_EQ(io.device.final_screen(), "bye");
}

TEST_F(ConsoleTest, AFailedPrinterCloseIsReturned) {
  con.write_text(Channel::printer, "x");
  io.printer.fail_close_with("Device Fault");
  // Unlike a failed write, a failed close throws no RunEnd; the caller gets the status and has to
  // check it.
  EXPECT_EQ(con.close_printer().message(), "Device Fault");
}

}  // namespace
}  // namespace football

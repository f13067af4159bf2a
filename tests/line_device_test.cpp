#include "console/line_device.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <unistd.h>

#include <algorithm>
#include <string>
#include <vector>

#include "console/console.h"
#include "console/printer_port.h"
#include "console/run_end.h"
#include "console/screen_grid.h"
#include "console/signals.h"

namespace football {
namespace {

// A line device on two pipes. The input is written in full and closed
// before the device reads, so its end is a real end of input; the output
// pipe is read without waiting.
class LineDeviceTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_EQ(pipe(in_), 0);
    ASSERT_EQ(pipe(out_), 0);
    ASSERT_EQ(fcntl(out_[0], F_SETFL, O_NONBLOCK), 0);
  }
  void TearDown() override {
    for (int fd : {in_[0], in_[1], out_[0], out_[1]}) {
      if (fd >= 0) close(fd);
    }
  }

  void give_input(const std::string& text) {
    ASSERT_EQ(write(in_[1], text.data(), text.size()), static_cast<ssize_t>(text.size()));
    close(in_[1]);
    in_[1] = -1;
  }

  std::string output() {
    std::string all;
    char chunk[4096];
    ssize_t n;
    while ((n = read(out_[0], chunk, sizeof chunk)) > 0) all.append(chunk, n);
    return all;
  }

  // The keys of the next reply as text: characters as they are, a tab as
  // "<tab>", Enter as "|", the end of input as "<end>".
  std::string next_reply(LineDevice& device) {
    std::string keys;
    for (int i = 0; i < 1000; ++i) {
      Key key = device.read_key(grid_);
      switch (key.kind) {
        case KeyKind::character:
          keys += key.ch;
          break;
        case KeyKind::tab:
          keys += "<tab>";
          break;
        case KeyKind::enter:
          return keys + "|";
        case KeyKind::interrupt:
          EXPECT_EQ(key.status, 130);
          EXPECT_TRUE(key.show_break);
          return keys + "<end>";
        default:
          return keys + "<unexpected key>";
      }
    }
    return keys + "<no end>";
  }

  int in_[2] = {-1, -1};
  int out_[2] = {-1, -1};
  ScreenGrid grid_;
};

TEST_F(LineDeviceTest, EachInputLineIsOneReply) {
  struct Case {
    const char* name;
    std::string input;
    std::vector<std::string> replies;
  };
  const Case cases[] = {
      {"plain lines", "yes\n12\n", {"yes|", "12|", "<end>"}},
      {"CR before LF dropped", "yes\r\n\r\n", {"yes|", "|", "<end>"}},
      {"last line without LF", "a\nlast", {"a|", "last|", "<end>"}},
      {"empty lines", "\n\n", {"|", "|", "<end>"}},
      {"tab kept, control bytes dropped",
       "\ta\x01"
       "b\x1b[A\x7f\n",
       {"<tab>ab[A|", "<end>"}},
      {"bytes above 127 kept", "caf\xc3\xa9\n", {"caf\xc3\xa9|", "<end>"}},
      {"C1 bytes kept in the reply",
       "\x9b"
       "1m\xc3\x89\n",
       {"\x9b"
        "1m\xc3\x89|",
        "<end>"}},
      {"only control bytes, no LF", "\x02", {"|", "<end>"}},
      {"no input at all", "", {"<end>", "<end>"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TearDown();
    SetUp();
    give_input(c.input);
    LineDevice device(in_[0], out_[1]);
    for (const std::string& reply : c.replies) EXPECT_EQ(next_reply(device), reply);
  }
}

TEST_F(LineDeviceTest, LongLineKeepsItsFirst255Characters) {
  std::string line(300, 'x');
  line[254] = 'y';
  line[255] = 'z';
  give_input(line + "\nnext\n");
  LineDevice device(in_[0], out_[1]);
  EXPECT_EQ(next_reply(device), line.substr(0, 255) + "|");
  EXPECT_EQ(next_reply(device), "next|");
}

TEST_F(LineDeviceTest, LongLinesAcrossManyReadsStayApart) {
  // More than one read's worth, so lines cross the device's chunks.
  std::string input;
  for (int i = 0; i < 2000; ++i) input += std::to_string(i) + "\r\n";
  ASSERT_GT(input.size(), 8192u);
  give_input(input);
  LineDevice device(in_[0], out_[1]);
  for (int i = 0; i < 2000; ++i) ASSERT_EQ(next_reply(device), std::to_string(i) + "|");
  EXPECT_EQ(next_reply(device), "<end>");
}

TEST_F(LineDeviceTest, ScreenOutputIsWrittenAsTranscriptBeforeEachRead) {
  give_input("y\n");
  LineDevice device(in_[0], out_[1]);
  device.on_text("Football predictor");
  device.on_line_end();
  device.on_text("Week number");
  device.on_text("? ");
  EXPECT_EQ(output(), "");  // nothing goes out before a read or the finish
  device.read_key(grid_);
  EXPECT_EQ(output(), "Football predictor\nWeek number? ");
  device.on_text("y");
  device.on_line_end();
  device.on_cursor(3, 5);
  device.on_text("x");
  device.on_clear();
  device.finish(grid_);
  EXPECT_EQ(output(), "y\n    x\n[clear screen]\n");
}

// No byte of the screen text, typed replies included, can reach a terminal
// as a control: C0, DEL and C1 bytes are written as "?", one for one;
// printable ASCII and the other bytes above 127 as they are.
TEST_F(LineDeviceTest, ControlBytesOfTheTextAreShownAsQuestionMarks) {
  struct Case {
    const char* name;
    std::string text;
    std::string shown;
  };
  const Case cases[] = {
      {"printable ASCII", " Hello, world ~", " Hello, world ~"},
      {"CSI as one byte",
       "\x9b"
       "2J",
       "?2J"},
      {"the ends of the C1 range", "\x80\x9f", "??"},
      {"escape sequence", "\x1b[31mred", "?[31mred"},
      {"other C0 bytes and DEL", std::string("\0\a\b\t\r\x7f", 6), "??????"},
      {"a C1 control in UTF-8",
       "\xc2\x9b"
       "2J",
       "\xc2?2J"},
      {"UTF-8 letters clear of the C1 range", "caf\xc3\xa9 a\xc3\xb1o", "caf\xc3\xa9 a\xc3\xb1o"},
      {"UTF-8 letters with a C1 byte", "\xc3\x89t\xc3\xa9 \xe2\x82\xac",
       "\xc3?t\xc3\xa9 \xe2?\xac"},
      {"Latin-1 letters", "\xa0\xe9\xff", "\xa0\xe9\xff"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(shown_text(c.text), c.shown);
    // The same through the device, between lines and around a rub-out, which
    // keep their own form.
    TearDown();
    SetUp();
    give_input("");
    LineDevice device(in_[0], out_[1]);
    device.on_text("? ");
    for (char ch : c.text) device.on_text(std::string_view(&ch, 1));  // typed key by key
    device.on_rub_out();
    device.on_line_end();
    device.on_text(c.text);
    device.finish(grid_);
    EXPECT_EQ(output(), "? " + c.shown + "\b\n" + c.shown);
  }
}

// Every one of the 256 byte values, in one piece and key by key: the 32 C0
// bytes, DEL and the 32 C1 bytes become "?", all the others stay.
TEST_F(LineDeviceTest, EveryByteValueIsShownAsItselfOrAQuestionMark) {
  std::string all;
  std::string shown;
  for (int byte = 0; byte < 256; ++byte) {
    all += static_cast<char>(byte);
    const bool control = byte < 32 || (byte >= 127 && byte < 160);
    shown += control ? '?' : static_cast<char>(byte);
  }
  ASSERT_EQ(std::count(shown.begin(), shown.end(), '?'), 65 + 1);  // and '?' itself
  EXPECT_EQ(shown_text(all), shown);
  give_input("");
  LineDevice device(in_[0], out_[1]);
  device.on_text(all);
  device.on_line_end();
  for (char ch : all) device.on_text(std::string_view(&ch, 1));
  device.finish(grid_);
  EXPECT_EQ(output(), shown + "\n" + shown);
}

TEST_F(LineDeviceTest, WriteFailureOfTheTranscriptDoesNotStopTheReplies) {
  signal(SIGPIPE, SIG_IGN);
  close(out_[0]);
  out_[0] = -1;
  give_input("a\n");
  LineDevice device(in_[0], out_[1]);
  device.on_text("lost");
  EXPECT_EQ(next_reply(device), "a|");
  EXPECT_EQ(next_reply(device), "<end>");
}

class NoPrinter : public PrinterPort {
 public:
  Status write(std::string_view) override { return {}; }
  Status close() override { return {}; }
};

// A console over the line device types each line into its reply key by
// key: a long line is cut to 255 characters, a tab fills to the next stop,
// control bytes are dropped, and the transcript shows every echo where it
// wraps.
TEST_F(LineDeviceTest, EachLineIsTypedIntoItsReply) {
  const std::string lines[] = {
      "",
      "yes",
      std::string(77, 'a'),   // the echo ends in column 80, after the prompt's 3
      std::string(78, 'b'),   // and one past it: wraps
      std::string(300, 'd'),  // cut to 255
      "a\tb",                 // "A? a" takes 4 columns: the tab fills to the stop at 8
      "x\x01y\r",             // control bytes dropped
  };
  std::string input;
  for (const std::string& line : lines) input += line + "\n";
  give_input(input);
  LineDevice line_device(in_[0], out_[1]);
  NoPrinter printer;
  Console con(line_device, printer);
  std::vector<std::string> replies;
  for (std::size_t i = 0; i < std::size(lines); ++i) replies.push_back(con.ask_text("A"));
  try {
    con.ask_text("end");
    ADD_FAILURE() << "a reply after the end of the input";
  } catch (const RunEnd& end) {
    EXPECT_EQ(end.status, 130);
  }
  con.finish_run();
  const std::vector<std::string> expected = {
      "", "yes", std::string(77, 'a'), std::string(78, 'b'), std::string(255, 'd'), "a    b", "xy"};
  EXPECT_EQ(replies, expected);
  const std::string typed = "A? \nA? yes\nA? " + std::string(77, 'a') + "\n\nA? " +
                            std::string(77, 'b') + "\nb\nA? " + std::string(77, 'd') + "\n" +
                            std::string(80, 'd') + "\n" + std::string(80, 'd') + "\n" +
                            std::string(18, 'd') + "\nA? a    b\nA? xy\nend? ";
  EXPECT_EQ(output(), typed + "\n*Break*\n");
}

// Signal handlers of the program, installed for one test and taken away again.
class LineDeviceSignals : public LineDeviceTest {
 protected:
  void SetUp() override {
    LineDeviceTest::SetUp();
    for (int i = 0; i < kCount; ++i) sigaction(kSignals[i], nullptr, &saved_[i]);
    install_signal_handlers();
    install_quit_handler();
    clear_pending_signal();
  }
  void TearDown() override {
    for (int i = 0; i < kCount; ++i) sigaction(kSignals[i], &saved_[i], nullptr);
    clear_pending_signal();
    LineDeviceTest::TearDown();
  }

  static constexpr int kCount = 5;
  static constexpr int kSignals[kCount] = {SIGTERM, SIGHUP, SIGINT, SIGPIPE, SIGQUIT};
  struct sigaction saved_[kCount];
};

TEST_F(LineDeviceSignals, NotedSignalEndsTheRunAtTheNextKey) {
  struct Case {
    int signal_number;
    int status;
    bool show_break;
  };
  for (Case c : {Case{SIGTERM, 143, false}, Case{SIGHUP, 129, false}, Case{SIGINT, 130, true},
                 Case{SIGQUIT, 131, false}}) {
    SCOPED_TRACE(c.signal_number);
    TearDown();
    SetUp();
    give_input("abc\ndef\n");
    LineDevice device(in_[0], out_[1]);
    EXPECT_EQ(device.read_key(grid_).ch, 'a');
    raise(c.signal_number);  // in the middle of a reply, with more input waiting
    Key key = device.read_key(grid_);
    EXPECT_EQ(key.kind, KeyKind::interrupt);
    EXPECT_EQ(key.status, c.status);
    EXPECT_EQ(key.show_break, c.show_break);
  }
}

TEST_F(LineDeviceSignals, FirstSignalCounts) {
  raise(SIGHUP);
  raise(SIGTERM);
  EXPECT_EQ(pending_signal(), SIGHUP);
  EXPECT_EQ(signal_key(pending_signal()).status, 129);
}

}  // namespace
}  // namespace football

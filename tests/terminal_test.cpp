// The full-screen back end: its key map and too-small message, and the real
// thing in a tmux window when the window is too small and when a run ends
// with an error. Whole runs on a terminal are in e2e_terminal_test.cpp, the
// signals on a terminal in kill_test.cpp.

#include <curses.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "console/terminal_device.h"
#include "memory_run.h"
#include "temp_dir.h"
#include "text_lines.h"
#include "tmux_window.h"

namespace football {
namespace {

TEST(TerminalKeys, KeyCodesMapToEditorKeys) {
  struct Case {
    int code;
    KeyKind kind;
    char ch;
  };
  // Bytes above 127 never reach the screen, C1 controls (CSI 0x9B) least of
  // all.
  const Case cases[] = {
      {'a', KeyKind::character, 'a'}, {' ', KeyKind::character, ' '},
      {'~', KeyKind::character, '~'}, {'"', KeyKind::character, '"'},
      {'\r', KeyKind::enter, 0},      {'\n', KeyKind::enter, 0},
      {KEY_ENTER, KeyKind::enter, 0}, {KEY_BACKSPACE, KeyKind::backspace, 0},
      {127, KeyKind::backspace, 0},   {8, KeyKind::backspace, 0},
      {'\t', KeyKind::tab, 0},        {27, KeyKind::other, 0},
      {1, KeyKind::other, 0},         {KEY_UP, KeyKind::other, 0},
      {KEY_F(1), KeyKind::other, 0},  {0xe9, KeyKind::other, 0},
      {0x80, KeyKind::other, 0},      {0x9b, KeyKind::other, 0},
      {0x9f, KeyKind::other, 0},      {0xff, KeyKind::other, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.code);
    Key key = terminal_key(c.code);
    EXPECT_EQ(key.kind, c.kind);
    EXPECT_EQ(key.ch, c.ch);
  }
  // The break key, and Ctrl-\, which raw mode delivers as a key instead of
  // SIGQUIT and which ends the run as that signal does.
  struct Interrupt {
    int code;
    int status;
    bool show_break;
  };
  for (const Interrupt& c : {Interrupt{3, 130, true}, Interrupt{28, 131, false}}) {
    SCOPED_TRACE(c.code);
    Key key = terminal_key(c.code);
    EXPECT_EQ(key.kind, KeyKind::interrupt);
    EXPECT_EQ(key.status, c.status);
    EXPECT_EQ(key.show_break, c.show_break);
  }
}

TEST(TerminalTooSmall, MessageWrapsAtBlanksWithinTheWidth) {
  EXPECT_EQ(too_small_message(60, 20),
            "football needs a terminal of at least 80 columns and 25 rows; this one is "
            "60x20. Please enlarge it, or press Ctrl-C to stop.");
  struct Case {
    std::string text;
    int width;
    std::vector<std::string> lines;
  };
  const Case cases[] = {
      {"one two three", 7, {"one two", "three"}},
      {"one two three", 100, {"one two three"}},
      {"  spaced   out  ", 20, {"spaced out"}},
      {"abcdefghij xy", 4, {"abcd", "efgh", "ij", "xy"}},
      {"", 10, {}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(wrap_words(c.text, c.width), c.lines) << c.text << " / " << c.width;
  }
  for (int width : {10, 38, 58, 79}) {
    for (const std::string& line : wrap_words(too_small_message(width, 5), width)) {
      EXPECT_LE(line.size(), static_cast<size_t>(width));
    }
  }
}

// Blanks and line ends made single blanks, for text the window wraps.
std::string flattened(const std::string& text) {
  std::string flat;
  for (char c : text) {
    bool blank = c == ' ' || c == '\n';
    if (blank && (flat.empty() || flat.back() == ' ')) continue;
    flat += blank ? ' ' : c;
  }
  return flat;
}

class TerminalRun : public ::testing::Test {
 protected:
  void SetUp() override { SKIP_WITHOUT_TMUX(); }

  // The screens of the in-memory console at `replies`, which end the run.
  static std::vector<std::string> screens_in_memory(const std::vector<std::string>& replies) {
    TempDir dir;
    return run_in_memory(replies).screens;
  }

  ScratchDir dir_;  // where the window's shell runs the program
};

// Too small a window shows only the message, and typing does nothing; once
// enlarged the first screen is shown whole, the message gone, and the run
// can be ended.
TEST_F(TerminalRun, SmallWindowShowsAMessageUntilItIsEnlarged) {
  const std::vector<std::string> screens = screens_in_memory({"\x03"});
  ASSERT_EQ(screens.size(), 1u);
  TmuxWindow window(dir_.path(), 60, 20);
  ASSERT_TRUE(window.started());
  window.start_program("small");
  const std::string message = flattened(too_small_message(60, 20));
  std::string last;
  ASSERT_TRUE(window.wait_until(
      [&](const std::string& s) { return contains(flattened(s), message); }, &last))
      << last;
  EXPECT_FALSE(contains(window.screen(), screens[0])) << window.screen();
  window.answer("y");  // ignored while the screen cannot be shown
  window.resize(80, 25);
  EXPECT_TRUE(window.shows(screens[0]));
  window.press("C-c");
  EXPECT_TRUE(ended_with(window.end_of("small"), kExitBreak));
}

// The printer cannot be opened: the run ends with status 1, and its error
// line is on the shell's screen once the program's screen has gone.
TEST_F(TerminalRun, FatalErrorStaysReadableAfterTheScreenIsGone) {
  // Instructions, the team list, on the printer.
  const std::vector<std::string> replies = {"y", "y", "P"};
  const std::vector<std::string> screens = screens_in_memory(replies);
  ASSERT_GE(screens.size(), replies.size());
  TmuxWindow window(dir_.path(), 80, 25);
  ASSERT_TRUE(window.started());
  window.start_program("fatal", {"FOOTBALL_PRINTER=" + (dir_ / "no/such/file").string()});
  for (size_t i = 0; i < replies.size(); ++i) {
    ASSERT_TRUE(window.shows(screens[i])) << "at reply " << i;
    window.answer(replies[i]);
  }
  EXPECT_TRUE(ended_with(window.end_of("fatal"), kExitFatal));
  const std::string history = window.history();
  EXPECT_TRUE(contains(window.screen(), "Device Unavailable at address ")) << window.screen();
  EXPECT_FALSE(contains(history, "(P)rinter")) << history;
}

// SIGQUIT from outside, or Ctrl-\ typed (a key in raw mode), at the first
// prompt: the run ends with 131 and no "*Break*", and the terminal is given
// back in its own mode, the shell's screen in view again.
TEST_F(TerminalRun, QuitEndsTheRunAndGivesTheTerminalBack) {
  const std::vector<std::string> screens = screens_in_memory({"\x03"});
  ASSERT_EQ(screens.size(), 1u);
  for (const bool by_key : {false, true}) {
    SCOPED_TRACE(by_key ? "Ctrl-\\" : "SIGQUIT");
    TmuxWindow window(dir_.path(), 80, 25, TmuxWindow::AlternateScreen::off);
    ASSERT_TRUE(window.started());
    window.start_program("quit");
    ASSERT_TRUE(window.shows(screens[0]));
    if (by_key) {
      window.press("C-\\");
    } else {
      const int pid = window.program_pid("quit");
      ASSERT_GT(pid, 0);
      ASSERT_EQ(kill(pid, SIGQUIT), 0);
    }
    EXPECT_TRUE(ended_with(window.end_of("quit"), 131));
    const std::string history = window.history();
    EXPECT_TRUE(contains(history, screens[0])) << history;
    EXPECT_FALSE(contains(history, "*Break*")) << history;
    EXPECT_TRUE(window.wait_until([](const std::string& s) {
      return s.ends_with(TmuxWindow::kPrompt);
    })) << window.screen();
  }
}

// Text as the window shows it: rows without their trailing blanks, no empty
// rows at the end.
std::string as_shown(const std::string& text) {
  std::vector<std::string> rows = split(text, '\n');
  for (std::string& row : rows) row = rtrim(row);
  while (!rows.empty() && rows.back().empty()) rows.pop_back();
  std::string shown;
  for (size_t i = 0; i < rows.size(); ++i) shown += (i ? "\n" : "") + rows[i];
  return shown;
}

// A terminal the full screen cannot drive, because its type is unknown or it
// cannot place the cursor, gets the line stream after a one-line note on
// stderr: the transcript of the in-memory console, and the terminal's own
// line editing for the replies, its end of input being the break key.
TEST_F(TerminalRun, TerminalThatCannotPlaceTheCursorGetsTheLineStream) {
  std::string transcript;
  {
    TempDir memory_dir;
    transcript = run_in_memory({"n"}).transcript;  // then the end of input
  }
  // On the terminal the reply is there twice: echoed by the terminal as it
  // is typed, then by the transcript, on the next line.
  const std::string typed = "instructions? n\n";
  ASSERT_TRUE(contains(transcript, typed)) << transcript;
  transcript.replace(transcript.find(typed), typed.size(), typed + "n\n");
  struct Case {
    const char* type;
    std::string note;
  };
  const Case cases[] = {
      {"dumb", "the terminal of type \"dumb\" cannot place the cursor"},
      {"unheard-of", "cannot drive the terminal of type \"unheard-of\""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.type);
    const std::string note = "football: " + c.note + "; using plain lines\n";
    TmuxWindow window(dir_.path(), 80, 25);
    ASSERT_TRUE(window.started());
    window.start_program("plain", {std::string("TERM=") + c.type});
    const std::string first = as_shown(note + transcript.substr(0, transcript.find(typed) + 14));
    std::string last;
    ASSERT_TRUE(window.wait_until([&](const std::string& s) { return s.ends_with(first); }, &last))
        << last;
    window.answer("n");
    ASSERT_TRUE(window.wait_until(
        [&](const std::string& s) { return s.ends_with("Do you want printouts?"); }, &last))
        << last;
    window.press("C-d");
    EXPECT_TRUE(ended_with(window.end_of("plain"), kExitBreak));
    EXPECT_TRUE(contains(window.screen(), as_shown(note + transcript))) << window.screen();
  }
}

// Stopped while a reply is half typed: by Ctrl-Z, by SIGTSTP from outside,
// or by SIGSTOP to the whole job, which the program cannot catch. The first
// two give the shell the terminal in its own mode and its own screen; after
// fg the program's screen is back as it was, with the cursor after the typed
// part, and the reply goes on from there.
TEST_F(TerminalRun, StoppedRunComesBackAsItWas) {
  std::vector<std::string> screens;  // at the first reply, and after "yes"
  {
    TempDir memory_dir;
    screens = run_in_memory({"yes", "\x03"}).screens;
  }
  ASSERT_EQ(screens.size(), 2u);
  ASSERT_TRUE(screens[0].ends_with("Do you want some instructions?")) << screens[0];
  const std::string half_typed = screens[0] + " ye";
  enum class Stop { ctrl_z, sigtstp, sigstop };
  struct Case {
    const char* name;
    Stop stop;
  };
  for (const Case& c : {Case{"Ctrl-Z", Stop::ctrl_z}, Case{"SIGTSTP", Stop::sigtstp},
                        Case{"SIGSTOP to the job", Stop::sigstop}}) {
    SCOPED_TRACE(c.name);
    TmuxWindow window(dir_.path(), 80, 25);
    ASSERT_TRUE(window.started());
    window.start_program("stop");
    ASSERT_TRUE(window.shows(screens[0]));
    window.type("ye");
    ASSERT_TRUE(window.shows(half_typed));
    const std::pair<int, int> cursor = window.cursor();
    const int pid = window.program_pid("stop");
    ASSERT_GT(pid, 0);
    switch (c.stop) {
      case Stop::ctrl_z:
        window.press("C-z");
        break;
      case Stop::sigtstp:
        ASSERT_EQ(kill(pid, SIGTSTP), 0);
        break;
      case Stop::sigstop:
        ASSERT_EQ(kill(-getpgid(pid), SIGSTOP), 0);
        break;
    }
    std::string last;
    ASSERT_TRUE(
        window.wait_until([](const std::string& s) { return contains(s, "Stopped"); }, &last))
        << last;
    std::string while_stopped;
    if (c.stop == Stop::sigstop) {
      // The terminal is still in the program's mode, where Enter is a
      // carriage return that the shell does not take for a line end.
      window.type("fg");
      window.press("C-j");
    } else {
      EXPECT_FALSE(contains(last, "instructions")) << last;
      while_stopped = window.terminal_settings("stopped");
      window.answer("fg");
    }
    EXPECT_TRUE(window.shows(half_typed));
    EXPECT_EQ(window.cursor(), cursor);
    window.answer("s");
    EXPECT_TRUE(window.shows(screens[1]));  // "yes": the instructions
    window.press("C-c");
    const TerminalRunEnd end = window.end_of("stop");
    EXPECT_TRUE(ended_with(end, kExitBreak));
    if (c.stop != Stop::sigstop) {
      EXPECT_EQ(while_stopped, end.stty_before);
    }
  }
}

}  // namespace
}  // namespace football

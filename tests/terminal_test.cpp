// The full-screen back end: its key map and too-small message, and the real
// thing driven in a tmux window.

#include "console/terminal_device.h"

#include <curses.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <unistd.h>

#include <atomic>
#include <cstdlib>
#include <string>

#include "e2e_support.h"
#include "process_run.h"
#include "temp_dir.h"

namespace football {
namespace {

TEST(TerminalKeys, KeyCodesMapToEditorKeys) {
  struct Case {
    int code;
    KeyKind kind;
    char ch;
  };
  const Case cases[] = {
      {'a', KeyKind::character, 'a'},   {' ', KeyKind::character, ' '},
      {'~', KeyKind::character, '~'},   {'"', KeyKind::character, '"'},
      {'\r', KeyKind::enter, 0},        {'\n', KeyKind::enter, 0},
      {KEY_ENTER, KeyKind::enter, 0},   {KEY_BACKSPACE, KeyKind::backspace, 0},
      {127, KeyKind::backspace, 0},     {8, KeyKind::backspace, 0},
      {'\t', KeyKind::tab, 0},          {27, KeyKind::other, 0},
      {1, KeyKind::other, 0},           {KEY_UP, KeyKind::other, 0},
      {KEY_F(1), KeyKind::other, 0},    {0xe9, KeyKind::other, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.code);
    Key key = terminal_key(c.code);
    EXPECT_EQ(key.kind, c.kind);
    EXPECT_EQ(key.ch, c.ch);
  }
  Key brk = terminal_key(3);
  EXPECT_EQ(brk.kind, KeyKind::interrupt);
  EXPECT_EQ(brk.status, 130);
  EXPECT_TRUE(brk.show_break);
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

// The program started in a window of a private tmux server, with the tty
// settings noted before and after it and its exit status kept. The window
// keeps no alternate screen, so the program's last screen stays readable.
class TmuxRun {
 public:
  TmuxRun(const ScratchDir& dir, int columns, int rows, bool alternate_screen = false,
          const std::string& settings = "")
      : dir_(dir) {
    static std::atomic<int> serial{0};
    socket_ = "football-test-" + std::to_string(getpid()) + "-" + std::to_string(serial++);
    write_bytes(dir / "tmux.conf",
                        "set -g status off\n"
                        "set -g remain-on-exit on\n"
                        "set -wg alternate-screen " +
                            std::string(alternate_screen ? "on" : "off") + "\n");
    write_bytes(dir / "run.sh",
                        "#!/bin/sh\n"
                        "stty -g > stty.before\n"
                        + settings + " '" FOOTBALL_BINARY "'\n" +
                        "echo $? > status.tmp && mv status.tmp status\n"
                        "stty -g > stty.after\n"
                        "touch done\n");
    started_ = tmux("new-session -d -s run -x " + std::to_string(columns) + " -y " +
                    std::to_string(rows) + " -c '" + dir.path().string() + "' 'sh ./run.sh'") == 0;
  }
  ~TmuxRun() { tmux("kill-server"); }

  bool started() const { return started_; }

  int tmux(const std::string& arguments) const { return shell(arguments).status; }

  std::string tmux_output(const std::string& arguments) const { return shell(arguments).out; }

  // The visible window, or everything since the start (rows that scrolled
  // away included) with `all`.
  std::string screen(bool all = false) const {
    return tmux_output(std::string("capture-pane -p -t run") + (all ? " -S -" : ""));
  }

  bool wait_for_screen(const std::string& text) const {
    return wait_until([&] { return screen().find(text) != std::string::npos; });
  }

  void send_keys(const std::string& keys) const { tmux("send-keys -t run " + keys); }

  // The exit status of the program once the script is through.
  int status() const {
    if (!wait_until([&] { return std::filesystem::exists(dir_ / "done"); })) return -1;
    return std::atoi(read_bytes(dir_ / "status").c_str());
  }

  bool tty_restored() const {
    std::string before = read_bytes(dir_ / "stty.before");
    return !before.empty() && before == read_bytes(dir_ / "stty.after");
  }

 private:
  ProcessResult shell(const std::string& arguments) const {
    const std::string command = "env -u TMUX tmux -L " + socket_ + " -f '" +
                                (dir_ / "tmux.conf").string() + "' " + arguments + " 2>/dev/null";
    return run_process({"/bin/sh", "-c", command}, "", dir_.path());
  }

  const ScratchDir& dir_;
  std::string socket_;
  bool started_ = false;
};

std::string first_line(const std::string& text) { return text.substr(0, text.find('\n')); }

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

const char kFirstPrompt[] = "Do you want some instructions?";

class TerminalRun : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!have_tmux()) GTEST_SKIP() << "tmux is not installed";
  }
  ScratchDir dir_;
};

TEST_F(TerminalRun, FirstScreenAtTheTopLeftAndBreakKeyEndsTheRun) {
  TmuxRun run(dir_, 80, 25);
  ASSERT_TRUE(run.started());
  ASSERT_TRUE(run.wait_for_screen(kFirstPrompt)) << run.screen();
  EXPECT_EQ(first_line(run.screen()), kFirstPrompt);
  EXPECT_EQ(run.tmux_output("display -p -t run '#{cursor_x},#{cursor_y}'"), "31,0\n");
  run.send_keys("C-c");
  EXPECT_EQ(run.status(), 130);
  EXPECT_NE(run.screen(true).find(std::string(kFirstPrompt) + "\n*Break*\n"), std::string::npos)
      << run.screen(true);
  EXPECT_TRUE(run.tty_restored());
}

TEST_F(TerminalRun, TypedReplyWithBackspaceIsRead) {
  TmuxRun run(dir_, 80, 25);
  ASSERT_TRUE(run.started());
  ASSERT_TRUE(run.wait_for_screen(kFirstPrompt));
  // "yx", both rubbed out, then "n": no instructions, on to the printouts.
  run.send_keys("y x BSpace BSpace n Enter");
  ASSERT_TRUE(run.wait_for_screen("Do you want printouts?")) << run.screen();
  EXPECT_EQ(run.screen(true).find("Read the README"), std::string::npos);
  run.send_keys("C-c");
  EXPECT_EQ(run.status(), 130);
  EXPECT_TRUE(run.tty_restored());
}

TEST_F(TerminalRun, SmallTerminalShowsAMessageUntilItIsEnlarged) {
  TmuxRun run(dir_, 60, 20);
  ASSERT_TRUE(run.started());
  const std::string message = flattened(too_small_message(60, 20));
  ASSERT_TRUE(wait_until([&] { return flattened(run.screen()).find(message) != std::string::npos; }))
      << run.screen();
  EXPECT_EQ(run.screen().find(kFirstPrompt), std::string::npos);
  run.send_keys("y Enter");  // ignored while the screen cannot be shown
  run.tmux("resize-window -t run -x 80 -y 25");
  ASSERT_TRUE(run.wait_for_screen(kFirstPrompt)) << run.screen();
  EXPECT_EQ(first_line(run.screen()), kFirstPrompt);
  EXPECT_EQ(flattened(run.screen()).find("football needs"), std::string::npos);
  run.send_keys("C-c");
  EXPECT_EQ(run.status(), 130);
  EXPECT_TRUE(run.tty_restored());
}

TEST_F(TerminalRun, AlternateScreenGoesAwayAtTheEnd) {
  TmuxRun run(dir_, 80, 25, /*alternate_screen=*/true);
  ASSERT_TRUE(run.started());
  ASSERT_TRUE(run.wait_for_screen(kFirstPrompt));
  run.send_keys("C-c");
  EXPECT_EQ(run.status(), 130);
  EXPECT_EQ(run.screen(true).find(kFirstPrompt), std::string::npos) << run.screen(true);
  EXPECT_TRUE(run.tty_restored());
}

TEST_F(TerminalRun, FatalErrorStaysReadableAfterTheScreenIsGone) {
  TmuxRun run(dir_, 80, 25, /*alternate_screen=*/true,
              "FOOTBALL_PRINTER='" + (dir_ / "no/such/file").string() + "'");
  ASSERT_TRUE(run.started());
  ASSERT_TRUE(run.wait_for_screen(kFirstPrompt));
  // The team list on the printer, which cannot be opened.
  run.send_keys("y Enter");
  ASSERT_TRUE(run.wait_for_screen("listing of the NFL teams"));
  run.send_keys("y Enter");
  ASSERT_TRUE(run.wait_for_screen("(P)rinter"));
  run.send_keys("P Enter");
  EXPECT_EQ(run.status(), 1);
  EXPECT_NE(run.screen(true).find("Device Unavailable at address "), std::string::npos)
      << run.screen(true);
  EXPECT_TRUE(run.tty_restored());
}

TEST_F(TerminalRun, TerminationSignalEndsTheRunWithoutBreak) {
  TmuxRun run(dir_, 80, 25);
  ASSERT_TRUE(run.started());
  ASSERT_TRUE(run.wait_for_screen(kFirstPrompt));
  // The window runs the script; the program is its only child.
  const std::string shell = run.tmux_output("display -p -t run '#{pane_pid}'");
  const int shell_pid = std::atoi(shell.c_str());
  ASSERT_GT(shell_pid, 0);
  const std::string children = read_bytes("/proc/" + std::to_string(shell_pid) + "/task/" +
                                         std::to_string(shell_pid) + "/children");
  const int program_pid = std::atoi(children.c_str());
  ASSERT_GT(program_pid, 0) << children;
  ASSERT_EQ(kill(program_pid, SIGTERM), 0);
  EXPECT_EQ(run.status(), 143);
  EXPECT_EQ(run.screen(true).find("*Break*"), std::string::npos);
  EXPECT_TRUE(run.tty_restored());
}

}  // namespace
}  // namespace football

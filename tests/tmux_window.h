#pragma once
// The built program on a real terminal: a window of a tmux server of its own
// (its socket in a directory of the window's, the server killed with the
// window) running /bin/sh, in which the program is started as a user starts
// it, typed at key by key, and its screen read back.

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "process_run.h"
#include "temp_dir.h"
#include "text_lines.h"

namespace football {

inline bool have_tmux() {
  return run_process({"/bin/sh", "-c", "command -v tmux"}, "", std::filesystem::current_path())
             .status == 0;
}

// Skips the test that calls it when there is no tmux to run the program in.
#define SKIP_WITHOUT_TMUX() \
  if (!::football::have_tmux()) GTEST_SKIP() << "tmux is not installed: no terminal to run in"

// How a run of the program in the window ended: its exit status as the shell
// saw it, and the terminal settings (`stty -g`) just before and just after it.
struct TerminalRunEnd {
  bool ended = false;  // false: the program was still running at the time limit
  int status = -1;
  std::string stty_before;
  std::string stty_after;
};

class TmuxWindow {
 public:
  // With the alternate screen on, as in most terminals, the shell's screen
  // comes back when the program ends; off, the program's last screen stays
  // in the window for the test to read.
  enum class AlternateScreen { on, off };

  // The prompt of the window's shell, alone on a clean screen once started.
  static constexpr const char* kPrompt = "test$";

  // A window of `columns` x `rows` whose shell works in `dir`.
  TmuxWindow(const std::filesystem::path& dir, int columns, int rows,
             AlternateScreen alternate = AlternateScreen::on) {
    started_ = tmux({"-f",
                     "/dev/null",
                     "start-server",
                     ";",
                     "set-option",
                     "-g",
                     "default-terminal",
                     "screen",
                     ";",
                     "set-option",
                     "-g",
                     "status",
                     "off",
                     ";",
                     "set-option",
                     "-wg",
                     "alternate-screen",
                     alternate == AlternateScreen::on ? "on" : "off",
                     ";",
                     "new-session",
                     "-d",
                     "-s",
                     "w",
                     "-x",
                     std::to_string(columns),
                     "-y",
                     std::to_string(rows),
                     "-c",
                     dir.string(),
                     "/bin/sh"})
                   .status == 0;
    if (started_) type(std::string("PS1='") + kPrompt + " '; clear");
    if (started_) press("Enter");
    started_ = started_ && wait_until([](const std::string& s) { return s == kPrompt; });
  }
  ~TmuxWindow() { tmux({"kill-server"}); }
  TmuxWindow(const TmuxWindow&) = delete;
  TmuxWindow& operator=(const TmuxWindow&) = delete;

  bool started() const { return started_; }

  // The visible window in the form of the in-memory console's screens: rows
  // without their trailing blanks, no empty rows at the end.
  std::string screen() const { return trimmed(tmux({"capture-pane", "-p", "-t", "w"}).out); }

  // The same for everything the window has shown on its normal screen since
  // it started, rows that scrolled away included.
  std::string history() const {
    return trimmed(tmux({"capture-pane", "-p", "-S", "-", "-t", "w"}).out);
  }

  // Where the cursor is: column, then row, from 0.
  std::pair<int, int> cursor() const {
    const std::string at = tmux({"display", "-p", "-t", "w", "#{cursor_x},#{cursor_y}"}).out;
    return {std::atoi(at.c_str()), std::atoi(at.substr(at.find(',') + 1).c_str())};
  }

  // `text` typed as it stands; `key` pressed by its tmux name (Enter,
  // BSpace, C-c).
  void type(const std::string& text) const { tmux({"send-keys", "-t", "w", "-l", "--", text}); }
  void press(const std::string& key) const { tmux({"send-keys", "-t", "w", key}); }
  // A reply: its text, then Enter.
  void answer(const std::string& reply) const {
    if (!reply.empty()) type(reply);
    press("Enter");
  }

  void resize(int columns, int rows) const {
    tmux({"resize-window", "-t", "w", "-x", std::to_string(columns), "-y", std::to_string(rows)});
  }

  // Looks at the window until `done(screen())` holds; false after the time
  // limit, which only keeps a broken program from hanging the tests. `last`
  // gets the last screen looked at.
  template <class Done>
  bool wait_until(Done done, std::string* last = nullptr,
                  std::chrono::milliseconds limit = std::chrono::seconds(10)) const {
    return football::wait_until(
        [&] {
          const std::string s = screen();
          if (last) *last = s;
          return done(s);
        },
        limit);
  }

  // Waits until the window shows exactly `expected`.
  ::testing::AssertionResult shows(const std::string& expected) const {
    std::string last;
    if (wait_until([&](const std::string& s) { return s == expected; }, &last))
      return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "expected the screen\n"
                                         << expected << "\n---- the window shows\n"
                                         << last << "\n----";
  }

  // Starts the built program from the shell, with `env` ("NAME=value")
  // set for it alone. `tag` tells one run in this window from another. The
  // shell notes the terminal settings before and after the run, the
  // program's process id and its exit status, in a directory of the
  // window's own, so that the program's directory holds only its files.
  // The program and the notes after it run in a subshell, one job: stopped
  // (Ctrl-Z) and continued (fg) as a whole, where the shell would go on
  // with the notes of a list whose first command stopped.
  void start_program(const std::string& tag, const std::vector<std::string>& env = {}) const {
    std::string line = "stty -g > " + note(tag, "stty.before") + "; (";
    for (const std::string& setting : env) {
      const size_t eq = setting.find('=');
      line += setting.substr(0, eq + 1) + "'" + setting.substr(eq + 1) + "' ";
    }
    // sh notes its id, then becomes the program: that id is the program's.
    line += "sh -c 'echo $$ > " + note(tag, "pid") + "; exec \"$0\"' '" FOOTBALL_BINARY "'; ";
    line += "echo $? > " + note(tag, "status") + "; stty -g > " + note(tag, "stty.after") +
            "; touch " + note(tag, "done") + ")";
    answer(line);
  }

  // The terminal settings (`stty -g`) as they are now, read by a command
  // typed at the shell's prompt (while the program is stopped, say); "" when
  // the shell did not run it.
  std::string terminal_settings(const std::string& tag) const {
    const std::filesystem::path now = notes_ / (tag + ".stty.now");
    answer("stty -g > " + note(tag, "stty.now.part") + " && mv " + note(tag, "stty.now.part") +
           " " + note(tag, "stty.now"));
    if (!football::wait_until([&] { return std::filesystem::exists(now); })) return "";
    return read_bytes(now);
  }

  // The program's process id once it has started; -1 if it never did.
  int program_pid(const std::string& tag) const {
    const std::filesystem::path pid = notes_ / (tag + ".pid");
    if (!football::wait_until([&] { return !read_bytes(pid).empty(); })) return -1;
    return std::atoi(read_bytes(pid).c_str());
  }

  // Waits for the run started with `tag` to end.
  TerminalRunEnd end_of(const std::string& tag,
                        std::chrono::milliseconds limit = std::chrono::seconds(20)) const {
    TerminalRunEnd end;
    end.ended = football::wait_until(
        [&] { return std::filesystem::exists(notes_ / (tag + ".done")); }, limit);
    if (!end.ended) return end;
    end.status = std::atoi(read_bytes(notes_ / (tag + ".status")).c_str());
    end.stty_before = read_bytes(notes_ / (tag + ".stty.before"));
    end.stty_after = read_bytes(notes_ / (tag + ".stty.after"));
    return end;
  }

 private:
  std::string note(const std::string& tag, const std::string& what) const {
    return "'" + (notes_ / (tag + "." + what)).string() + "'";
  }

  static std::string trimmed(const std::string& captured) {
    std::vector<std::string> rows = split(captured, '\n');
    for (auto& r : rows) r = rtrim(r);
    while (!rows.empty() && rows.back().empty()) rows.pop_back();
    std::string text;
    for (size_t i = 0; i < rows.size(); ++i) text += (i ? "\n" : "") + rows[i];
    return text;
  }

  ProcessResult tmux(std::vector<std::string> args) const {
    static const std::string path = rtrim(split(
        run_process({"/bin/sh", "-c", "command -v tmux"}, "", std::filesystem::current_path()).out,
        '\n')[0]);
    // The server's socket in the window's own directory, gone with it.
    args.insert(args.begin(), {path, "-S", (notes_ / "socket").string()});
    // Outside any tmux session the tests may be run from.
    return run_process(args, "", notes_.path(), {"TMUX", "TMUX_PANE"}, std::chrono::seconds(20));
  }

  ScratchDir notes_;
  bool started_ = false;
};

// Checks a run's end: it ended with `status` and gave the terminal back in
// the mode it found it in.
inline ::testing::AssertionResult ended_with(const TerminalRunEnd& end, int status) {
  if (!end.ended) return ::testing::AssertionFailure() << "the program did not end";
  if (end.status != status)
    return ::testing::AssertionFailure() << "exit status " << end.status << ", not " << status;
  if (end.stty_before.empty() || end.stty_after != end.stty_before)
    return ::testing::AssertionFailure() << "terminal settings before\n"
                                         << end.stty_before << "and after\n"
                                         << end.stty_after;
  return ::testing::AssertionSuccess();
}

}  // namespace football

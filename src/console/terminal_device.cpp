#include "console/terminal_device.h"

#include <curses.h>
#include <signal.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>

#include "console/signals.h"

namespace football {
namespace {

constexpr int kBreakByte = 3;
// In raw mode the terminal sends Ctrl-\ as this byte instead of SIGQUIT.
constexpr int kQuitByte = 28;
// ... and Ctrl-Z as this one instead of SIGTSTP.
constexpr int kSuspendByte = 26;
// How long one wait for a key lasts before the signal note is looked at.
constexpr int kPollMilliseconds = 100;

Key key_of(KeyKind kind, char ch = 0) {
  Key key;
  key.kind = kind;
  key.ch = ch;
  return key;
}

// A cell as the terminal can show it: the grid holds bytes, the terminal
// wants printable ASCII.
char shown_char(char c) {
  unsigned char u = static_cast<unsigned char>(c);
  return (u >= 32 && u < 127) ? c : '?';
}

std::string terminal_type() {
  const char* type = std::getenv("TERM");
  return type ? type : "";
}

// What the terminal's description says, read before ncurses takes the
// terminal and changes its mode (and before a newterm that fails on an
// unknown type, leaving memory behind); defined at the end of the file.
enum class Description { unknown, cannot_place_cursor, usable };
Description describe_terminal();

}  // namespace

Key terminal_key(int code) {
  switch (code) {
    case '\r':
    case '\n':
    case KEY_ENTER:
      return key_of(KeyKind::enter);
    case KEY_BACKSPACE:
    case 127:
    case 8:
      return key_of(KeyKind::backspace);
    case '\t':
      return key_of(KeyKind::tab);
    case kBreakByte: {
      Key key = key_of(KeyKind::interrupt);
      key.status = 130;
      key.show_break = true;
      return key;
    }
    case kQuitByte:
      return signal_key(SIGQUIT);
    default:
      if (code >= 32 && code < 127) return key_of(KeyKind::character, static_cast<char>(code));
      return key_of(KeyKind::other);
  }
}

std::vector<std::string> wrap_words(const std::string& text, int width) {
  if (width < 1) width = 1;
  const size_t limit = static_cast<size_t>(width);
  std::vector<std::string> lines;
  std::string line;
  size_t at = 0;
  while (at < text.size()) {
    size_t end = text.find(' ', at);
    if (end == std::string::npos) end = text.size();
    std::string word = text.substr(at, end - at);
    at = end + 1;
    if (word.empty()) continue;
    while (word.size() > limit) {  // a word wider than the screen is cut
      if (!line.empty()) lines.push_back(std::move(line));
      line.clear();
      lines.push_back(word.substr(0, limit));
      word.erase(0, limit);
    }
    if (line.empty()) {
      line = word;
    } else if (line.size() + 1 + word.size() <= limit) {
      line += ' ' + word;
    } else {
      lines.push_back(std::move(line));
      line = word;
    }
  }
  if (!line.empty()) lines.push_back(std::move(line));
  return lines;
}

std::string too_small_message(int columns, int rows) {
  return "football needs a terminal of at least 80 columns and 25 rows; this one is " +
         std::to_string(columns) + "x" + std::to_string(rows) +
         ". Please enlarge it, or press Ctrl-C to stop.";
}

TerminalDevice::TerminalDevice() {
  const Description description = describe_terminal();
  if (description == Description::cannot_place_cursor) {
    // Every row of the screen would run together on one line: a dumb
    // terminal, or a printing one, is better served by the line stream.
    throw TerminalError("the terminal of type \"" + terminal_type() + "\" cannot place the cursor");
  }
  job_control_ = catch_stop_signals();  // before ncurses, which would catch SIGTSTP itself
  if (description == Description::usable) terminal_ = newterm(nullptr, stdout, stdin);
  if (terminal_ == nullptr) {
    release_stop_signals();
    throw TerminalError("cannot drive the terminal of type \"" + terminal_type() + "\"");
  }
  set_term(terminal_);
  raw();     // Ctrl-C arrives as a key, not as a signal
  noecho();  // the console echoes on the grid itself
  nonl();
  keypad(stdscr, TRUE);
  intrflush(stdscr, FALSE);
  set_escdelay(25);  // a lone Escape is only a beep; don't wait long for it
  timeout(kPollMilliseconds);
  for (std::string& row : shown_) row.assign(ScreenGrid::kColumns, ' ');
}

TerminalDevice::~TerminalDevice() { release(); }

void TerminalDevice::release() {
  if (terminal_ == nullptr) return;
  endwin();
  delscreen(terminal_);
  terminal_ = nullptr;
  release_stop_signals();
}

void TerminalDevice::suspend() {
  endwin();  // the terminal as the shell had it, while the job is stopped
  stop_job();
  (void)take_continued();
  lost_ = true;
}

void TerminalDevice::take_back_after_stop() {
  // Stopped by SIGSTOP, which cannot be caught: the shell may have changed
  // the terminal's mode and written on the screen meanwhile. Giving it back
  // and taking it again sets both right.
  endwin();
  lost_ = true;
}

bool TerminalDevice::large_enough() const {
  return COLS >= ScreenGrid::kColumns && LINES >= ScreenGrid::kRows;
}

void TerminalDevice::draw(const ScreenGrid& screen) {
  if (small_columns_ >= 0) {  // the message was up: the whole grid comes back
    small_columns_ = small_rows_ = -1;
    redraw_all_ = true;
    curs_set(1);
  }
  if (lost_) {  // after a stop: nothing of ours is left on the terminal
    lost_ = false;
    redraw_all_ = true;
  }
  if (!redraw_all_ && drawn_once_ && screen.revision() == drawn_revision_ &&
      screen.row() == drawn_row_ && screen.column() == drawn_column_) {
    return;
  }
  if (redraw_all_) {
    clear();
    for (std::string& row : shown_) row.assign(ScreenGrid::kColumns, ' ');
  }
  for (int r = 1; r <= ScreenGrid::kRows; ++r) {
    if (!redraw_all_ && !screen.row_dirty(r)) continue;
    std::string text = screen.row_text(r);
    for (char& c : text) c = shown_char(c);
    std::string& shown = shown_[r - 1];
    if (text == shown) continue;
    // Cell by cell without moving on: the bottom right cell of an exactly
    // 80x25 terminal may be written without a scroll.
    std::array<chtype, ScreenGrid::kColumns> cells;
    for (int c = 0; c < ScreenGrid::kColumns; ++c) {
      cells[c] = static_cast<unsigned char>(text[c]);
    }
    mvaddchnstr(r - 1, 0, cells.data(), ScreenGrid::kColumns);
    shown = std::move(text);
  }
  move(screen.row() - 1, screen.column() - 1);
  refresh();
  redraw_all_ = false;
  drawn_once_ = true;
  drawn_revision_ = screen.revision();
  drawn_row_ = screen.row();
  drawn_column_ = screen.column();
}

void TerminalDevice::show_too_small() {
  if (!lost_ && small_columns_ == COLS && small_rows_ == LINES) return;
  lost_ = false;
  small_columns_ = COLS;
  small_rows_ = LINES;
  std::vector<std::string> lines = wrap_words(too_small_message(COLS, LINES), COLS - 2);
  curs_set(0);
  clear();
  int top = (LINES - static_cast<int>(lines.size())) / 2;
  if (top < 0) top = 0;
  for (size_t i = 0; i < lines.size() && top + static_cast<int>(i) < LINES; ++i) {
    int left = (COLS - static_cast<int>(lines[i].size())) / 2;
    mvaddnstr(top + static_cast<int>(i), left < 0 ? 0 : left, lines[i].c_str(), COLS);
  }
  refresh();
  redraw_all_ = true;
}

Key TerminalDevice::read_key(const ScreenGrid& screen) {
  for (;;) {
    if (int signal_number = pending_signal()) return signal_key(signal_number);
    if (take_stop_request()) suspend();
    if (take_continued()) take_back_after_stop();
    bool usable = large_enough();
    if (usable) {
      draw(screen);
    } else {
      show_too_small();
    }
    int code = getch();
    if (code == ERR) continue;  // time-out or an interrupted wait
    if (code == KEY_RESIZE) {   // ncurses has taken the new size already
      redraw_all_ = true;
      continue;
    }
    if (code == kSuspendByte && job_control_) {  // the reply waits, as it stands
      suspend();
      continue;
    }
    Key key = terminal_key(code);
    // While the screen cannot be shown only the break key counts.
    if (usable || key.kind == KeyKind::interrupt) return key;
  }
}

void TerminalDevice::beep() {
  if (terminal_ != nullptr) ::beep();
}

void TerminalDevice::finish(const ScreenGrid& screen) {
  if (terminal_ == nullptr) return;
  if (large_enough()) draw(screen);
  release();
}

}  // namespace football

// Last in the file: term.h makes every capability name (lines, columns, ...)
// a macro.
#include <term.h>

namespace football {
namespace {

Description describe_terminal() {
  int error = 0;
  if (setupterm(nullptr, STDOUT_FILENO, &error) != OK) return Description::unknown;
  const char* cup = tigetstr("cup");
  const bool addressable = cup != nullptr && cup != reinterpret_cast<const char*>(-1);
  del_curterm(cur_term);
  return addressable ? Description::usable : Description::cannot_place_cursor;
}

}  // namespace
}  // namespace football

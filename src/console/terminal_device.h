#pragma once
// The full-screen back end: the 25x80 grid drawn at the top left of a real
// terminal through ncurses, keys read one at a time in raw mode.

#include <array>
#include <stdexcept>
#include <string>
#include <vector>

#include "console/device.h"
#include "console/screen_grid.h"

struct screen;

namespace football {

// What a key code read from the terminal means to the line editor. The
// break key (byte 3) is an interrupt, and so is Ctrl-\ (byte 28), which ends
// the run as SIGQUIT does; resize and time-out codes are not keys and are
// handled before this is asked.
Key terminal_key(int code);

// The text shown instead of the screen while the terminal is too small.
std::string too_small_message(int columns, int rows);

// Splits a text into lines of at most `width` characters at blanks (a word
// longer than the width is cut).
std::vector<std::string> wrap_words(const std::string& text, int width);

class TerminalError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

class TerminalDevice : public Device {
 public:
  // Takes over the terminal on stdin and stdout: alternate screen, raw
  // mode, no echo, function keys decoded. Install the signal handlers
  // first, so that ncurses keeps them. Throws TerminalError when the
  // terminal type is unknown or the terminal cannot place the cursor.
  // While it holds the terminal, Ctrl-Z and SIGTSTP stop the job with the
  // terminal given back; once continued, the screen comes back as it was,
  // the reply being typed with it.
  TerminalDevice();
  ~TerminalDevice() override;  // gives the terminal back if finish() was not reached

  TerminalDevice(const TerminalDevice&) = delete;
  TerminalDevice& operator=(const TerminalDevice&) = delete;

  // Draws the rows of the grid marked changed since the console last called
  // mark_drawn() (and compares them with what is on the terminal), places
  // the cursor, then waits for a key.
  Key read_key(const ScreenGrid& screen) override;
  void beep() override;
  void finish(const ScreenGrid& screen) override;

 private:
  bool large_enough() const;
  void draw(const ScreenGrid& screen);
  void show_too_small();
  void release();
  void suspend();
  void take_back_after_stop();

  ::screen* terminal_ = nullptr;
  // The rows as they stand on the terminal, to leave unchanged rows alone.
  std::array<std::string, ScreenGrid::kRows> shown_;
  bool redraw_all_ = true;
  bool drawn_once_ = false;
  unsigned long drawn_revision_ = 0;
  int drawn_row_ = 0;
  int drawn_column_ = 0;
  int small_columns_ = -1;  // size the too-small message was drawn for
  int small_rows_ = -1;
  bool job_control_ = false;  // false: SIGTSTP was ignored, Ctrl-Z only beeps
  bool lost_ = false;         // stopped since the last draw: draw everything again
};

}  // namespace football

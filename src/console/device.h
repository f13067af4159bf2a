#pragma once
// The platform seam: the keyboard and the screen device behind the console.
// Three back ends: the full-screen terminal, the plain line stream, and the
// in-memory device of the tests.

#include <string_view>

namespace football {

class ScreenGrid;

enum class KeyKind {
  character,  // a printable character in `ch`
  enter,
  backspace,
  tab,
  interrupt,  // break key or end of input: the run ends with `status`
  other,      // a key that cannot be used: beeps
};

struct Key {
  KeyKind kind = KeyKind::other;
  char ch = 0;
  int status = 130;        // for interrupt: 130 break or end of input, 128 + signal
  bool show_break = true;  // for interrupt: write "*Break*" (not for signals)
};

class Device {
 public:
  virtual ~Device() = default;

  // Waits for the next key of a reply. `screen` is everything drawn so far,
  // so a full-screen device can show it before it waits.
  virtual Key read_key(const ScreenGrid& screen) = 0;
  virtual void beep() {}

  // Screen output as it happens, for a device that keeps a transcript
  // instead of drawing the grid. `on_text` never holds a line end.
  virtual void on_text(std::string_view /*text*/) {}
  virtual void on_line_end() {}
  virtual void on_clear() {}
  virtual void on_cursor(int /*row*/, int /*column*/) {}
  virtual void on_rub_out() {}

  // The run may wait on something other than a key now (a printer command
  // that does not read, or is being waited for): a device that holds back
  // output sends it, so the screen shows how far the run has got.
  virtual void before_wait(const ScreenGrid& /*screen*/) {}

  // The run is over, however it ended: show the final screen, give the
  // terminal back. Called once.
  virtual void finish(const ScreenGrid& /*screen*/) {}
};

}  // namespace football

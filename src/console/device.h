#pragma once
// The platform seam: the keyboard and the screen device behind the console.
// Three back ends: the full-screen terminal, the plain line stream, and the
// in-memory device of the tests.

#include <cstddef>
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
  // The rest of the current reply's keys at once, when the device has them
  // in hand, they are all plain characters (no tab nor any other key) and
  // there are at most `most`: a line stream's line. They are taken; the
  // keys that follow (Enter) still come from read_key. False, taking
  // nothing, when the reply must be read key by key.
  virtual bool take_plain_keys(std::size_t /*most*/, std::string_view& /*keys*/) { return false; }
  virtual void beep() {}
  // Whether the device looks at the grid's cells (to draw them, or to keep
  // what they show): one that does not is handed a grid that keeps only
  // its cursor. Asked once, at the start.
  virtual bool reads_cells() const { return true; }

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

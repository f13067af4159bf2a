#pragma once
// The console and printer conventions every dialogue and report uses: the
// screen and printer channels with their column counts, the fit and wrap
// rules, line input with its retry, and the fatal end of a run.

#include <cstddef>
#include <initializer_list>
#include <string>
#include <string_view>

#include "console/screen_grid.h"
#include "console/status.h"
#include "text/masks.h"

namespace football {

class Device;
class PrinterPort;

enum class Channel { screen, printer };

class Console {
 public:
  Console(Device& device, PrinterPort& printer);
  Console(const Console&) = delete;
  Console& operator=(const Console&) = delete;

  void clear_screen();
  void place_cursor(int row, int column);  // 1..25, 1..80, else fatal

  // Text that does not fit the rest of a line that holds something starts
  // a new one.
  void write_text(Channel channel, std::string_view text);
  void write_number(Channel channel, float value);
  void write_masked(Channel channel, const Mask& mask, std::initializer_list<float> values);
  // The text of format_masked, made once for both channels: written as
  // write_masked writes it.
  void write_masked_text(Channel channel, std::string_view text);
  void advance_to_column(Channel channel, int column);
  void end_line(Channel channel);
  void send_byte(unsigned char byte);  // printer only, no line end after it

  // Shows the prompt and "? ", reads one line, retries with "?Redo from
  // start" until the reply can be read. Throws RunEnd on the break key.
  // Every printer failure ends the run the same way (RunEnd with it).
  std::string ask_text(std::string_view prompt);
  float ask_number(std::string_view prompt);

  // The error line of a run that cannot go on: the screen line ended, then
  // "<message> at address XXXX:XXXX" on a line of its own.
  void fatal_error(const Status& failure);

  // The printer opened before anything is printed (PrinterPort::open), so
  // that one that cannot be used is found before the week is typed.
  Status open_printer();
  // The printer closed at the end of a run (once; later calls succeed).
  Status close_printer();
  // The device given back: the final screen shown, the terminal restored.
  // Safe to call more than once.
  void finish_run();

  // Everything shown so far.
  const ScreenGrid& screen() const { return grid_; }
  // Characters written on the current line of a channel (0 at its start).
  int column(Channel channel) const;

 private:
  static constexpr int kLineWidth = 80;

  void put(Channel channel, std::string_view text);
  // Every character goes into the grid and, in the same order, to the
  // device, so a device that keeps a transcript sees exactly what the grid
  // got, including the wraps after column 80.
  void put_screen(std::string_view text);
  // Printed text wraps after column 80 as on the screen.
  void put_printer(std::string_view bytes);
  // Hands printed bytes to the port; a failure ends the run.
  void emit_printer(std::string_view bytes);
  std::string read_reply();

  Device& device_;
  PrinterPort& printer_;
  // Asked once: whether the port may wait is a fixed property of the port.
  const bool printer_may_wait_;
  ScreenGrid grid_;
  int printer_column_ = 0;
  bool printer_closed_ = false;
  bool finished_ = false;
};

}  // namespace football

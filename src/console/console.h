#pragma once
// The console and printer conventions every dialogue and report uses: the
// screen and printer channels with their column counts, the fit and wrap
// rules, line input with its retry, and the fatal end of a run.

#include <initializer_list>
#include <source_location>
#include <string>
#include <string_view>

#include "console/screen_grid.h"

namespace football {

class Device;
class PrinterPort;

enum class Channel { screen, printer };

class Console {
 public:
  Console(Device& device, PrinterPort& printer);

  void clear_screen();
  void place_cursor(int row, int column);  // 1..25, 1..80, else fatal

  void write_text(Channel channel, std::string_view text);
  void write_number(Channel channel, float value);
  void write_masked(Channel channel, std::string_view mask,
                    std::initializer_list<float> values);
  void advance_to_column(Channel channel, int column);
  void end_line(Channel channel);
  void send_byte(unsigned char byte);  // printer only, no line end after it

  // Shows the prompt and "? ", reads one line, retries with "?Redo from
  // start" until the reply can be read. Throws RunEnd on the break key.
  std::string ask_text(std::string_view prompt);
  float ask_number(std::string_view prompt);

  // Ends the screen line, writes "<message> at address XXXX:XXXX" and ends
  // the run with status 1 (throws RunEnd).
  [[noreturn]] void fatal_error(
      std::string_view message,
      std::source_location where = std::source_location::current());

  // The end of every run: a line end on the screen, the printer closed,
  // the device given back. Safe to call more than once. A printer that
  // fails to close shows its error line; it does not throw.
  void finish_run();
  // True when finish_run showed a printer error: the run must end with
  // status 1.
  bool finish_failed() const { return finish_failed_; }

  const ScreenGrid& screen() const { return grid_; }
  // Characters written on the current line of a channel (0 at its start).
  int column(Channel channel) const;

 private:
  void put_screen(std::string_view text);
  void put_printer(std::string_view bytes);
  void emit_printer(std::string_view bytes);
  std::string read_reply();

  Device& device_;
  PrinterPort& printer_;
  ScreenGrid grid_;
  int printer_column_ = 0;
  bool finished_ = false;
  bool finish_failed_ = false;
};

}  // namespace football

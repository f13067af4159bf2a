#pragma once
// The console and printer conventions every dialogue and report uses: the
// screen and printer channels with their column counts, the fit and wrap
// rules, line input with its retry, and the fatal end of a run.

#include <cstddef>
#include <initializer_list>
#include <string>
#include <string_view>

#include "console/masks.h"
#include "console/piece_run.h"
#include "console/printable_ascii.h"
#include "console/screen_grid.h"
#include "console/status.h"

namespace football {

class Device;
class PrinterPort;

enum class Channel { screen, printer };

class Console {
 public:
  Console(Device& device, PrinterPort& printer);
  // Printed bytes still gathered go to the port (they are only handed over).
  ~Console();
  Console(const Console&) = delete;
  Console& operator=(const Console&) = delete;

  void clear_screen();
  void place_cursor(int row, int column);  // 1..25, 1..80, else fatal

  // Text that does not fit the rest of a line that holds something starts
  // a new one. Inline, as what follows: reports write thousands of pieces.
  void write_text(Channel channel, std::string_view text) {
    const int column_now = column(channel);
    if (static_cast<int>(text.size()) > kLineWidth - column_now && column_now != 0) {
      end_line(channel);
    }
    put(channel, text);
  }
  void write_number(Channel channel, float value);
  void write_masked(Channel channel, const Mask& mask, std::initializer_list<float> values);
  // The text of format_masked, made once for both channels: written as
  // write_masked writes it.
  void write_masked_text(Channel channel, std::string_view text) { put(channel, text); }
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

  // The printer closed at the end of a run (once; later calls succeed).
  Status close_printer();
  // The device given back: the final screen shown, the terminal restored.
  // Safe to call more than once.
  void finish_run();

  // Everything shown so far.
  const ScreenGrid& screen() {
    flush_screen();
    return grid_;
  }
  // Characters written on the current line of a channel (0 at its start).
  int column(Channel channel) const {
    return channel == Channel::screen
               ? grid_.column() - 1 + static_cast<int>(screen_pending_.size())
               : printer_column_;
  }

 private:
  static constexpr int kLineWidth = 80;

  void put(Channel channel, std::string_view text) {
    if (channel == Channel::screen) {
      put_screen(text);
    } else {
      put_printer(text);
    }
  }
  // Every character goes into the grid and, in the same order, to the
  // device, so a device that keeps a transcript sees exactly what the grid
  // got, including the wraps after column 80. A row is written in pieces of
  // a dozen characters; they wait in screen_pending_ until the row ends,
  // wraps or anything else happens on the screen, and go in as one run.
  // Text that reaches the wrap goes in runs that end at a wrap or at its end.
  void put_screen(std::string_view text) {
    const std::size_t room = static_cast<std::size_t>(ScreenGrid::kColumns - grid_.column() + 1) -
                             screen_pending_.size();
    if (text.size() < room) {
      screen_pending_.append(text);
      return;
    }
    put_screen_runs(text);
  }
  void put_screen_runs(std::string_view text);
  void flush_screen();
  // Most printed pieces are printable ASCII that ends before column 80,
  // with room in what the console gathers for the port: each byte takes a
  // column, and the piece joins the gathered ones (see put_printer_any).
  void put_printer(std::string_view bytes) {
    const std::size_t size = bytes.size();
    if (printer_column_ + static_cast<int>(size) < kLineWidth && gathered_room_for(size) &&
        is_printable_ascii(bytes)) {
      printer_column_ += static_cast<int>(size);
      gather(bytes);
      return;
    }
    put_printer_any(bytes);
  }
  void put_printer_any(std::string_view bytes);
  // Whether `size` more bytes fit the room the port last gave, and what
  // the console gathers for it.
  bool gathered_room_for(std::size_t size) const {
    return size <= printer_room_ && printer_gathered_.fits(size);
  }
  void gather(std::string_view bytes) {
    printer_gathered_.append(bytes);
    printer_room_ -= bytes.size();
  }
  // Gathers bytes that end no printed block while the port only keeps them
  // anyway; false when they do not fit its room.
  bool gather_printer(std::string_view bytes);
  void hand_over_printer();
  // Plain bytes: none ends a printed block (see PrinterPort).
  enum class Bytes { any, plain };
  void emit_printer(std::string_view bytes, Bytes kind = Bytes::any);
  std::string read_reply();

  Device& device_;
  PrinterPort& printer_;
  // Asked once: whether the port may wait is a fixed property of the port.
  const bool printer_may_wait_;
  ScreenGrid grid_;
  // Screen text of the current row not yet in the grid nor with the device:
  // a row's pieces go to both as one run (see put_screen).
  PieceRun<ScreenGrid::kColumns> screen_pending_;
  int printer_column_ = 0;
  // Printed bytes not yet with the port, and how many more it takes so (see
  // PrinterPort::room_in_memory): a line's pieces go over as one. Room for a
  // few lines at once.
  PieceRun<512> printer_gathered_;
  std::size_t printer_room_ = 0;
  bool printer_closed_ = false;
  bool finished_ = false;
};

}  // namespace football

#pragma once
// The line-stream back end, used when standard input or output is not a
// terminal: each reply is one line of the input, and the screen output is
// written as a plain-text transcript.

#include <string>
#include <string_view>

#include "console/device.h"
#include "console/transcript.h"

namespace football {

// Screen text as the transcript writes it: every control byte (C0, DEL and
// the C1 range 0x80-0x9F) shown as "?", the way the full screen shows a byte
// it cannot show, one for one so the lines keep their width. Typed replies
// are echoed in it, and the transcript often goes to a terminal, where such
// a byte (CSI 0x9B, ESC) would start a control sequence. The C1 bytes go
// even inside a UTF-8 character (the "\xc3\x9b" of "Û"): a terminal that is
// not in UTF-8 takes them as controls all the same.
std::string shown_text(std::string_view text);

class LineDevice : public Device {
 public:
  // Reads replies from `input_fd`, writes the transcript to `output_fd`.
  // Neither descriptor is closed.
  LineDevice(int input_fd, int output_fd);

  // The characters of the next input line one by one (a CR before the LF
  // dropped, a tab kept, other control bytes dropped, at most 255 of them),
  // then Enter. A last line without LF still counts. At the end of the
  // input, or when a signal was noted, the run is interrupted.
  Key read_key(const ScreenGrid& screen) override;
  void beep() override {}  // a transcript has no bell

  // The reply itself keeps its bytes; only what is shown of it changes.
  void on_text(std::string_view text) override;
  void on_line_end() override { transcript_.on_line_end(); }
  void on_clear() override { transcript_.on_clear(); }
  void on_cursor(int row, int column) override { transcript_.on_cursor(row, column); }
  void on_rub_out() override { transcript_.on_rub_out(); }

  void before_wait(const ScreenGrid&) override { flush(); }
  void finish(const ScreenGrid& screen) override;

  // Why the transcript could not be written (the errno of the write that
  // failed; nothing is written after it), or 0. A write cut short by a
  // signal that ends the run is no failure of the output: the run's status
  // tells of the signal.
  int output_error() const { return output_error_; }

 private:
  enum class Fill { data, end, signal };

  void flush();
  Fill fill();       // more input into buffer_
  bool take_line();  // false at the end of the input
  static Key interrupt_key();

  int input_fd_;
  int output_fd_;
  bool output_failed_ = false;
  int output_error_ = 0;
  Transcript transcript_;  // kept until the next flush

  std::string buffer_;  // input read but not yet taken
  bool input_ended_ = false;
  std::string line_;  // the keys of the current reply
  size_t next_key_ = 0;
  bool in_line_ = false;
};

}  // namespace football

#pragma once
// The in-memory back end of the tests: scripted reply lines in; the screen at
// every prompt, a transcript and the printer bytes out.

#include <string>
#include <vector>

#include "console/console.h"
#include "console/device.h"
#include "console/printer_port.h"
#include "console/transcript.h"

namespace football {

class MemoryDevice : public Device {
 public:
  MemoryDevice() = default;
  explicit MemoryDevice(std::vector<std::string> replies);

  // Each reply line is typed key by key and ended with Enter. Within a line
  // '\b' is Backspace, '\t' Tab, '\x03' the break key, other bytes below 32
  // unusable keys. Once every line has been typed the input ends (break).
  void add_replies(const std::vector<std::string>& lines);
  size_t replies_left() const;

  Key read_key(const ScreenGrid& screen) override;
  void beep() override { ++beeps_; }
  void on_text(std::string_view text) override;
  void on_line_end() override;
  void on_clear() override;
  void on_cursor(int row, int column) override;
  void on_rub_out() override;
  void finish(const ScreenGrid& screen) override;

  // ScreenGrid::text() at the moment each reply was asked for, in order,
  // and the final screen at finish().
  const std::vector<std::string>& screens() const { return screens_; }
  const std::string& final_screen() const { return final_screen_; }
  // Everything written to the screen, in the line-stream transcript form.
  const std::string& transcript() const { return transcript_.text(); }
  int beeps() const { return beeps_; }

 private:
  std::vector<std::string> replies_;
  size_t next_reply_ = 0;
  size_t next_key_ = 0;
  bool in_reply_ = false;
  std::vector<std::string> screens_;
  std::string final_screen_;
  Transcript transcript_;
  int beeps_ = 0;
};

class MemoryPrinter : public PrinterPort {
 public:
  Status write(std::string_view bytes) override;
  Status close() override;

  const std::string& bytes() const { return bytes_; }
  // When set, the next write (or close) fails with this message.
  void fail_writes_with(std::string message) { write_error_ = std::move(message); }
  void fail_close_with(std::string message) { close_error_ = std::move(message); }
  int opens() const { return opens_; }
  int closes() const { return closes_; }

 private:
  std::string bytes_;
  std::string write_error_;
  std::string close_error_;
  bool open_ = false;
  int opens_ = 0;
  int closes_ = 0;
};

// A console on the in-memory back end, for tests.
struct MemoryConsole {
  MemoryDevice device;
  MemoryPrinter printer;
  Console console{device, printer};
};

}  // namespace football

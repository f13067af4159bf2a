#pragma once
// The one place that decides whether an item goes to the screen only or to
// the screen and the printer. Reports, the team list and the schedule check
// write their shared items through it; items of one channel only go to the
// console directly.

#include <initializer_list>
#include <string_view>

#include "console/console.h"
#include "text/masks.h"

namespace football {

class Output {
 public:
  Output(Console& con, bool printing) : con_(con), printing_(printing) {}

  Console& console() { return con_; }
  bool printing() const { return printing_; }
  void set_printing(bool printing) { printing_ = printing; }

  // On the screen, and on the printer while printing.
  void text(std::string_view text);
  void number(float value);
  void masked(const Mask& mask, std::initializer_list<float> values);
  void advance_to_column(int column);
  void end_line();

  // On the printer while printing; nothing otherwise.
  void printer_text(std::string_view text);
  void printer_number(float value);
  void printer_masked(const Mask& mask, std::initializer_list<float> values);
  void printer_end_line();
  void printer_empty_lines(int count);

 private:
  Console& con_;
  bool printing_;
};

}  // namespace football

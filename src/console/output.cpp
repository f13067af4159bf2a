#include "console/output.h"

#include <string>

#include "console/masks.h"
#include "console/number_text.h"

namespace football {

// A number shown and printed is formatted once for both.
void Output::number(float value) {
  const std::string text = number_text(value) + ' ';
  con_.write_text(Channel::screen, text);
  if (printing_) con_.write_text(Channel::printer, text);
}

void Output::advance_to_column(int column) {
  con_.advance_to_column(Channel::screen, column);
  if (printing_) con_.advance_to_column(Channel::printer, column);
}

void Output::printer_number(float value) {
  if (printing_) con_.write_number(Channel::printer, value);
}

void Output::printer_masked(const Mask& mask, std::initializer_list<float> values) {
  if (printing_) con_.write_masked(Channel::printer, mask, values);
}

void Output::printer_empty_lines(int count) {
  for (int i = 0; i < count; ++i) printer_end_line();
}

}  // namespace football

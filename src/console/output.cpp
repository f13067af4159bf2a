#include "console/output.h"

namespace football {

void Output::text(std::string_view text) {
  con_.write_text(Channel::screen, text);
  printer_text(text);
}

void Output::number(float value) {
  con_.write_number(Channel::screen, value);
  printer_number(value);
}

void Output::masked(std::string_view mask, std::initializer_list<float> values) {
  con_.write_masked(Channel::screen, mask, values);
  printer_masked(mask, values);
}

void Output::advance_to_column(int column) {
  con_.advance_to_column(Channel::screen, column);
  if (printing_) con_.advance_to_column(Channel::printer, column);
}

void Output::end_line() {
  con_.end_line(Channel::screen);
  printer_end_line();
}

void Output::printer_text(std::string_view text) {
  if (printing_) con_.write_text(Channel::printer, text);
}

void Output::printer_number(float value) {
  if (printing_) con_.write_number(Channel::printer, value);
}

void Output::printer_masked(std::string_view mask, std::initializer_list<float> values) {
  if (printing_) con_.write_masked(Channel::printer, mask, values);
}

void Output::printer_end_line() {
  if (printing_) con_.end_line(Channel::printer);
}

void Output::printer_empty_lines(int count) {
  for (int i = 0; i < count; ++i) printer_end_line();
}

}  // namespace football

/*
 * Sends each shared item to the screen first and then, while printing is on, to the printer as
 * well. The printer-only calls do nothing when printing is off, so callers need not test for it.
 * Both channels are written through the one console.
 */
#include "console/output.h"

#include <string>

#include "text/masks.h"
#include "text/number_text.h"

namespace football {

void Output::text(std::string_view text) {
  con_.write_text(Channel::screen, text);
  printer_text(text);
}

// A number shown and printed is formatted once for both.
void Output::number(float value) {
  // The blank is part of the text, so both channels get the same separator after the number.
  const std::string text = number_text(value) + ' ';
  con_.write_text(Channel::screen, text);
  if (printing_) con_.write_text(Channel::printer, text);
}

// A masked text shown and printed is formatted once for both.
void Output::masked(const Mask& mask, std::initializer_list<float> values) {
  const std::string text = format_masked(mask, values);
  con_.write_masked_text(Channel::screen, text);
  if (printing_) con_.write_masked_text(Channel::printer, text);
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
  // The value itself is handed over here, so the console does the formatting, unlike in number().
  if (printing_) con_.write_number(Channel::printer, value);
}

void Output::printer_masked(const Mask& mask, std::initializer_list<float> values) {
  if (printing_) con_.write_masked(Channel::printer, mask, values);
}

void Output::printer_end_line() {
  if (printing_) con_.end_line(Channel::printer);
}

void Output::printer_empty_lines(int count) {
  // A count of zero or less writes nothing.
  for (int i = 0; i < count; ++i) printer_end_line();
}

}  // namespace football

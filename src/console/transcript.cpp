/*
 * Turns screen events into one stream of characters, with line_open_ carrying from call to call
 * whether a clear or a cursor placement must first end the line.
 */
#include "console/transcript.h"

#include <string>
#include <string_view>

namespace football {

void Transcript::on_text(std::string_view text) {
  if (text.empty()) return;
  emit(text);
  line_open_ = true;
}

void Transcript::on_line_end() {
  emit("\n");
  line_open_ = false;
}

void Transcript::on_clear() {
  if (line_open_) emit("\n");
  emit("[clear screen]\n");
  line_open_ = false;
}

void Transcript::on_cursor(int /*row*/, int column) {
  if (line_open_) emit("\n");
  line_open_ = false;
  // Column 5 takes four blanks; sent through on_text, they leave the line open again.
  if (column > 1) on_text(std::string(column - 1, ' '));
}

void Transcript::on_rub_out() {
  emit("\b");
  line_open_ = true;
}

void Transcript::emit(std::string_view piece) {
  if (sink_) {
    sink_(piece);
  } else {
    text_ += piece;
  }
}

}  // namespace football

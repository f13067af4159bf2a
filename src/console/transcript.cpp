/*
 * Each event here updates line_open_, which tells the next whether to break the line first.
 */
#include "console/transcript.h"

namespace football {

void Transcript::on_clear() {
  if (line_open_) emit("\n");
  emit("[clear screen]\n");
  line_open_ = false;
}

void Transcript::on_cursor(int /*row*/, int column) {
  if (line_open_) emit("\n");
  line_open_ = false;
  // Column 5 writes four blanks and reopens the line.
  if (column > 1) on_text(std::string(column - 1, ' '));
}

void Transcript::on_rub_out() {
  emit("\b");
  line_open_ = true;
}

}  // namespace football

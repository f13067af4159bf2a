/*
 * Plays scripted reply lines back as key presses and keeps what the program shows and prints in
 * memory. The device steps through its replies one key per call, saving the screen's text as each
 * line begins, while output events go to the transcript. The printer gathers bytes and reports
 * failures set up beforehand, each one once.
 */
#include "console/memory_device.h"

#include <utility>

namespace football {

namespace {

constexpr char kBreakKey = '\x03';

Key key_for(char c) {
  Key key;
  switch (c) {
    case '\b':
      key.kind = KeyKind::backspace;
      break;
    case '\t':
      key.kind = KeyKind::tab;
      break;
    case kBreakKey:
      key.kind = KeyKind::interrupt;
      break;
    default:
      // Without the cast, bytes from 0x80 up would be negative where char is signed and would
      // count as control bytes.
      if (static_cast<unsigned char>(c) < 32) {
        key.kind = KeyKind::other;
      } else {
        key.kind = KeyKind::character;
        key.ch = c;
      }
  }
  return key;
}

}  // namespace

MemoryDevice::MemoryDevice(std::vector<std::string> replies) : replies_(std::move(replies)) {}

void MemoryDevice::add_replies(const std::vector<std::string>& lines) {
  replies_.insert(replies_.end(), lines.begin(), lines.end());
}

// A line being typed still counts until its Enter or break key is returned.
size_t MemoryDevice::replies_left() const { return replies_.size() - next_reply_; }

Key MemoryDevice::read_key(const ScreenGrid& screen) {
  if (!in_reply_) {
    // Nothing advances here, so further calls give the same break until add_replies appends more
    // lines.
    if (next_reply_ >= replies_.size()) {
      Key end;  // the end of the input ends the run like the break key
      end.kind = KeyKind::interrupt;
      end.status = 130;
      end.show_break = true;
      return end;
    }
    in_reply_ = true;
    next_key_ = 0;
    screens_.push_back(screen.text());
  }
  const std::string& line = replies_[next_reply_];
  // The reply "ab" takes three calls, 'a', 'b', then Enter; an empty reply gives Enter at once.
  if (next_key_ < line.size()) {
    Key key = key_for(line[next_key_++]);
    if (key.kind == KeyKind::interrupt) {
      // The run ends here; the rest of the line is never typed.
      in_reply_ = false;
      ++next_reply_;
    }
    return key;
  }
  in_reply_ = false;
  ++next_reply_;
  Key enter;
  enter.kind = KeyKind::enter;
  return enter;
}

void MemoryDevice::on_text(std::string_view text) { transcript_.on_text(text); }
void MemoryDevice::on_line_end() { transcript_.on_line_end(); }
void MemoryDevice::on_clear() { transcript_.on_clear(); }
void MemoryDevice::on_cursor(int row, int column) { transcript_.on_cursor(row, column); }
void MemoryDevice::on_rub_out() { transcript_.on_rub_out(); }

void MemoryDevice::finish(const ScreenGrid& screen) { final_screen_ = screen.text(); }

Status MemoryPrinter::write(std::string_view bytes) {
  // Returning before the open is counted means a failed write stores no bytes and leaves the
  // printer's state as it was.
  if (!write_error_.empty()) return Status::failure(std::exchange(write_error_, {}));
  if (!open_) {
    open_ = true;
    ++opens_;
  }
  bytes_ += bytes;
  return {};
}

Status MemoryPrinter::close() {
  // A failure set up for a write that never came shows at the close.
  std::string error = std::exchange(close_error_, {});
  // A close error goes first, and a write error also pending then stays for the next write or
  // close.
  if (error.empty()) error = std::exchange(write_error_, {});
  if (open_) {
    open_ = false;
    if (error.empty()) ++closes_;
  }
  return error.empty() ? Status{} : Status::failure(std::move(error));
}

}  // namespace football

#include "console/line_device.h"

#include <errno.h>
#include <poll.h>
#include <unistd.h>

#include "console/signals.h"
#include "console/write_all.h"

namespace football {
namespace {

// The editor keeps at most 255 characters; the rest of a longer line would
// only be beeped at, so it is not kept.
constexpr size_t kMaxReplyKeys = 255;
// How long one wait for input lasts before the signal note is looked at.
constexpr int kPollMilliseconds = 100;

}  // namespace

namespace {

bool shown_as_is(char c) {
  const auto byte = static_cast<unsigned char>(c);
  return byte >= 0x20 && (byte < 0x7f || byte > 0x9f);
}

}  // namespace

std::string shown_text(std::string_view text) {
  std::string shown(text);
  for (char& c : shown) {
    if (!shown_as_is(c)) c = '?';
  }
  return shown;
}

void LineDevice::on_text(std::string_view text) { transcript_.on_text(shown_text(text)); }

LineDevice::LineDevice(int input_fd, int output_fd) : input_fd_(input_fd), output_fd_(output_fd) {}

Key LineDevice::interrupt_key() {
  Key key;
  key.kind = KeyKind::interrupt;
  key.status = 130;
  key.show_break = true;
  return key;
}

void LineDevice::flush() {
  // Once nobody reads the transcript any more, the run itself goes on.
  if (!output_failed_ && !write_all(output_fd_, transcript_.text())) {
    output_failed_ = true;
    if (errno != EINTR) output_error_ = errno;
  }
  transcript_.clear_text();
}

LineDevice::Fill LineDevice::fill() {
  // The transcript goes out here, before the program waits for input (and
  // before it may wait on a printer command, and at the end): every prompt
  // reaches the reader before its reply is read, and the keys of replies
  // already in hand cost no write each.
  flush();
  char chunk[4096];
  for (;;) {
    if (pending_signal() != 0) return Fill::signal;
    pollfd waiting = {input_fd_, POLLIN, 0};
    int ready = ::poll(&waiting, 1, kPollMilliseconds);
    if (ready == 0) continue;
    if (ready < 0 && errno == EINTR) continue;
    // Ready, hung up, or a descriptor poll cannot watch: read tells which.
    ssize_t n = ::read(input_fd_, chunk, sizeof chunk);
    if (n > 0) {
      buffer_.append(chunk, static_cast<size_t>(n));
      return Fill::data;
    }
    if (n < 0 && (errno == EINTR || errno == EAGAIN)) continue;
    return Fill::end;  // end of input, or input that cannot be read
  }
}

bool LineDevice::take_line() {
  // Bytes are taken as they come, so a very long line costs no memory. A CR
  // before the LF is a control byte like the others and is dropped with them.
  line_.clear();
  next_key_ = 0;
  bool any_byte = false;
  for (;;) {
    for (size_t i = 0; i < buffer_.size(); ++i) {
      char c = buffer_[i];
      if (c == '\n') {
        buffer_.erase(0, i + 1);
        return true;
      }
      any_byte = true;
      unsigned char u = static_cast<unsigned char>(c);
      if ((u < 32 && c != '\t') || u == 127) continue;
      if (line_.size() < kMaxReplyKeys) line_.push_back(c);
    }
    buffer_.clear();
    if (input_ended_) return any_byte;  // a last line without LF still counts
    Fill got = fill();
    if (got == Fill::signal) return false;
    if (got == Fill::end) input_ended_ = true;
  }
}

Key LineDevice::read_key(const ScreenGrid&) {
  if (int signal_number = pending_signal()) return signal_key(signal_number);
  if (!in_line_) {
    if (!take_line()) {
      if (int signal_number = pending_signal()) return signal_key(signal_number);
      return interrupt_key();
    }
    in_line_ = true;
  }
  Key key;
  if (next_key_ < line_.size()) {
    char c = line_[next_key_++];
    key.kind = c == '\t' ? KeyKind::tab : KeyKind::character;
    key.ch = c;
    return key;
  }
  in_line_ = false;
  key.kind = KeyKind::enter;
  return key;
}

void LineDevice::finish(const ScreenGrid&) { flush(); }

}  // namespace football

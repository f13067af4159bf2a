#pragma once
// The screen as a stream of lines, for a device that cannot draw a grid (the
// line-stream back end) and for the transcript of the in-memory device.
//
// The form:
//   - text appears as it was written;
//   - every line end, and every automatic wrap after column 80, is "\n";
//   - a clear screen is the line "[clear screen]", preceded by "\n" when the
//     current line is open (holds anything since the last "\n");
//   - a cursor placement ends an open line with "\n" and then writes blanks
//     up to the column, so the next text starts in that column;
//   - a rub-out (Backspace in a reply) is "\b".

#include <functional>
#include <string>
#include <string_view>
#include <utility>

namespace football {

class Transcript {
 public:
  using Sink = std::function<void(std::string_view)>;

  // Keeps the transcript in memory (see `text`).
  Transcript() = default;
  // Hands every piece to `sink` as it is formed (for example to stdout).
  explicit Transcript(Sink sink) : sink_(std::move(sink)) {}

  void on_text(std::string_view text);
  void on_line_end();
  void on_clear();
  void on_cursor(int row, int column);
  void on_rub_out();

  // Everything formed so far; stays empty when a sink was given.
  const std::string& text() const { return text_; }
  // Forgets the text kept so far, once it has been passed on: what comes
  // next continues the same stream.
  void clear_text() { text_.clear(); }

 private:
  void emit(std::string_view piece);

  Sink sink_;
  std::string text_;
  bool line_open_ = false;
};

}  // namespace football

#include "console/console.h"

#include <cstddef>
#include <cstdio>
#include <string>
#include <utility>

#include "console/device.h"
#include "console/printer_port.h"
#include "console/run_end.h"
#include "console/signals.h"
#include "text/masks.h"
#include "text/number_text.h"
#include "text/reply.h"

namespace football {

namespace {

constexpr size_t kMaxReply = 255;
constexpr int kTabWidth = 8;
constexpr unsigned char kCarriageReturn = 13;
constexpr unsigned char kFirstCounted = 32;  // bytes below it are control bytes
constexpr std::string_view kPrinterLineEnd = "\r\n";
constexpr std::string_view kRedo = "?Redo from start";

struct ErrorNumber {
  std::string_view message;
  unsigned number;
};

// The first group of the location code tells the message apart; the numbers
// are those the old BASIC runtime gave these errors, so the codes look
// familiar to anyone who knew it.
constexpr ErrorNumber kErrorNumbers[] = {
    {"Illegal function call", 5},
    {"Overflow", 6},
    {"Division by zero", 11},
    {"Device Timeout", 24},
    {"Device Fault", 25},
    {"Out of Paper", 27},
    {"File not found", 53},
    {"Device I/O Error", 57},
    {"Disk full", 61},
    {"Input past end", 62},
    {"Bad record number", 63},
    {"Too many files", 67},
    {"Device Unavailable", 68},
    {"Disk Write Protect", 70},
    {"Disk not Ready", 71},
    {"Disk Media Error", 72},
};
constexpr unsigned kOtherError = 0xFF;

// "<message> at address XXXX:XXXX", the second group being the source line
// the error was raised from.
std::string error_line(std::string_view message, SourceLine where) {
  unsigned number = kOtherError;
  for (const auto& e : kErrorNumbers) {
    if (e.message == message) number = e.number;
  }
  char code[16];
  std::snprintf(code, sizeof code, "%04X:%04X", number & 0xFFFFu, where.line & 0xFFFFu);
  return std::string(message) + " at address " + code;
}

}  // namespace

Console::Console(Device& device, PrinterPort& printer)
    : device_(device), printer_(printer), printer_may_wait_(printer.may_wait()) {}

void Console::clear_screen() {
  grid_.clear();
  device_.on_clear();
}

void Console::place_cursor(int row, int column) {
  if (row < 1 || row > ScreenGrid::kRows || column < 1 || column > ScreenGrid::kColumns) {
    end_run("Illegal function call");
  }
  grid_.place(row, column);
  device_.on_cursor(row, column);
}

void Console::write_text(Channel channel, std::string_view text) {
  const int column_now = column(channel);
  if (static_cast<int>(text.size()) > kLineWidth - column_now && column_now != 0) {
    end_line(channel);
  }
  put(channel, text);
}

void Console::write_number(Channel channel, float value) {
  write_text(channel, number_text(value) + ' ');
}

void Console::write_masked(Channel channel, const Mask& mask, std::initializer_list<float> values) {
  write_masked_text(channel, format_masked(mask, values));
}

void Console::write_masked_text(Channel channel, std::string_view text) { put(channel, text); }

void Console::advance_to_column(Channel channel, int column_wanted) {
  int target = column_wanted;
  if (target < 1) target = 1;
  if (target > kLineWidth) target = (target - 1) % kLineWidth + 1;
  int next = column(channel) + 1;  // where the next character lands
  if (next == target) return;
  if (next > target) {
    end_line(channel);
    next = 1;
  }
  put(channel, std::string(static_cast<size_t>(target - next), ' '));
}

void Console::end_line(Channel channel) {
  if (channel == Channel::screen) {
    grid_.new_line();
    device_.on_line_end();
  } else {
    put_printer(kPrinterLineEnd);
  }
}

void Console::send_byte(unsigned char byte) {
  const char c = static_cast<char>(byte);
  put_printer(std::string_view(&c, 1));
}

std::string Console::ask_text(std::string_view prompt) {
  for (;;) {
    put_screen(prompt);
    put_screen("? ");
    if (auto text = parse_text_reply(read_reply())) return *text;
    put_screen(kRedo);
    end_line(Channel::screen);
  }
}

float Console::ask_number(std::string_view prompt) {
  for (;;) {
    put_screen(prompt);
    put_screen("? ");
    NumberReply reply = parse_number_reply(read_reply());
    if (reply.status == NumberReplyStatus::ok) return reply.value;
    if (reply.status == NumberReplyStatus::overflow) {
      // The cursor stands at the start of a row after Enter.
      put_screen("Overflow");
      end_line(Channel::screen);
    }
    put_screen(kRedo);
    end_line(Channel::screen);
  }
}

void Console::fatal_error(const Status& failure) {
  if (column(Channel::screen) != 0) end_line(Channel::screen);
  put_screen(error_line(failure.message(), failure.where()));
  end_line(Channel::screen);
}

Status Console::open_printer() {
  if (printer_closed_) return {};
  return printer_.open();
}

Status Console::close_printer() {
  if (printer_closed_) return {};
  printer_closed_ = true;
  if (printer_may_wait_) device_.before_wait(grid_);
  return printer_.close();
}

void Console::finish_run() {
  if (finished_) return;
  finished_ = true;
  device_.finish(grid_);
}

int Console::column(Channel channel) const {
  return channel == Channel::screen ? grid_.column() - 1 : printer_column_;
}

void Console::put(Channel channel, std::string_view text) {
  if (channel == Channel::screen) {
    put_screen(text);
  } else {
    put_printer(text);
  }
}

// The text goes in runs that end at a wrap or at the text's end.
void Console::put_screen(std::string_view text) {
  while (!text.empty()) {
    const size_t room = static_cast<size_t>(ScreenGrid::kColumns - grid_.column() + 1);
    const std::string_view run = text.substr(0, room);
    grid_.put(run);
    device_.on_text(run);
    if (run.size() == room) device_.on_line_end();
    text.remove_prefix(run.size());
  }
}

// A carriage return starts the column count again and other control bytes
// take no column.
void Console::put_printer(std::string_view bytes) {
  std::string out;
  for (const char c : bytes) {
    out += c;
    const auto byte = static_cast<unsigned char>(c);
    if (byte == kCarriageReturn) {
      printer_column_ = 0;
    } else if (byte >= kFirstCounted && ++printer_column_ == kLineWidth) {
      out += kPrinterLineEnd;
      printer_column_ = 0;
    }
  }
  emit_printer(out);
}

// Each piece is handed over as it comes, so nothing the port would act on
// waits when a reply is read or the run ends, and a failing printer keeps
// what it got.
void Console::emit_printer(std::string_view bytes) {
  if (bytes.empty()) return;
  if (printer_may_wait_) device_.before_wait(grid_);
  Status written = printer_.write(bytes);
  if (written.ok()) return;
  // A write cut short by a signal ends the run for the signal.
  end_run_if_signalled();
  end_run(std::move(written));
}

// The line editor of every reply.
std::string Console::read_reply() {
  std::string reply;
  for (;;) {
    const Key key = device_.read_key(grid_);
    grid_.mark_drawn();  // the device has shown everything up to this key
    switch (key.kind) {
      case KeyKind::character:
        if (reply.size() >= kMaxReply || static_cast<unsigned char>(key.ch) < kFirstCounted) {
          device_.beep();
        } else {
          reply += key.ch;
          put_screen(std::string_view(&key.ch, 1));
        }
        break;
      case KeyKind::backspace:
        if (reply.empty()) {
          device_.beep();
        } else {
          reply.pop_back();
          grid_.rub_out();
          device_.on_rub_out();
        }
        break;
      case KeyKind::tab: {
        size_t blanks = kTabWidth - column(Channel::screen) % kTabWidth;
        if (blanks > kMaxReply - reply.size()) blanks = kMaxReply - reply.size();
        if (blanks == 0) {
          device_.beep();
        } else {
          const std::string fill(blanks, ' ');
          reply += fill;
          put_screen(fill);
        }
        break;
      }
      case KeyKind::enter:
        end_line(Channel::screen);
        return reply;
      case KeyKind::interrupt:
        if (key.show_break) {
          if (column(Channel::screen) != 0) end_line(Channel::screen);
          put_screen("*Break*");
          end_line(Channel::screen);
        }
        throw RunEnd{key.status};
      case KeyKind::other:
        device_.beep();
        break;
    }
  }
}

}  // namespace football

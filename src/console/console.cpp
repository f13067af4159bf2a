#include "console/console.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdio>
#include <string>

#include "console/device.h"
#include "console/masks.h"
#include "console/number_text.h"
#include "console/printable_ascii.h"
#include "console/printer_port.h"
#include "console/reply.h"
#include "console/run_end.h"
#include "console/signals.h"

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

// A printed byte that takes a column and does nothing else: not a control
// byte, nor the end mark of a printout. Looked up, one load and test a byte.
constexpr auto kPlainPrinted = [] {
  std::array<bool, 256> table{};
  for (int b = kFirstCounted; b < 256; ++b) table[static_cast<std::size_t>(b)] = true;
  table[kPrinterEndMark] = false;
  return table;
}();

bool is_plain_printed(char c) { return kPlainPrinted[static_cast<unsigned char>(c)]; }

}  // namespace

Console::Console(Device& device, PrinterPort& printer)
    : device_(device),
      printer_(printer),
      printer_may_wait_(printer.may_wait()),
      grid_(device.reads_cells()) {}

Console::~Console() { hand_over_printer(); }

void Console::clear_screen() {
  flush_screen();
  grid_.clear();
  device_.on_clear();
}

void Console::place_cursor(int row, int column) {
  if (row < 1 || row > ScreenGrid::kRows || column < 1 || column > ScreenGrid::kColumns) {
    end_run("Illegal function call");
  }
  flush_screen();
  grid_.place(row, column);
  device_.on_cursor(row, column);
}

void Console::write_number(Channel channel, float value) {
  write_text(channel, number_text(value) + ' ');
}

void Console::write_masked(Channel channel, const Mask& mask, std::initializer_list<float> values) {
  write_masked_text(channel, format_masked(mask, values));
}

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
  // At most a line of blanks, taken from one kept line rather than made.
  static constexpr std::string_view kLineOfBlanks =
      "                                                                                ";
  static_assert(kLineOfBlanks.size() == kLineWidth);
  const std::string_view blanks = kLineOfBlanks.substr(0, static_cast<size_t>(target - next));
  if (channel == Channel::screen) {
    put_screen(blanks);
  } else {
    put_printer(blanks);
  }
}

void Console::end_line(Channel channel) {
  if (channel == Channel::screen) {
    flush_screen();
    grid_.new_line();
    device_.on_line_end();
  } else {
    // A line end takes no column and ends no block.
    if (gather_printer(kPrinterLineEnd)) {
      printer_column_ = 0;
      return;
    }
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

Status Console::close_printer() {
  if (printer_closed_) return {};
  printer_closed_ = true;
  hand_over_printer();
  if (printer_may_wait_) {
    flush_screen();
    device_.before_wait(grid_);
  }
  return printer_.close();
}

void Console::finish_run() {
  if (finished_) return;
  finished_ = true;
  flush_screen();
  device_.finish(grid_);
}

// Text that reaches the end of the row: the row so far, then runs that end
// at a wrap or at the text's end.
void Console::put_screen_runs(std::string_view text) {
  flush_screen();
  while (!text.empty()) {
    const size_t room = static_cast<size_t>(ScreenGrid::kColumns - grid_.column() + 1);
    const std::string_view run = text.substr(0, room);
    grid_.put(run);
    device_.on_text(run);
    if (run.size() == room) device_.on_line_end();
    text.remove_prefix(run.size());
  }
}

void Console::flush_screen() {
  if (screen_pending_.empty()) return;
  grid_.put(screen_pending_.text());
  device_.on_text(screen_pending_.text());
  screen_pending_.clear();
}

// Printed text wraps after column 80 as on the screen; a carriage return
// starts the column count again and other control bytes take no column.
// Text without a wrap, most of it, goes out as it is.
void Console::put_printer_any(std::string_view bytes) {
  // Most pieces hold only plain bytes and end before column 80: each byte
  // takes a column, and nothing else happens. Nor does any end a printed
  // block, which the port then need not look for.
  if (printer_column_ + static_cast<int>(bytes.size()) < kLineWidth &&
      (is_printable_ascii(bytes) || std::all_of(bytes.begin(), bytes.end(), is_plain_printed))) {
    printer_column_ += static_cast<int>(bytes.size());
    if (!gather_printer(bytes)) emit_printer(bytes, Bytes::plain);
    return;
  }
  std::string out;
  size_t copied = 0;  // bytes[0, copied) are in `out`
  for (size_t i = 0; i < bytes.size(); ++i) {
    const auto byte = static_cast<unsigned char>(bytes[i]);
    if (byte == kCarriageReturn) {
      printer_column_ = 0;
    } else if (byte >= kFirstCounted && ++printer_column_ == kLineWidth) {
      out.append(bytes.substr(copied, i + 1 - copied));
      out += kPrinterLineEnd;
      copied = i + 1;
      printer_column_ = 0;
    }
  }
  if (copied == 0) {
    emit_printer(bytes);
    return;
  }
  out.append(bytes.substr(copied));
  emit_printer(out);
}

// A file printer keeps a line's pieces in memory until a block ends or 4 KiB
// have gathered: they are gathered here instead, as long as the port says it
// would only keep them, and handed over as one before anything else reaches
// the port. What the port does, and when, is the same. Inlined: it is
// reached for every printed piece.
[[gnu::always_inline]] inline bool Console::gather_printer(std::string_view bytes) {
  if (!gathered_room_for(bytes.size())) {
    hand_over_printer();
    printer_room_ = printer_.room_in_memory();
    if (!gathered_room_for(bytes.size())) return false;
  }
  gather(bytes);
  return true;
}

void Console::hand_over_printer() {
  if (printer_gathered_.empty()) return;
  // Within the room the port gave: kept, never failing.
  (void)printer_.write_plain(printer_gathered_.text());
  printer_gathered_.clear();
}

// Any other bytes are handed over item by item, so nothing the port would
// act on waits in a buffer when a reply is read or the run ends, and a
// failing printer keeps what it got.
void Console::emit_printer(std::string_view bytes, Bytes kind) {
  if (bytes.empty()) return;
  hand_over_printer();
  printer_room_ = 0;  // what the port keeps changes with these bytes: asked again
  if (printer_may_wait_) {
    flush_screen();
    device_.before_wait(grid_);
  }
  Status written = kind == Bytes::plain ? printer_.write_plain(bytes) : printer_.write(bytes);
  if (written.ok()) return;
  // A write cut short by a signal ends the run for the signal.
  end_run_if_signalled();
  end_run(std::move(written));
}

// The line editor of every reply.
std::string Console::read_reply() {
  std::string reply;
  // A line stream has a reply's keys in hand: plain characters come as one
  // run, taken and echoed as they would be one by one.
  flush_screen();
  if (std::string_view keys; device_.take_plain_keys(kMaxReply, keys)) {
    grid_.mark_drawn();
    reply.assign(keys);
    put_screen(keys);
  }
  for (;;) {
    flush_screen();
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

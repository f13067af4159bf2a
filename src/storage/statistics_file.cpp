#include "storage/statistics_file.h"

#include <array>
#include <cmath>
#include <cstddef>
#include <cstring>
#include <string_view>

#include "console/decimal_digits.h"
#include "console/number_text.h"
#include "console/reply.h"
#include "console/short_copy.h"
#include "storage/atomic_file.h"
#include "storage/ratings_file.h"

namespace football {

namespace {

// The end-of-text mark after the last line. The fill after it up to the end
// of the last 128-byte block is the same byte, so that a reader that stops at
// any of them stops at the first.
constexpr char kEndMark = 0x1a;
constexpr char kFill = 0x1a;

bool is_blank(char c) { return c == ' ' || c == '\t'; }
bool ends_item(char c) { return is_blank(c) || c == ',' || c == '\r' || c == '\n'; }

enum class Item { number, past_end, bad };

// Reads the item at `at` and moves past it: blanks before it are skipped, the
// item ends at a blank, a comma or a line end, and blanks after it are
// skipped together with one comma or one line end (CR, CR LF or a lone LF)
// after them. An empty item, between two commas or on an empty line, is
// converted like every other text and so reads as 0.
Item read_item(std::string_view data, std::size_t& at, float& value) {
  while (at < data.size() && is_blank(data[at])) ++at;
  if (at == data.size()) return Item::past_end;
  const std::size_t start = at;
  while (at < data.size() && !ends_item(data[at])) ++at;
  const std::string_view text = data.substr(start, at - start);
  while (at < data.size() && is_blank(data[at])) ++at;
  if (at < data.size()) {
    if (data[at] == ',' || data[at] == '\n') {
      ++at;
    } else if (data[at] == '\r') {
      ++at;
      if (at < data.size() && data[at] == '\n') ++at;
    }
  }
  // A count of at most seven digits, every item the program writes, is its
  // digits: exactly the value a reply of it reads as.
  if (!text.empty() && text.size() <= 7) {
    long digits = 0;
    bool only_digits = true;
    for (const char c : text) {
      only_digits = only_digits && c >= '0' && c <= '9';
      digits = digits * 10 + (c - '0');
    }
    if (only_digits) {
      value = static_cast<float>(digits);
      return Item::number;
    }
  }
  const NumberReply reply = parse_number_reply(text);
  if (reply.status != NumberReplyStatus::ok) return Item::bad;
  value = reply.value;
  return Item::number;
}

// The line of three zeros: a third of a season's file, the tied games'
// columns of nearly every team. It is written and read whole.
constexpr std::string_view kZeroLine = " 0  0  0 \r\n";

// How far past a line's start read_plain_line looks, with room to spare:
// the longest line it takes, three counts of seven digits, is 29 bytes.
constexpr std::size_t kPlainLineRoom = 32;

// read_plain_line of the line at `at`, which has kPlainLineRoom bytes that
// may be looked at. Past the end of the data they are none of a line's
// bytes (not a blank, a digit or a line end), and the line is then not
// taken.
std::size_t read_plain_line_in(const char* const start, float (&values)[3]) {
  if (same_short(start, kZeroLine.data(), kZeroLine.size())) {
    values[0] = values[1] = values[2] = 0;
    return kZeroLine.size();
  }
  const char* p = start;
  for (float& value : values) {
    if (p[0] != ' ') return 0;  // the sign's place
    unsigned digits = digit_value(p[1]);
    if (digits > 9) return 0;
    p += 2;
    for (int n = 1; n < 7; ++n) {
      const unsigned next = digit_value(*p);
      if (next > 9) break;
      digits = digits * 10 + next;
      ++p;
    }
    if (*p++ != ' ') return 0;  // an eighth digit too
    value = static_cast<float>(digits);
  }
  if (p[0] != '\r' || p[1] != '\n') return 0;
  return static_cast<std::size_t>(p + 2 - start);
}

// A line as the program writes it when its three counts are whole, from 0
// up, of at most seven digits, nearly every line: " 160  5  5 \r\n". Its
// length, with the counts in `values`, or 0 for any other text, which
// read_item reads: for such a line it gives the same counts and ends at the
// same place.
std::size_t read_plain_line(std::string_view data, std::size_t at, float (&values)[3]) {
  if (at == data.size()) return 0;
  // The last lines are read from a copy with zeros after it.
  std::array<char, kPlainLineRoom> room;
  return read_plain_line_in(with_room_to_read(data.substr(at), room), values);
}

// Room for the longest file: 168 lines of three of the longest number
// texts, each followed by a blank, and CR LF; the mark, and the fill of its
// block.
constexpr std::size_t kLongestLine = 3 * (kLongestNumberText + 1) + 2;
constexpr std::size_t kLongestFile = kTeams * kColumns * kLongestLine + kBlockBytes;

// The file's bytes into `bytes`. With `finite_only`, a value with no number
// text (infinite or NaN) stops it: false, and `bytes` is left as it was.
// The file is written in room of its own on the stack and becomes a string
// at once: a line appended at a time cost more than its dozen bytes.
bool encode_statistics(const SeasonStatistics& statistics, bool finite_only, std::string& bytes) {
  char file[kLongestFile];
  char* at = file;
  // A value and the blank after it. Nearly every value is a whole count,
  // written in place; any other has its number_text.
  const auto put = [&](float value) {
    if (char* end = put_whole_number_text(at, value)) {
      at = end;
    } else {
      if (finite_only && !std::isfinite(value)) return false;
      const std::string text = number_text(value);
      std::memcpy(at, text.data(), text.size());
      at += text.size();
    }
    *at++ = ' ';
    return true;
  };
  for (int k = 1; k <= kTeams; ++k) {
    for (int c = 1; c <= kColumns; ++c) {
      // A zero of either sign is written " 0".
      if (statistics.points_table[k][c] == 0 && statistics.record_table[k][c] == 0 &&
          statistics.spread_table[k][c] == 0) {
        at = copy_short(at, kZeroLine);
        continue;
      }
      if (!(put(statistics.points_table[k][c]) && put(statistics.record_table[k][c]) &&
            put(statistics.spread_table[k][c]))) {
        return false;
      }
      *at++ = '\r';
      *at++ = '\n';
    }
  }
  *at++ = kEndMark;
  const std::size_t rest = static_cast<std::size_t>(at - file) % kBlockBytes;
  if (rest != 0) {
    std::memset(at, kFill, kBlockBytes - rest);
    at += kBlockBytes - rest;
  }
  bytes.assign(file, at);
  return true;
}

}  // namespace

std::string encode_cumulative_statistics(const SeasonStatistics& statistics) {
  std::string bytes;
  encode_statistics(statistics, false, bytes);
  return bytes;
}

Status decode_cumulative_statistics(std::string_view bytes, std::string_view file_name,
                                    SeasonStatistics& statistics) {
  const std::string_view data = bytes.substr(0, bytes.find(kEndMark));  // npos keeps all

  // Read into a copy, so the tables are only changed by a complete file.
  SeasonStatistics read = statistics;
  std::size_t at = 0;
  for (int k = 1; k <= kTeams; ++k) {
    for (int c = 1; c <= kColumns; ++c) {
      float line[3];
      if (const std::size_t length = read_plain_line(data, at, line); length != 0) {
        read.points_table[k][c] = line[0];
        read.record_table[k][c] = line[1];
        read.spread_table[k][c] = line[2];
        at += length;
        continue;
      }
      for (float* cell :
           {&read.points_table[k][c], &read.record_table[k][c], &read.spread_table[k][c]}) {
        switch (read_item(data, at, *cell)) {
          case Item::number:
            break;
          case Item::past_end:
            return Status::failure("Input past end");
          case Item::bad:
            return Status::failure("Bad number in " + std::string(file_name));
        }
      }
    }
  }
  statistics = read;
  return {};
}

Status load_cumulative_statistics(FileOps& files, const std::string& file_name,
                                  SeasonStatistics& statistics) {
  std::string bytes;
  bool absent = false;
  if (Status read = read_whole_file(files, file_name, bytes, absent); !read.ok()) return read;
  if (absent) return Status::failure("File not found");
  return decode_cumulative_statistics(bytes, file_name, statistics);
}

Status statistics_file_bytes(const SeasonStatistics& statistics, std::string& bytes) {
  // A number beyond single precision has no text the reader takes back; it
  // would come back next week as something else. The week's processing stops
  // at such a value already; this keeps the file from ever holding one.
  if (!encode_statistics(statistics, true, bytes)) return Status::failure("Overflow");
  return {};
}

Status save_cumulative_statistics(FileOps& files, const std::string& file_name,
                                  const SeasonStatistics& statistics) {
  std::string bytes;
  if (Status encoded = statistics_file_bytes(statistics, bytes); !encoded.ok()) return encoded;
  return replace_file(files, file_name, bytes);
}

}  // namespace football

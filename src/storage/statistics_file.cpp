#include "storage/statistics_file.h"

#include <cmath>
#include <cstddef>
#include <string_view>
#include <utility>

#include "storage/atomic_file.h"
#include "storage/ratings_file.h"
#include "text/number_text.h"
#include "text/reply.h"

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
  const NumberReply reply = parse_number_reply(text);
  if (reply.status != NumberReplyStatus::ok) return Item::bad;
  value = reply.value;
  return Item::number;
}

// The file's bytes into `bytes`: each line three numbers, each followed by
// a blank, then CR LF; the mark, and the fill to the end of its block. With
// `finite_only`, a value with no number text (infinite or NaN) stops it:
// false, and `bytes` is left as it was.
bool encode_statistics(const SeasonStatistics& statistics, int teams, bool finite_only,
                       std::string& bytes) {
  std::string file;
  for (int k = 1; k <= teams; ++k) {
    for (int c = 1; c <= kColumns; ++c) {
      for (const float value : {statistics.points_table[k][c], statistics.record_table[k][c],
                                statistics.spread_table[k][c]}) {
        if (finite_only && !std::isfinite(value)) return false;
        file += number_text(value);
        file += ' ';
      }
      file += "\r\n";
    }
  }
  file += kEndMark;
  if (const std::size_t rest = file.size() % kBlockBytes; rest != 0) {
    file.append(kBlockBytes - rest, kFill);
  }
  bytes = std::move(file);
  return true;
}

}  // namespace

std::string encode_cumulative_statistics(const SeasonStatistics& statistics, int teams) {
  std::string bytes;
  encode_statistics(statistics, teams, false, bytes);
  return bytes;
}

Status decode_cumulative_statistics(std::string_view bytes, std::string_view file_name, int teams,
                                    SeasonStatistics& statistics) {
  const std::string_view data = bytes.substr(0, bytes.find(kEndMark));  // npos keeps all

  // Read into a copy, so the tables are only changed by a complete file.
  SeasonStatistics read = statistics;
  std::size_t at = 0;
  for (int k = 1; k <= teams; ++k) {
    for (int c = 1; c <= kColumns; ++c) {
      for (float* cell :
           {&read.points_table[k][c], &read.record_table[k][c], &read.spread_table[k][c]}) {
        switch (read_item(data, at, *cell)) {
          case Item::number:
            break;
          case Item::past_end:
            return Status::failure("Input past end")
                .with_cause(std::string(file_name) + ": the data ends before its " +
                            std::to_string(3 * kColumns * teams) + " numbers");
          case Item::bad:
            return Status::failure("Bad number in " + std::string(file_name));
        }
      }
    }
  }
  statistics = read;
  return {};
}

Status cumulative_statistics_of(std::string_view bytes, bool absent, const std::string& file_name,
                                int teams, SeasonStatistics& statistics) {
  if (absent) return Status::failure("File not found").with_cause(file_name + ": file not found");
  return decode_cumulative_statistics(bytes, file_name, teams, statistics);
}

Status load_cumulative_statistics(FileOps& files, const std::string& file_name, int teams,
                                  SeasonStatistics& statistics) {
  std::string bytes;
  bool absent = false;
  if (Status read = read_whole_file(files, file_name, bytes, absent); !read.ok()) return read;
  return cumulative_statistics_of(bytes, absent, file_name, teams, statistics);
}

Status statistics_file_bytes(const SeasonStatistics& statistics, int teams, std::string& bytes) {
  // A number beyond single precision has no text the reader takes back; it
  // would come back next week as something else. The week's processing stops
  // at such a value already; this keeps the file from ever holding one.
  if (!encode_statistics(statistics, teams, true, bytes)) return Status::failure("Overflow");
  return {};
}

Status save_cumulative_statistics(FileOps& files, const std::string& file_name, int teams,
                                  const SeasonStatistics& statistics) {
  std::string bytes;
  if (Status encoded = statistics_file_bytes(statistics, teams, bytes); !encoded.ok()) {
    return encoded;
  }
  return replace_file(files, file_name, bytes);
}

}  // namespace football

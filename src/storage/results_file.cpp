#include "storage/results_file.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <utility>

#include "console/ascii_case.h"
#include "console/decimal_digits.h"
#include "console/reply.h"
#include "console/short_copy.h"
#include "model/schedule.h"
#include "model/teams.h"
#include "storage/csv_reader.h"

namespace football {

namespace {

constexpr std::string_view kHeader = "week,home,home_points,away,away_points";
constexpr std::array<std::string_view, 5> kColumnNames = {"week", "home", "home_points", "away",
                                                          "away_points"};
// A points field is read as a typed reply, which is at most this long.
constexpr std::size_t kLongestPoints = 255;

bool is_blank(char c) { return c == ' ' || c == '\t'; }

std::string_view trimmed(std::string_view text) {
  while (!text.empty() && is_blank(text.front())) text.remove_prefix(1);
  while (!text.empty() && is_blank(text.back())) text.remove_suffix(1);
  return text;
}

bool parse_small_number(std::string_view text, int& value) {
  if (text.empty() || text.size() > 3) return false;
  value = 0;
  for (char c : text) {
    if (c < '0' || c > '9') return false;
    value = value * 10 + (c - '0');
  }
  return true;
}

std::string quoted(std::string_view text) { return "'" + std::string(text) + "'"; }

// Why the field is not points, or "".
std::string read_points(std::string_view field, float& points) {
  if (field.size() > kLongestPoints)
    return quoted(field.substr(0, 20)) + "... is too long to be points";
  const NumberReply reply = parse_number_reply(field);
  if (reply.status == NumberReplyStatus::overflow)
    return quoted(field) + " is too big to be points";
  if (reply.status != NumberReplyStatus::ok) return quoted(field) + " is not a number of points";
  points = reply.value;
  return {};
}

std::string read_row(const CsvRecord& record, GameResult& game) {
  const std::vector<std::string_view>& f = record.fields;
  if (f.size() != kColumnNames.size()) {
    return "a row has 5 fields (" + std::string(kHeader) + "), this one has " +
           std::to_string(f.size());
  }
  if (!parse_small_number(trimmed(f[0]), game.week) || game.week < 1 || game.week > kWeeks) {
    return "week " + quoted(f[0]) + " is not a week from 1 to " + std::to_string(kWeeks);
  }
  for (const auto& [field, team] : {std::pair{&f[1], &game.home}, std::pair{&f[3], &game.away}}) {
    *team = team_named(*field);
    if (*team == 0) return "unknown team " + quoted(*field);
  }
  if (std::string why = read_points(f[2], game.home_points); !why.empty()) return why;
  return read_points(f[4], game.away_points);
}

// How far past a row's start read_plain_row looks, with room to spare: the
// longest row it takes, "16,New York Giants,100,New York Giants,100" and
// CR LF, is 44 bytes, and it looks at sixteen bytes from a name's start and
// two past the last points.
constexpr std::size_t kPlainRowRoom = 64;

// read_plain_row of the text from `start` to `end`, with kPlainRowRoom
// bytes at `start` that may be looked at. Past `end` they are none of a
// row's bytes (not a digit, a comma, a name's letter or a line end), so
// that nothing is read from them and the row's end can be told by
// `at == end` alone.
std::size_t read_plain_row_in(const char* const start, const char* const end, GameResult& game,
                              bool& as_written) {
  const char* at = start;
  // Whether the row is also exactly what write_row gives for it: numbers
  // without leading zeros, and CR LF.
  as_written = true;
  // A field of one to `most` digits, each looked at once.
  const auto digits = [&](int most, int& value) {
    unsigned number = digit_value(at[0]);
    if (number > 9) return false;
    ++at;
    for (int n = 1; n < most; ++n) {
      const unsigned next = digit_value(*at);
      if (next > 9) break;
      if (number == 0) as_written = false;  // a leading zero
      number = number * 10 + next;
      ++at;
    }
    value = static_cast<int>(number);
    return true;
  };
  const auto comma = [&] { return *at++ == ','; };
  // A name and the comma after it.
  const auto team = [&](int& k) {
    std::size_t length = 0;
    k = team_with_plain_name_before(at, ',', length);
    at += length + 1;
    return k != 0;
  };
  int home_points = 0;
  int away_points = 0;
  // Points of at most three digits: the whole numbers a reply reads as
  // exactly themselves, with room for any score.
  if (!(digits(2, game.week) && game.week >= 1 && game.week <= kWeeks && comma() &&
        team(game.home) && digits(3, home_points) && comma() && team(game.away) &&
        digits(3, away_points))) {
    return 0;
  }
  if (at == end) {
    as_written = false;
  } else if (at[0] == '\n') {
    ++at;
    as_written = false;
  } else if (at[0] == '\r' && at[1] == '\n') {
    at += 2;
  } else {
    return 0;
  }
  game.home_points = static_cast<float>(home_points);
  game.away_points = static_cast<float>(away_points);
  return static_cast<std::size_t>(at - start);
}

// A row as the program writes it, whole points and all, nearly every row of
// a results file: "7,New York Giants,24,Dallas,17" and its line end or the
// end of the text. Read straight from the text, without the CSV reader's
// fields; anything else (blanks, quotes, another case, a team's number,
// points of other forms, a row that is wrong) is left to it, which reads
// such a row the same. The row's length, or 0.
std::size_t read_plain_row(std::string_view text, GameResult& game, bool& as_written) {
  if (text.empty()) return 0;
  // The last rows of a file are read from a copy with zeros after it.
  std::array<char, kPlainRowRoom> room;
  const char* const start = with_room_to_read(text, room);
  return read_plain_row_in(start, start + text.size(), game, as_written);
}

bool is_header(const CsvRecord& record) {
  if (record.fields.size() != kColumnNames.size()) return false;
  for (std::size_t i = 0; i < kColumnNames.size(); ++i) {
    if (!same_ignoring_case(trimmed(record.fields[i]), kColumnNames[i])) return false;
  }
  return true;
}

// The file keeps its rows in the order of their weeks, a week's own in the
// order they came.
bool by_week(const GameResult& a, const GameResult& b) { return a.week < b.week; }

// A field a CSV reader takes as it stands: without a comma, a quote or a
// line end, which would need the field quoted.
constexpr bool stands_unquoted(std::string_view text) {
  return std::none_of(text.begin(), text.end(),
                      [](char c) { return c == ',' || c == '"' || c == '\r' || c == '\n'; });
}

// The shortest text that reads back to `points`, written at `at`; where it
// ends. `end - at` must hold 16 characters, the longest a float takes.
char* write_points(char* at, char* end, float points) {
  // Whole points, nearly every score: their digits. Below 100000 the
  // exponent form is never the shorter one (100000 is the first whole
  // number that has a shorter one, 1e+05), and such a float is exactly its
  // integer.
  if (!std::signbit(points) && is_whole_below(points, 100000)) {
    return put_digits(at, static_cast<std::uint32_t>(points));
  }
  return std::to_chars(at, end, points).ptr;
}

// A team's field of the file is its plain name, which needs no quotes
// (checked when the program is compiled).
static_assert(std::all_of(plain_team_names.begin(), plain_team_names.end(), stands_unquoted));

// Room for the longest row: a week of at most 11 characters, two names of
// at most 17, two points of at most 16, four commas and CR LF.
constexpr std::size_t kLongestRow = 11 + 2 * 17 + 2 * 16 + 4 + 2;

// A game's row written into `row`, in one piece: an append to the file's
// text costs more than the few characters of each of the row's nine
// pieces. Its length.
std::size_t write_row(const GameResult& g, std::array<char, kLongestRow>& row) {
  char* at = row.data();
  char* const end = row.data() + row.size();
  const auto put = [&](std::string_view text) { at = copy_short(at, text); };
  at = std::to_chars(at, end, g.week).ptr;
  put(",");
  put(plain_team_name(g.home));
  put(",");
  at = write_points(at, end, g.home_points);
  put(",");
  put(plain_team_name(g.away));
  put(",");
  at = write_points(at, end, g.away_points);
  put("\r\n");
  return static_cast<std::size_t>(at - row.data());
}

}  // namespace

Status read_results(std::string_view bytes, std::string_view file_name,
                    std::vector<ResultRow>& rows, bool* as_written) {
  bool own_form = bytes.starts_with(kHeader) && bytes.substr(kHeader.size()).starts_with("\r\n");
  const auto failure = [&](int line, const std::string& why) {
    return Status::failure(std::string(file_name) + ":" + std::to_string(line) + ": " + why);
  };
  CsvReader reader(bytes);
  CsvRecord record;
  std::string error;
  if (!reader.next(record, error)) {
    if (!error.empty()) return failure(reader.line(), error);
    return failure(
        1, "not a results file: it is empty, and its first line must be " + std::string(kHeader));
  }
  if (!is_header(record)) {
    return failure(record.line,
                   "not a results file: its first line must be " + std::string(kHeader));
  }
  std::vector<ResultRow> read;
  // Room for every row at once: a row takes at least "1,Rams,0,Rams,0" and
  // its line end.
  read.reserve(bytes.size() / 16 + 1);
  // Each row read overwrites every field of it.
  ResultRow row;
  for (;;) {
    bool row_as_written = false;
    if (const std::size_t length = read_plain_row(reader.rest(), row.game, row_as_written);
        length != 0) {
      own_form = own_form && row_as_written;
      row.line = reader.next_line();
      reader.skip_record(length);
    } else if (own_form = own_form && reader.rest().empty(); reader.next(record, error)) {
      row.line = record.line;
      if (std::string why = read_row(record, row.game); !why.empty()) {
        return failure(record.line, why);
      }
    } else {
      break;
    }
    read.push_back(row);
  }
  if (!error.empty()) return failure(reader.line(), error);
  rows = std::move(read);
  if (as_written != nullptr) *as_written = own_form;
  return {};
}

std::string points_text(float points) {
  std::array<char, 16> text{};
  return std::string(text.data(), write_points(text.data(), text.data() + text.size(), points));
}

std::string results_file_bytes(const SeasonResults& results) {
  std::string out;
  out.reserve(64 + results.size() * 48);
  out += kHeader;
  out += "\r\n";
  std::array<char, kLongestRow> row;
  for (const GameResult& g : results) out.append(row.data(), write_row(g, row));
  return out;
}

std::string results_file_bytes_after(std::string_view kept_bytes, bool as_written,
                                     const SeasonResults& kept, int week,
                                     const SeasonResults& games) {
  const auto before = [&](const GameResult& g) { return g.week < week; };
  const auto of_week = [&](const GameResult& g) { return g.week == week; };
  if (!as_written || !std::is_sorted(kept.begin(), kept.end(), by_week) ||
      !std::all_of(kept.begin(), kept.end(), before) ||
      !std::all_of(games.begin(), games.end(), of_week)) {
    return results_file_bytes(with_week_replaced(kept, week, games));
  }
  // A week after every kept one goes after them, and the file holds them in
  // order and as they would be written: its bytes stand, and the week's
  // rows follow. (Rows a person put out of order are put in order by the
  // whole rewrite.)
  std::string out;
  out.reserve(kept_bytes.size() + games.size() * 48);
  out += kept_bytes;
  std::array<char, kLongestRow> row;
  for (const GameResult& g : games) out.append(row.data(), write_row(g, row));
  return out;
}

SeasonResults with_week_replaced(const SeasonResults& kept, int week, const SeasonResults& games) {
  SeasonResults out;
  out.reserve(kept.size() + games.size());
  for (const GameResult& g : kept) {
    if (g.week != week) out.push_back(g);
  }
  out.insert(out.end(), games.begin(), games.end());
  // A week played after every kept one, the usual case, is in order as it
  // stands; the sort would only take a buffer to find that.
  if (!std::is_sorted(out.begin(), out.end(), by_week)) {
    std::stable_sort(out.begin(), out.end(), by_week);
  }
  return out;
}

}  // namespace football

#include "storage/results_file.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstddef>
#include <utility>

#include "console/reply.h"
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

char lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

bool same_ignoring_case(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (lower(a[i]) != lower(b[i])) return false;
  }
  return true;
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

bool is_header(const CsvRecord& record) {
  if (record.fields.size() != kColumnNames.size()) return false;
  for (std::size_t i = 0; i < kColumnNames.size(); ++i) {
    if (!same_ignoring_case(trimmed(record.fields[i]), kColumnNames[i])) return false;
  }
  return true;
}

void append_field(std::string& out, std::string_view text) {
  const auto needs_quotes = [](char c) { return c == ',' || c == '"' || c == '\r' || c == '\n'; };
  if (std::none_of(text.begin(), text.end(), needs_quotes)) {
    out += text;
    return;
  }
  out += '"';
  for (char c : text) {
    if (c == '"') out += '"';
    out += c;
  }
  out += '"';
}

void append_whole_number(std::string& out, long n) {
  char digits[24];
  const char* end = std::to_chars(digits, digits + sizeof digits, n).ptr;
  out.append(digits, static_cast<std::size_t>(end - digits));
}

void append_points_text(std::string& out, float points) {
  // Whole points, nearly every score: their digits. Below 100000 the
  // exponent form is never the shorter one (100000 is the first whole
  // number that has a shorter one, 1e+05), and such a float is exactly its
  // integer.
  if (points == std::trunc(points) && std::fabs(points) < 100000 && !std::signbit(points)) {
    append_whole_number(out, static_cast<long>(points));
    return;
  }
  std::array<char, 32> text{};
  const auto [end, ec] = std::to_chars(text.data(), text.data() + text.size(), points);
  if (ec != std::errc{}) {
    out += '0';  // 32 characters hold every float
    return;
  }
  out.append(text.data(), end);
}

// Each team's name as a field of the file, made once: the file has two for
// every row.
std::string_view team_field(int team) {
  static const std::array<std::string, kTeams + 1> fields = [] {
    std::array<std::string, kTeams + 1> made{};
    for (int k = 1; k <= kTeams; ++k)
      append_field(made[static_cast<std::size_t>(k)], plain_team_name(k));
    return made;
  }();
  return fields.at(static_cast<std::size_t>(team));
}

// Room for the longest row of whole points below 100000 (a two-digit week,
// two names of at most 15 characters, two points of five digits, four
// commas, CR LF: 48 characters), and to spare.
constexpr std::size_t kLongestWholeRow = 128;

bool is_small_whole(float points) {
  return points == std::trunc(points) && points < 100000 && !std::signbit(points);
}

// The row of a game whose points are whole and below 100000 (nearly every
// game) written into `row`: its length, or 0 for a game of other points,
// which the general road writes.
std::size_t write_whole_points_row(const GameResult& g, std::array<char, kLongestWholeRow>& row) {
  if (g.week < 1 || g.week > kWeeks) return 0;
  if (!is_small_whole(g.home_points) || !is_small_whole(g.away_points)) return 0;
  char* at = row.data();
  char* const end = row.data() + row.size();
  bool fits = true;  // always, with the names and numbers above
  const auto put = [&](std::string_view text) {
    if (text.size() > static_cast<std::size_t>(end - at)) {
      fits = false;
      return;
    }
    at = std::copy(text.begin(), text.end(), at);
  };
  const auto put_whole = [&](long n) { at = std::to_chars(at, end, n).ptr; };
  put_whole(g.week);
  put(",");
  put(team_field(g.home));
  put(",");
  put_whole(static_cast<long>(g.home_points));
  put(",");
  put(team_field(g.away));
  put(",");
  put_whole(static_cast<long>(g.away_points));
  put("\r\n");
  return fits ? static_cast<std::size_t>(at - row.data()) : 0;
}

}  // namespace

Status read_results(std::string_view bytes, std::string_view file_name,
                    std::vector<ResultRow>& rows) {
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
  while (reader.next(record, error)) {
    ResultRow row;
    row.line = record.line;
    if (std::string why = read_row(record, row.game); !why.empty()) {
      return failure(record.line, why);
    }
    read.push_back(row);
  }
  if (!error.empty()) return failure(reader.line(), error);
  rows = std::move(read);
  return {};
}

std::string points_text(float points) {
  std::string text;
  append_points_text(text, points);
  return text;
}

std::string results_file_bytes(const SeasonResults& results) {
  std::string out;
  out.reserve(64 + results.size() * 48);
  out += kHeader;
  out += "\r\n";
  for (const GameResult& g : results) {
    // A whole week and whole points, nearly every row, are written straight
    // into a row of their own and appended once: an append costs more than
    // the few characters of each of the row's nine pieces.
    std::array<char, kLongestWholeRow> row;
    if (const std::size_t size = write_whole_points_row(g, row); size > 0) {
      out.append(row.data(), size);
      continue;
    }
    append_whole_number(out, g.week);
    out += ',';
    out += team_field(g.home);
    out += ',';
    append_points_text(out, g.home_points);
    out += ',';
    out += team_field(g.away);
    out += ',';
    append_points_text(out, g.away_points);
    out += "\r\n";
  }
  return out;
}

SeasonResults with_week_replaced(const SeasonResults& kept, int week, const SeasonResults& games) {
  SeasonResults out;
  out.reserve(kept.size() + games.size());
  for (const GameResult& g : kept) {
    if (g.week != week) out.push_back(g);
  }
  out.insert(out.end(), games.begin(), games.end());
  std::stable_sort(out.begin(), out.end(),
                   [](const GameResult& a, const GameResult& b) { return a.week < b.week; });
  return out;
}

}  // namespace football

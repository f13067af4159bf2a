#include "storage/results_file.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cstddef>
#include <string>
#include <utility>
#include <vector>

#include "league/league.h"
#include "storage/csv_reader.h"
#include "text/ascii_case.h"
#include "text/reply.h"

namespace football {

namespace {

constexpr std::string_view kHeader = "week,home,home_points,away,away_points";
constexpr std::array<std::string_view, 5> kColumnNames = {"week", "home", "home_points", "away",
                                                          "away_points"};
// A points field is read as a typed reply, which is at most this long.
constexpr std::size_t kLongestPoints = 255;

bool parse_small_number(std::string_view text, int& value) {
  if (text.empty() || text.size() > 3) return false;
  value = 0;
  for (char c : text) {
    if (c < '0' || c > '9') return false;
    value = value * 10 + (c - '0');
  }
  return true;
}

}  // namespace

// Points are read as a typed number, except that a number must be written: a
// blank field, or one without a digit ("-", "E5", "&H"), is a game without its
// score, not 0 points.
std::string read_points(std::string_view field, float& points) {
  if (field.size() > kLongestPoints)
    return echoed_field(field.substr(0, 20)) + "... is too long to be points";
  const NumberReply reply = parse_number_reply(field);
  if (reply.status == NumberReplyStatus::overflow)
    return echoed_field(field) + " is too big to be points";
  if (reply.status != NumberReplyStatus::ok || !reply.digits) {
    return echoed_field(field) + " is not a number of points";
  }
  points = reply.value;
  return {};
}

namespace {

std::string read_row(const League& league, const CsvRecord& record, GameResult& game) {
  const std::vector<std::string_view>& f = record.fields;
  if (f.size() != kColumnNames.size()) {
    return "a row has 5 fields (" + std::string(kHeader) + "), this one has " +
           std::to_string(f.size());
  }
  if (!parse_small_number(trimmed_field(f[0]), game.week) || game.week < 1 ||
      game.week > league.weeks) {
    return "week " + echoed_field(f[0]) + " is not a week from 1 to " +
           std::to_string(league.weeks);
  }
  for (const auto& [field, team] : {std::pair{&f[1], &game.home}, std::pair{&f[3], &game.away}}) {
    *team = team_named(league, *field);
    if (*team == 0) return "unknown team " + echoed_field(*field);
  }
  if (std::string why = read_points(f[2], game.home_points); !why.empty()) return why;
  return read_points(f[4], game.away_points);
}

bool is_header(const CsvRecord& record) {
  if (record.fields.size() != kColumnNames.size()) return false;
  for (std::size_t i = 0; i < kColumnNames.size(); ++i) {
    if (!same_ignoring_case(trimmed_field(record.fields[i]), kColumnNames[i])) return false;
  }
  return true;
}

// The file keeps its rows in the order of their weeks, a week's own in the
// order they came.
bool by_week(const GameResult& a, const GameResult& b) { return a.week < b.week; }

// A team's field of the file is its name, quoted only when the name needs
// it (a comma or a quote in it): `fields` holds it for each team, made once
// for the whole file.
void append_row(std::string& out, const std::vector<std::string>& fields, const GameResult& g) {
  out += std::to_string(g.week);
  out += ',';
  out += fields[static_cast<std::size_t>(g.home)];
  out += ',';
  out += points_text(g.home_points);
  out += ',';
  out += fields[static_cast<std::size_t>(g.away)];
  out += ',';
  out += points_text(g.away_points);
  out += "\r\n";
}

}  // namespace

Status read_results(std::string_view bytes, std::string_view file_name, const League& league,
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
    if (std::string why = read_row(league, record, row.game); !why.empty()) {
      return failure(record.line, why);
    }
    read.push_back(row);
  }
  if (!error.empty()) return failure(reader.line(), error);
  rows = std::move(read);
  return {};
}

// The shortest text that reads back to the same single: std::to_chars
// gives it, in fixed notation where that is no longer than the exponent
// form ("99999", "1e+05", "120000").
std::string points_text(float points) {
  char text[32];
  const std::to_chars_result end = std::to_chars(text, text + sizeof text, points);
  return std::string(text, end.ptr);
}

std::string results_file_bytes(const League& league, const SeasonResults& results) {
  std::string out(kHeader);
  out += "\r\n";
  std::vector<std::string> fields(1);
  for (const Team& team : league.teams) fields.push_back(csv_field(team.name));
  for (const GameResult& g : results) append_row(out, fields, g);
  return out;
}

SeasonResults with_week_replaced(const SeasonResults& kept, int week, const SeasonResults& games) {
  SeasonResults out;
  out.reserve(kept.size() + games.size());
  for (const GameResult& g : kept) {
    if (g.week != week) out.push_back(g);
  }
  out.insert(out.end(), games.begin(), games.end());
  std::stable_sort(out.begin(), out.end(), by_week);
  return out;
}

}  // namespace football

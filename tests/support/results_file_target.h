#pragma once
// Fuzz target: the results file reader and the schedule check behind it,
// and the first ratings reader, fed the input as a file a person wrote.

#include <algorithm>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "model/schedule.h"
#include "replay/first_ratings_file.h"
#include "replay/season_results.h"
#include "storage/results_file.h"

namespace football {

inline bool same_game(const GameResult& a, const GameResult& b) {
  return a.week == b.week && a.home == b.home && a.away == b.away &&
         std::bit_cast<uint32_t>(a.home_points) == std::bit_cast<uint32_t>(b.home_points) &&
         std::bit_cast<uint32_t>(a.away_points) == std::bit_cast<uint32_t>(b.away_points);
}

// The text with the first field of every row after the first in quotes, so
// that the CSV reader reads the same fields and no row is of the program's
// own form; for a text without quotes in which every CR ends a line (each
// line is then a record, and quotes take nothing for text that was not).
// Empty lines stay as they are.
inline std::optional<std::string> with_weeks_quoted(std::string_view bytes) {
  for (size_t at = 0; at < bytes.size(); ++at) {
    if (bytes[at] == '"') return std::nullopt;
    if (bytes[at] == '\r' && (at + 1 == bytes.size() || bytes[at + 1] != '\n')) {
      return std::nullopt;
    }
  }
  std::string quoted;
  bool first = true;
  for (size_t at = 0; at < bytes.size();) {
    const size_t end = std::min(bytes.find('\n', at), bytes.size());
    std::string_view line = bytes.substr(at, end - at);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    if (first || line.empty()) {
      first = first && line.empty();
      quoted.append(bytes, at, end - at);
    } else {
      const size_t field = std::min(line.find(','), line.size());
      quoted += '"';
      quoted.append(line, 0, field);
      quoted += '"';
      quoted.append(bytes, at + field, end - at - field);
    }
    if (end < bytes.size()) quoted += '\n';
    at = end + 1;
  }
  return quoted;
}

// False when a property of the readers does not hold: what is read is
// within its ranges, and written out it reads back to the very same games.
inline bool check_results_file(const uint8_t* data, size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  TeamTable rating{};
  (void)read_first_ratings(bytes, "F.CSV", rating);

  std::vector<ResultRow> rows;
  bool as_written = false;
  const Status read = read_results(bytes, "R.CSV", rows, &as_written);
  // Rows of the program's own form are read straight from the text, any
  // other by the CSV reader; the same rows with their weeks in quotes all go
  // to the CSV reader, and read alike.
  if (const std::optional<std::string> quoted = with_weeks_quoted(bytes)) {
    std::vector<ResultRow> through_reader;
    const Status again = read_results(*quoted, "R.CSV", through_reader);
    if (again.ok() != read.ok() || again.message() != read.message()) return false;
    if (through_reader.size() != rows.size() && read.ok()) return false;
    for (size_t i = 0; read.ok() && i < rows.size(); ++i) {
      if (!same_game(rows[i].game, through_reader[i].game) ||
          rows[i].line != through_reader[i].line) {
        return false;
      }
    }
  }
  if (!read.ok()) return rows.empty() && read.message().starts_with("R.CSV:");
  SeasonResults games;
  for (const ResultRow& row : rows) {
    const GameResult& g = row.game;
    if (g.week < 1 || g.week > kWeeks || g.home < 1 || g.home > kTeams || g.away < 1 ||
        g.away > kTeams || row.line < 2) {
      return false;
    }
    games.push_back(g);
  }
  SeasonPlan plan;
  if (plan_season(rows, "R.CSV", built_in_schedule(), plan).ok()) {
    for (int week = 1; week <= kWeeks; ++week) {
      if (plan.games_in(week) > kGamesPerWeek) return false;
    }
  }
  const std::string written = results_file_bytes(games);
  // A file found as written is the file written; a week saved after it, or
  // among its weeks, gives the file written whole.
  if (as_written && written != bytes) return false;
  for (const int week : {kWeeks, 1}) {
    const SeasonResults week_games = {{week, 1, 21, 2, 7}};
    if (results_file_bytes_after(bytes, as_written, games, week, week_games) !=
        results_file_bytes(with_week_replaced(games, week, week_games))) {
      return false;
    }
  }
  std::vector<ResultRow> again;
  if (!read_results(written, "R.CSV", again).ok()) return false;
  if (again.size() != games.size()) return false;
  for (size_t i = 0; i < games.size(); ++i) {
    if (!same_game(again[i].game, games[i])) return false;
  }
  // The rows as the program writes them are read straight from the text; the
  // same rows with their week in quotes go through the CSV reader, and must
  // read the same, line for line.
  std::string quoted;
  size_t at = written.find("\r\n") + 2;
  quoted.append(written, 0, at);
  while (at < written.size()) {
    const size_t comma = written.find(',', at);
    const size_t end = written.find("\r\n", at) + 2;
    quoted += '"';
    quoted.append(written, at, comma - at);
    quoted += '"';
    quoted.append(written, comma, end - comma);
    at = end;
  }
  std::vector<ResultRow> through_reader;
  if (!read_results(quoted, "R.CSV", through_reader).ok()) return false;
  if (through_reader.size() != again.size()) return false;
  for (size_t i = 0; i < again.size(); ++i) {
    if (!same_game(through_reader[i].game, again[i].game) ||
        through_reader[i].line != again[i].line) {
      return false;
    }
  }
  return true;
}

}  // namespace football

/*
 * Fills a local table row by row, naming teams through the league and reading numbers with the
 * parser used for typed replies, and stops at the first row that is wrong. A second pass over the
 * league's teams then finds one that had no row. The caller's table is assigned only after both,
 * so a failure leaves it as it was.
 */
#include "replay/first_ratings_file.h"

#include <array>

#include "league/league.h"
#include "storage/csv_reader.h"
#include "text/reply.h"

namespace football {

Status read_first_ratings(std::string_view bytes, const std::string& file, const League& league,
                          TeamTable& rating) {
  const auto failure = [&](int line, const std::string& why) {
    return Status::failure(file + ":" + std::to_string(line) + ": " + why);
  };
  CsvReader reader(bytes);
  CsvRecord record;
  std::string error;
  // Indexed by team number, with 0 for no row yet; the duplicate check and the final check for
  // absent teams both rest on it.
  std::array<int, kMaxTeams + 1> line_of{};
  TeamTable read{};
  bool first = true;
  while (reader.next(record, error)) {
    // A first row is skipped only if neither field makes sense as data: "team,rating" is a header,
    // while a misspelt team with a rating of 20 goes on to the unknown team failure.
    const bool header = first && record.fields.size() == 2 &&
                        team_named(league, record.fields[0]) == 0 &&
                        parse_number_reply(record.fields[1]).status != NumberReplyStatus::ok;
    first = false;
    if (header) continue;
    if (record.fields.size() != 2) {
      return failure(record.line, "a row has 2 fields (team,rating), this one has " +
                                      std::to_string(record.fields.size()));
    }
    const int team = team_named(league, record.fields[0]);
    if (team == 0)
      return failure(record.line, "unknown team '" + std::string(record.fields[0]) + "'");
    if (line_of[team] != 0) {
      return failure(record.line, league.team(team).name + " has a rating already, in line " +
                                      std::to_string(line_of[team]));
    }
    const NumberReply value = parse_number_reply(record.fields[1]);
    if (value.status != NumberReplyStatus::ok) {
      return failure(record.line, "'" + std::string(record.fields[1]) + "' is not a rating");
    }
    read[team] = value.value;
    line_of[team] = record.line;
  }
  // The loop also ends when the reader fails, so without this test a malformed row would pass for
  // the end of the file.
  if (!error.empty()) return failure(reader.line(), error);
  for (int k = 1; k <= league.team_count(); ++k) {
    if (line_of[k] == 0) {
      return Status::failure(file + ": no rating for " + league.team(k).name);
    }
  }
  rating = read;
  return {};
}

}  // namespace football

/*
 * Turns the CSV bytes of a season's teams and schedule into a League, or refuses a file with its
 * name, line and reason. read_rows walks the records, checks header and field count, and hands the
 * fields to a lambda in read_teams or read_schedule that checks and stores them. Teams are read
 * first, because the schedule's names are looked up among them. load_league chooses the files by
 * year and starts from the built-in league for that league's own year. The public readers change
 * the caller's data only after their last check, so a refusal leaves it alone.
 */
#include "storage/league_files.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <functional>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "league/parameters.h"
#include "storage/atomic_file.h"
#include "storage/csv_reader.h"
#include "text/ascii_case.h"

namespace football {

namespace {

constexpr std::array<std::string_view, 4> kTeamsColumns = {"team", "conference", "division",
                                                           "last_season"};
// The same columns as in the array above, joined for messages; the two must be changed together.
constexpr std::string_view kTeamsHeader = "team,conference,division,last_season";
constexpr std::array<std::string_view, 4> kScheduleColumns = {"week", "home", "away", "site"};
constexpr std::string_view kScheduleHeader = "week,home,away,site";

bool is_printable(std::string_view text) {
  // Holds whether char is signed or not: a byte from 0x80 up is either negative and fails the
  // first test, or too large and fails the second. Empty text passes.
  return std::all_of(text.begin(), text.end(), [](char c) { return c >= 0x20 && c <= 0x7e; });
}

bool is_digit(char c) { return c >= '0' && c <= '9'; }

Status failure(std::string_view file_name, int line, const std::string& why) {
  return Status::failure(std::string(file_name) + ":" + std::to_string(line) + ": " + why);
}

// One of the two files, as its rows are read and its refusals named.
struct CsvFile {
  std::string_view bytes;
  std::string_view name;
  std::string_view kind;  // "teams", "schedule"
  std::span<const std::string_view> columns;
  std::string_view header;
};

// Column order matters, but case and the space that trimmed_field removes do not. read_rows also
// uses it on later rows, to catch a repeated header.
bool is_header(const CsvRecord& record, std::span<const std::string_view> columns) {
  if (record.fields.size() != columns.size()) return false;
  for (std::size_t i = 0; i < columns.size(); ++i) {
    if (!same_ignoring_case(trimmed_field(record.fields[i]), columns[i])) return false;
  }
  return true;
}

// The file row by row: the header first, then each row's fields, trimmed,
// handed to `row`, which answers why the row is refused or "". A row equal
// to the header is refused as a second one. `last_line` ends as the line of
// the last record read, the header's when there is no row.
Status read_rows(const CsvFile& file, int& last_line,
                 const std::function<std::string(int, std::span<const std::string_view>)>& row) {
  CsvReader reader(file.bytes);
  CsvRecord record;
  std::string error;
  const std::string first_line = "its first line must be " + std::string(file.header);
  // next answers false both at the end of the bytes and on malformed CSV; a non-empty error tells
  // the two apart, here and after the loop.
  if (!reader.next(record, error)) {
    if (!error.empty()) return failure(file.name, reader.line(), error);
    return failure(file.name, 1,
                   "not a " + std::string(file.kind) + " file: it is empty, and " + first_line);
  }
  if (!is_header(record, file.columns)) {
    return failure(file.name, record.line,
                   "not a " + std::string(file.kind) + " file: " + first_line);
  }
  // Set before the loop, so a file with a header and no rows still has a line to name in a
  // refusal.
  last_line = record.line;
  std::vector<std::string_view> fields;
  while (reader.next(record, error)) {
    last_line = record.line;
    if (is_header(record, file.columns)) {
      return failure(file.name, record.line, "a second header line: a file has one, its first");
    }
    if (record.fields.size() != file.columns.size()) {
      return failure(file.name, record.line,
                     "a row has " + std::to_string(file.columns.size()) + " fields (" +
                         std::string(file.header) + "), this one has " +
                         std::to_string(record.fields.size()));
    }
    // The vector is refilled for each record, so a callback must copy whatever it keeps beyond its
    // own call.
    fields.clear();
    for (std::string_view field : record.fields) fields.push_back(trimmed_field(field));
    if (std::string why = row(record.line, fields); !why.empty()) {
      return failure(file.name, record.line, why);
    }
  }
  // The loop also ends on malformed CSV, which must not be taken for the end of the file.
  if (!error.empty()) return failure(file.name, reader.line(), error);
  return {};
}

// Why `name` cannot be a team's name, or "". `named` is how the message
// names it ("the name 'Bears'").
std::string name_fault(std::string_view name, const std::string& named) {
  // Empty text passes both tests. That lets last_season be empty; a team's own name is checked for
  // emptiness by the caller.
  if (name.size() > static_cast<std::size_t>(kNameWidth)) {
    return named + " is longer than " + std::to_string(kNameWidth) + " characters";
  }
  if (!is_printable(name)) return named + " has a character other than printable ASCII";
  return {};
}

// The teams of a teams file in their order, and the line of each.
Status read_teams(std::string_view bytes, std::string_view name, std::vector<Team>& teams,
                  std::vector<int>& lines, int& last_line) {
  // Rows collect in locals and are moved out at the end, so on a refusal teams and lines keep
  // their old contents. last_line is written as rows are read, even then.
  std::vector<Team> read;
  std::vector<int> read_lines;
  const CsvFile file{bytes, name, "teams", kTeamsColumns, kTeamsHeader};
  const auto row = [&](int line, std::span<const std::string_view> f) -> std::string {
    // Tested before the row is added, so a league of exactly kMaxTeams passes and the refusal
    // names the first row too many.
    if (read.size() == static_cast<std::size_t>(kMaxTeams)) {
      return "more than " + std::to_string(kMaxTeams) + " teams: a league holds at most " +
             std::to_string(kMaxTeams);
    }
    if (f[0].empty()) return "a team without a name";
    if (std::string why = name_fault(f[0], "the name " + echoed_field(f[0])); !why.empty()) {
      return why;
    }
    // The schedule and a person name a team by its number as well: a name
    // of one or two digits would be taken for one.
    if (f[0].size() <= 2 && std::all_of(f[0].begin(), f[0].end(), is_digit)) {
      return "the name " + echoed_field(f[0]) + " would be taken for a team's number";
    }
    for (std::size_t k = 0; k < read.size(); ++k) {
      // Names that differ only in case count as the same team, because team names are matched
      // without regard to case elsewhere in these files too. read_lines[k] is the line where
      // read[k] was found.
      if (same_ignoring_case(read[k].name, f[0])) {
        return "the team " + echoed_field(f[0]) + " is listed twice (first on line " +
               std::to_string(read_lines[k]) + ")";
      }
    }
    // These two may be empty and have no length limit here, unlike the names.
    for (const auto& [field, what] :
         {std::pair{f[1], "the conference"}, std::pair{f[2], "the division"}}) {
      if (!is_printable(field)) {
        return std::string(what) + " " + echoed_field(field) +
               " has a character other than printable ASCII";
      }
    }
    // The closing comma ends the aside, so that name_fault's text can follow: "the name of the
    // season before, ..., is longer than ...".
    const std::string last_season = "the name of the season before, " + echoed_field(f[3]) + ",";
    if (std::string why = name_fault(f[3], last_season); !why.empty()) return why;
    read.push_back(Team{.name = std::string(f[0]),
                        .conference = std::string(f[1]),
                        .division = std::string(f[2]),
                        .last_season = std::string(f[3])});
    // Kept in step with read: entry k is the line of team k + 1, which read_built_in_teams needs
    // for its messages.
    read_lines.push_back(line);
    return {};
  };
  if (Status status = read_rows(file, last_line, row); !status.ok()) return status;
  if (read.size() < 2) {
    return failure(name, last_line,
                   "a league has at least 2 teams, this file lists " + std::to_string(read.size()));
  }
  teams = std::move(read);
  lines = std::move(read_lines);
  return {};
}

// Reads one or two digits, so the sum cannot overflow: "12" goes 1, then 1 * 10 + 2 = 12. "07" is
// week 7, while "0", "+3" and "003" are refused. week may have been written even when the answer
// is false.
bool parse_week(std::string_view text, int& week) {
  if (text.empty() || text.size() > 2 || !std::all_of(text.begin(), text.end(), is_digit)) {
    return false;
  }
  week = 0;
  for (char c : text) week = week * 10 + (c - '0');
  return week >= 1 && week <= kMaxWeeks;
}

// The schedule of `league`'s teams: its weeks, schedule and neutral grounds.
Status read_schedule(std::string_view bytes, std::string_view name, League& league) {
  const CsvFile file{bytes, name, "schedule", kScheduleColumns, kScheduleHeader};
  const auto the = [&](int team) { return "the " + league.team(team).name; };
  const auto row = [&](int, std::span<const std::string_view> f) -> std::string {
    int week = 0;
    if (!parse_week(f[0], week)) {
      return "week " + echoed_field(f[0]) + " is not a week from 1 to " + std::to_string(kMaxWeeks);
    }
    const int home = team_named(league, f[1]);
    // Team numbers start at 1, which leaves 0 free to mean that no team matched.
    if (home == 0) return "unknown team " + echoed_field(f[1]);
    const int away = team_named(league, f[2]);
    if (away == 0) return "unknown team " + echoed_field(f[2]);
    if (home == away) return the(home) + " play against themselves";
    const bool neutral = same_ignoring_case(f[3], "neutral");
    if (!f[3].empty() && !neutral) {
      return "site " + echoed_field(f[3]) + " is neither empty nor neutral";
    }
    // Both teams are checked before either is written; a zero in the schedule means no game that
    // week.
    for (int team : {home, away}) {
      if (league.schedule[team][week] != 0) {
        return the(team) + " play twice in week " + std::to_string(week);
      }
    }
    // The sign tells the ground: the home team's entry is the opponent's number, the away team's
    // its negative. Team 3 at home to team 7 in week 2 gives schedule[3][2] = 7 and schedule[7][2]
    // = -3.
    league.schedule[home][week] = away;
    league.schedule[away][week] = -home;
    league.neutral[home][week] = neutral;
    league.neutral[away][week] = neutral;
    // Rows may come in any week order, and the season is as long as the highest week seen: games
    // in weeks 5 and 1 alone give 5.
    league.weeks = std::max(league.weeks, week);
    return {};
  };
  int last_line = 1;
  if (Status status = read_rows(file, last_line, row); !status.ok()) return status;
  // Accepted weeks are at least 1, so zero here means that no row was read.
  if (league.weeks == 0)
    return failure(name, last_line, "no game at all: a schedule lists at least one");
  return {};
}

Status not_found(const std::string& name, std::string_view file) {
  return Status::failure(name + ": not found: a season other than " +
                         std::to_string(built_in_league().year) + " needs its " +
                         std::string(file));
}

}  // namespace

Status read_league(int year, std::string_view teams_bytes, std::string_view teams_name,
                   std::string_view schedule_bytes, std::string_view schedule_name,
                   League& league) {
  League read;
  read.year = year;
  std::vector<int> lines;
  int last_line = 1;
  if (Status status = read_teams(teams_bytes, teams_name, read.teams, lines, last_line);
      !status.ok()) {
    return status;
  }
  if (Status status = read_schedule(schedule_bytes, schedule_name, read); !status.ok()) {
    return status;
  }
  // The one write to the caller's league, made once both files have passed.
  league = std::move(read);
  return {};
}

Status read_teams_file(std::string_view bytes, std::string_view name, std::vector<Team>& teams) {
  std::vector<int> lines;
  int last_line = 1;
  return read_teams(bytes, name, teams, lines, last_line);
}

Status read_built_in_teams(std::string_view bytes, std::string_view name, League& league) {
  std::vector<Team> teams;
  std::vector<int> lines;
  int last_line = 1;
  if (Status status = read_teams(bytes, name, teams, lines, last_line); !status.ok()) {
    return status;
  }
  const std::string year = std::to_string(league.year);
  // k is the team's number, from 1, and at its place in the vectors, from 0. The count is tested
  // first, so that league.team(k) is not asked for a team past the last.
  for (int k = 1; k <= static_cast<int>(teams.size()); ++k) {
    const std::size_t at = static_cast<std::size_t>(k - 1);
    if (k > league.team_count()) {
      return failure(name, lines[at],
                     "the " + year + " season has " + std::to_string(league.team_count()) +
                         " teams, this file lists more");
    }
    // Case may differ; the built-in spelling stays, as only last_season is copied below.
    if (!same_ignoring_case(teams[at].name, league.team(k).name)) {
      return failure(name, lines[at],
                     "team " + std::to_string(k) + " of " + year + " is " + league.team(k).name +
                         ", not " + echoed_field(teams[at].name));
    }
  }
  // The rows so far matched in order, so the missing teams are the last ones, and the last line
  // read is the nearest to name.
  if (static_cast<int>(teams.size()) < league.team_count()) {
    return failure(name, last_line,
                   "the " + year + " season has " + std::to_string(league.team_count()) +
                       " teams, this file lists " + std::to_string(teams.size()));
  }
  // A second pass, after the last check, so that a refused file changes nothing.
  for (std::size_t at = 0; at < teams.size(); ++at) {
    league.teams[at].last_season = std::move(teams[at].last_season);
  }
  return {};
}

Status load_league(FileOps& files, int year, League& league) {
  const std::string year_text = std::to_string(year);
  const std::string teams_name = teams_file_name(year_text);
  std::string teams_bytes;
  bool teams_absent = false;
  if (Status read = read_whole_file(files, teams_name, teams_bytes, teams_absent); !read.ok()) {
    return read;
  }
  // For the built-in year the schedule comes with the league, and no schedule file is opened. A
  // missing teams file is fine there, but one that is present must pass.
  if (year == built_in_league().year) {
    // Worked on as a copy, so neither the built-in league nor the caller's changes if the teams
    // file is refused.
    League built_in = built_in_league();
    if (!teams_absent) {
      if (Status status = read_built_in_teams(teams_bytes, teams_name, built_in); !status.ok()) {
        return status;
      }
    }
    league = std::move(built_in);
    return {};
  }
  // Absence comes back apart from a failed read, which returned above; for this year it is an
  // error of its own.
  if (teams_absent) return not_found(teams_name, "teams file");
  const std::string schedule_name = schedule_file_name(year_text);
  std::string schedule_bytes;
  bool schedule_absent = false;
  if (Status read = read_whole_file(files, schedule_name, schedule_bytes, schedule_absent);
      !read.ok()) {
    return read;
  }
  if (schedule_absent) return not_found(schedule_name, "schedule file");
  return read_league(year, teams_bytes, teams_name, schedule_bytes, schedule_name, league);
}

}  // namespace football

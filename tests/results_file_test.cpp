#include "storage/results_file.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

#include "data_files.h"
#include "league/league.h"
#include "league/schedule.h"
#include "league/teams.h"
#include "memory_run.h"
#include "season_script.h"
#include "text/reply.h"

namespace football {
namespace {

std::vector<ResultRow> read_ok(std::string_view text) {
  std::vector<ResultRow> rows;
  const Status read = read_results(text, "R.CSV", built_in_league(), rows);
  EXPECT_TRUE(read.ok()) << read.message();
  return rows;
}

std::string read_error(std::string_view text) {
  std::vector<ResultRow> rows{ResultRow{}};
  const Status read = read_results(text, "R.CSV", built_in_league(), rows);
  EXPECT_EQ(rows.size(), 1u) << "rows were kept from a file that failed";
  return read.ok() ? "(read)" : read.message();
}

TEST(ResultsFile, WritesTheHeaderAndOneCrLfRowPerGameWithUnpaddedNames) {
  const SeasonResults games = {{1, 15, 21, 10, 10.5f}, {1, 27, 0, 2, 1e30f}};
  EXPECT_EQ(results_file_bytes(built_in_league(), games),
            "week,home,home_points,away,away_points\r\n"
            "1,New York Giants,21,Raiders,10.5\r\n"
            "1,Rams,0,New England,1e+30\r\n");
  EXPECT_EQ(results_file_bytes(built_in_league(), {}),
            "week,home,home_points,away,away_points\r\n");
}

// Each row is its week, names and points texts, whole points or not: the
// largest whole points written without an exponent, the first written with
// one, and a negative zero.
TEST(ResultsFile, WritesEachRowAlikeWhateverItsPoints) {
  struct Case {
    GameResult game;
    std::string_view row;
  };
  const Case cases[] = {
      {{16, 28, 99999, 1, 0}, "16,San Francisco,99999,Indianapolis,0"},
      {{2, 3, 100000, 4, 7}, "2,Miami,1e+05,Buffalo,7"},
      {{3, 5, -0.0f, 6, 3}, "3,New York Jets,-0,Pittsburgh,3"},
      {{4, 7, 3, 8, 2.25f}, "4,Houston,3,Cleveland,2.25"},
      {{5, 9, -3, 10, 14}, "5,Cincinnati,-3,Raiders,14"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(results_file_bytes(built_in_league(), {c.game}),
              "week,home,home_points,away,away_points\r\n" + std::string(c.row) + "\r\n")
        << c.row;
  }
}

// The points written read back, as a reply, to the very same single (a
// reply never reads as -0 or as a value below the smallest normal one).
TEST(ResultsFile, PointsTextReadsBackToTheSameSingle) {
  std::vector<float> values = {
      0.0f,    1.0f,     10.5f,           0.1f,       1.0f / 3, 16777217.0f,
      3.4e38f, -3.4e38f, 1.17549435e-38f, 123456.789f};
  for (uint32_t bits = 0x3f800000u; bits < 0x3f800000u + 2000u; bits += 7) {
    values.push_back(std::bit_cast<float>(bits));
  }
  for (int k = -500; k <= 500; ++k) values.push_back(static_cast<float>(k) / 100.0f);
  for (const float v : values) {
    const std::string text = points_text(v);
    const NumberReply back = parse_number_reply(text);
    ASSERT_EQ(back.status, NumberReplyStatus::ok) << text;
    EXPECT_EQ(std::bit_cast<uint32_t>(back.value), std::bit_cast<uint32_t>(v)) << text;
  }
}

// Whole points are their shortest text: the digits, the exponent form from
// 100000 on where it is the shorter.
TEST(ResultsFile, WholePointsAreTheirShortestText) {
  const std::pair<float, const char*> cases[] = {
      {0.0f, "0"},           {3.0f, "3"},          {21.0f, "21"},
      {-7.0f, "-7"},         {99999.0f, "99999"},  {100000.0f, "1e+05"},
      {120000.0f, "120000"}, {200000.0f, "2e+05"}, {16777216.0f, "16777216"},
      {1e30f, "1e+30"},
  };
  for (const auto& [points, text] : cases) EXPECT_EQ(points_text(points), text) << text;
}

TEST(ResultsFile, ReadsWhatItWritesAndTheFormsAPersonTypes) {
  const SeasonResults games = {{3, 1, 7, 5, 24}, {3, 15, 10.25f, 16, 0}};
  const std::vector<ResultRow> rows = read_ok(results_file_bytes(built_in_league(), games));
  ASSERT_EQ(rows.size(), 2u);
  EXPECT_EQ(rows[1].line, 3);
  EXPECT_EQ(rows[1].game.home, 15);
  EXPECT_EQ(rows[1].game.home_points, 10.25f);

  // Any case, numbers for teams, LF line ends, blank lines, quotes, blanks
  // around a name, the other number forms of a reply, a spreadsheet's mark.
  const std::vector<ResultRow> typed = read_ok(
      "\xEF\xBB\xBFWeek,Home,Home_Points,Away,Away_Points\n"
      "\n"
      "2, new york giants ,&H10,\"RAIDERS\",3%\n"
      "16,28,1E1,27,\"2\"");
  ASSERT_EQ(typed.size(), 2u);
  EXPECT_EQ(typed[0].line, 3);
  EXPECT_EQ(typed[0].game.week, 2);
  EXPECT_EQ(typed[0].game.home, 15);
  EXPECT_EQ(typed[0].game.home_points, 16.0f);
  EXPECT_EQ(typed[0].game.away, 10);
  EXPECT_EQ(typed[0].game.away_points, 3.0f);
  EXPECT_EQ(typed[1].game.home, 28);
  EXPECT_EQ(typed[1].game.away, 27);
  EXPECT_EQ(typed[1].game.home_points, 10.0f);
}

// The rows the program writes, and rows of other forms beside them: each row
// gets its own values and line, whatever comes before or after it.
TEST(ResultsFile, RowsOfEveryFormReadAlikeWhereverTheyStand) {
  // Every team at home and away, and points at the edges of three digits.
  SeasonResults games;
  for (int k = 1; k <= kBuiltInTeams; ++k) {
    games.push_back({k % kBuiltInWeeks + 1, k, static_cast<float>(k * 37 % 1000),
                     kBuiltInTeams + 1 - k, k == 1 ? 999.0f : static_cast<float>(k)});
  }
  games.push_back({16, 2, 1000, 26, 0.5f});
  games.push_back({9, 25, -3, 14, 100000});
  const std::vector<ResultRow> rows = read_ok(results_file_bytes(built_in_league(), games));
  ASSERT_EQ(rows.size(), games.size());
  for (std::size_t i = 0; i < games.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(rows[i].line, static_cast<int>(i) + 2);
    EXPECT_EQ(rows[i].game.week, games[i].week);
    EXPECT_EQ(rows[i].game.home, games[i].home);
    EXPECT_EQ(rows[i].game.away, games[i].away);
    EXPECT_EQ(rows[i].game.home_points, games[i].home_points);
    EXPECT_EQ(rows[i].game.away_points, games[i].away_points);
  }

  struct Row {
    int line, week, home;
    float home_points;
    int away;
    float away_points;
  };
  const std::vector<ResultRow> mixed = read_ok(
      "week,home,home_points,away,away_points\r\n"
      "1,Rams,7,Raiders,2\r\n"
      "\r\n"
      "2,\"Rams\",7,Raiders,2\r\n"
      "3,Dallas,024,Miami,0\n"
      "4,dallas,1,Miami,2\r\n"
      "05,Dallas, 3,Miami,1\r\n"
      "6,New Orleans,1000,New England,2.5\r\n"
      "7,Rams,1,2,2\r\n"
      "8,Rams,1,Raiders,2");
  const Row expected[] = {
      {2, 1, 27, 7, 10, 2}, {4, 2, 27, 7, 10, 2},      {5, 3, 16, 24, 3, 0}, {6, 4, 16, 1, 3, 2},
      {7, 5, 16, 3, 3, 1},  {8, 6, 26, 1000, 2, 2.5f}, {9, 7, 27, 1, 2, 2},  {10, 8, 27, 1, 10, 2},
  };
  ASSERT_EQ(mixed.size(), std::size(expected));
  for (std::size_t i = 0; i < mixed.size(); ++i) {
    SCOPED_TRACE(i);
    const Row& e = expected[i];
    EXPECT_EQ(mixed[i].line, e.line);
    EXPECT_EQ(mixed[i].game.week, e.week);
    EXPECT_EQ(mixed[i].game.home, e.home);
    EXPECT_EQ(mixed[i].game.home_points, e.home_points);
    EXPECT_EQ(mixed[i].game.away, e.away);
    EXPECT_EQ(mixed[i].game.away_points, e.away_points);
  }
}

// A tab is text, not a control byte: around a name or points it is a blank.
TEST(ResultsFile, TabsAroundFieldsAreBlanks) {
  const std::vector<ResultRow> rows =
      read_ok("week,home,home_points,away,away_points\r\n5,\tRams\t,7\t,\tRaiders,\t2\r\n");
  ASSERT_EQ(rows.size(), 1u);
  EXPECT_EQ(rows[0].game.home, 27);
  EXPECT_EQ(rows[0].game.home_points, 7.0f);
  EXPECT_EQ(rows[0].game.away, 10);
  EXPECT_EQ(rows[0].game.away_points, 2.0f);
}

TEST(ResultsFile, RefusesWhatIsNotAResultsFileNamingTheLine) {
  const std::string header = "week,home,home_points,away,away_points\r\n";
  struct Case {
    std::string text;
    std::string message;
  };
  const Case cases[] = {
      {"", "R.CSV:1: not a results file: it is empty"},
      {"team,rating\r\n", "R.CSV:1: not a results file: its first line must be"},
      {"\x7f"
       "ELF\x02\x01\x01\x00",
       "R.CSV:1: not CSV text (a control character)"},
      {header + "1,Rams,1,Raiders\r\n", "R.CSV:2: a row has 5 fields"},
      {header + "\r\n1,Rams,1,Raidrs,2\r\n", "R.CSV:3: unknown team 'Raidrs'"},
      {header + "1,29,1,Raiders,2\r\n", "R.CSV:2: unknown team '29'"},
      {header + "17,Rams,1,Raiders,2\r\n", "R.CSV:2: week '17' is not a week from 1 to 16"},
      {header + "0,Rams,1,Raiders,2\r\n", "R.CSV:2: week '0' is not a week from 1 to 16"},
      {header + "1,Rams,seven,Raiders,2\r\n", "R.CSV:2: 'seven' is not a number of points"},
      // A game without its score is no result, whatever a typed reply
      // without a digit would read as.
      {header + "1,Rams,,Raiders,2\r\n", "R.CSV:2: '' is not a number of points"},
      {header + "1,Rams,7,Raiders,\r\n", "R.CSV:2: '' is not a number of points"},
      {header + "1,Rams,\" \",Raiders,2\r\n", "R.CSV:2: ' ' is not a number of points"},
      {header + "1,Rams,7,Raiders,\t-\r\n", "R.CSV:2: '?-' is not a number of points"},
      {header + "1,Rams,+,Raiders,2\r\n", "R.CSV:2: '+' is not a number of points"},
      {header + "1,Rams,.,Raiders,2\r\n", "R.CSV:2: '.' is not a number of points"},
      {header + "1,Rams,E,Raiders,2\r\n", "R.CSV:2: 'E' is not a number of points"},
      {header + "1,Rams,e5,Raiders,2\r\n", "R.CSV:2: 'e5' is not a number of points"},
      {header + "1,Rams,-.D+1,Raiders,2\r\n", "R.CSV:2: '-.D+1' is not a number of points"},
      {header + "1,Rams,%,Raiders,2\r\n", "R.CSV:2: '%' is not a number of points"},
      {header + "1,Rams,#,Raiders,2\r\n", "R.CSV:2: '#' is not a number of points"},
      {header + "1,Rams,!,Raiders,2\r\n", "R.CSV:2: '!' is not a number of points"},
      {header + "1,Rams,&,Raiders,2\r\n", "R.CSV:2: '&' is not a number of points"},
      {header + "1,Rams,& H ,Raiders,2\r\n", "R.CSV:2: '& H ' is not a number of points"},
      {header + "1,Rams,&o,Raiders,2\r\n", "R.CSV:2: '&o' is not a number of points"},
      {header + "1,Rams,7,Raiders,1E39\r\n", "R.CSV:2: '1E39' is too big to be points"},
      {header + "1,Rams,7,\"Raiders,2\r\n", "R.CSV:2: a quoted field that is never closed"},
      {header + "1,Rams,7,\"Raiders\"x,2\r\n", "R.CSV:2: text after a closing quote"},
      {header + "1,Ra\"ms,7,Raiders,2\r\n", "R.CSV:2: a quote inside a field"},
      // A byte that stops a field's plain run in its middle or at its end.
      {header + "1,Ra\rms,7,Raiders,2\r\n", "R.CSV:2: not CSV text (a control character)"},
      {header + "1,Rams,7\r,Raiders,2\r\n", "R.CSV:2: not CSV text (a control character)"},
      {header + "1,Rams,7,Raiders\x01,2\r\n", "R.CSV:2: not CSV text (a control character)"},
      {header + "1,Rams,7,Raiders,2\"\r\n", "R.CSV:2: a quote inside a field"},
      // A quoted field's doubled quotes and line ends are its text.
      {header + "1,\"Ra\"\"ms\"\"\",7,Raiders,2\r\n", "R.CSV:2: unknown team 'Ra\"ms\"'"},
      {header + "1,\"Ra\r\nms\",7,Raiders,2\r\n2,Rams,x,Raiders,2\r\n",
       "R.CSV:2: unknown team 'Ra??ms'"},
      // A field echoed is cut to 40 characters, and shows its control
      // bytes (the C1 range too) as "?", so that it cannot act on a
      // terminal.
      {header + "1,\"Ra\r\n\x9b"
                "2Jms\",7,Raiders,2\r\n",
       "R.CSV:2: unknown team 'Ra???2Jms'\n"},
      {header + "1," + std::string(40, 'R') + ",7,Raiders,2\r\n",
       "R.CSV:2: unknown team '" + std::string(40, 'R') + "'\n"},
      {header + "1," + std::string(41, 'R') + ",7,Raiders,2\r\n",
       "R.CSV:2: unknown team '" + std::string(40, 'R') + "'...\n"},
      {header + "1,Rams,7,Raiders,\"\t" + std::string(250, '9') + "\"\r\n",
       "R.CSV:2: '?" + std::string(39, '9') + "'... is too big to be points\n"},
      {header + std::string(50, '1') + ",Rams,7,Raiders,2\r\n",
       "R.CSV:2: week '" + std::string(40, '1') + "'... is not a week"},
      {header + "1,\"Ra\r\nms\",7,Raiders,2,\"\"\"\"\r\n", "R.CSV:2: a row has 5 fields"},
      {header + "1,Rams,7,Raiders,2\r\n\"2\"\"\",\"Ra\nms\",7,Raiders,2\r\n3,Rams,x,Raiders,2\r\n",
       "R.CSV:3: week '2\"' is not a week"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    // A message ending in a line end is the whole message.
    const std::string message = read_error(c.text) + "\n";
    EXPECT_EQ(message.substr(0, c.message.size()), c.message) << message;
  }
}

TEST(ResultsFile, AWeekReplacedKeepsTheOtherWeeksInOrder) {
  const SeasonResults kept = {{1, 1, 1, 2, 2}, {2, 3, 3, 4, 4}, {3, 5, 5, 6, 6}};
  const SeasonResults again = with_week_replaced(kept, 2, {{2, 7, 7, 8, 8}, {2, 9, 9, 10, 10}});
  ASSERT_EQ(again.size(), 4u);
  EXPECT_EQ(again[1].home, 7);
  EXPECT_EQ(again[2].home, 9);
  EXPECT_EQ(again[3].week, 3);
  const SeasonResults added = with_week_replaced(kept, 4, {{4, 11, 1, 12, 2}});
  EXPECT_EQ(added.back().home, 11);
}

// A file a person wrote, its weeks out of order, with a week run again among
// them: the file after the save is the program's own form, weeks in order,
// the week's rows in place of the old ones and the other rows as they were.
TEST(ResultsFile, AHandWrittenFileIsWrittenBackInTheProgramsForm) {
  std::vector<ResultRow> rows = read_ok(
      "Week,Home,Home_Points,Away,Away_Points\n"
      "3, rams ,7,1,&H10\n"
      "\n"
      "1,\"Miami\",024,Buffalo,10.50\n"
      "2,Dallas,1E1,Raiders,3\n"
      "1,New York Giants,0,Rams,117");
  SeasonResults kept;
  for (const ResultRow& row : rows) kept.push_back(row.game);
  EXPECT_EQ(
      results_file_bytes(built_in_league(), with_week_replaced(kept, 2, {{2, 4, 3, 5, 6.5f}})),
      "week,home,home_points,away,away_points\r\n"
      "1,Miami,24,Buffalo,10.5\r\n"
      "1,New York Giants,0,Rams,117\r\n"
      "2,Buffalo,3,New York Jets,6.5\r\n"
      "3,Rams,7,Indianapolis,16\r\n");
}

// The weekly run keeps each week's games as typed, replaces them when the
// week is run again, and refuses a results file it cannot read before
// anything is typed.
TEST(ResultsFile, TheWeeklyRunKeepsTheTypedScores) {
  MemoryFileSystem files;
  ASSERT_EQ(run_in_memory(week_script(week_options(1, true)), files).status, kExitNormal);
  WeekOptions week2 = week_options(2);
  for (const auto& [team, opponent] : week_games(2)) {
    week2.scores.push_back(std::to_string(team));
    week2.scores.push_back(std::to_string(opponent) + ".5");
  }
  week2.scores[0] = "1E1";
  week2.scores[1] = "&H11";
  // Typed, an empty reply and a lone sign are 0, and are saved as "0".
  week2.scores[2] = "";
  week2.scores[3] = "-";
  ASSERT_EQ(run_in_memory(week_script(week2), files).status, kExitNormal);

  std::vector<ResultRow> rows;
  ASSERT_TRUE(
      read_results(*files.contents(kResultsName), kResultsName, built_in_league(), rows).ok());
  ASSERT_EQ(rows.size(), 28u);
  const std::vector<Fixture> fixtures = week_fixtures(built_in_league(), 2);
  for (size_t i = 0; i < fixtures.size(); ++i) {
    const GameResult& g = rows[14 + i].game;
    const Fixture& f = fixtures[i];
    EXPECT_EQ(g.week, 2);
    EXPECT_EQ(g.home, f.home());
    EXPECT_EQ(g.away, f.away());
    float team_points = static_cast<float>(f.team);
    float opponent_points = static_cast<float>(f.opponent) + 0.5f;
    if (i == 0) team_points = 10, opponent_points = 17;
    if (i == 1) team_points = 0, opponent_points = 0;
    EXPECT_EQ(f.team_at_home ? g.home_points : g.away_points, team_points);
    EXPECT_EQ(f.team_at_home ? g.away_points : g.home_points, opponent_points);
  }

  // Week 2 again, with other scores: its 14 rows are replaced, not added.
  WeekOptions again = week_options(2);
  ReplyScript replies = week_steps(again);
  replies.add("run again", {});
  std::vector<std::string> typed = replies.replies();
  typed.insert(typed.begin() + static_cast<long>(replies.end_of("week number")), "y");
  const MemoryRun rerun = run_in_memory(typed, files);
  ASSERT_EQ(rerun.status, kExitNormal) << rerun.transcript;
  ASSERT_TRUE(
      read_results(*files.contents(kResultsName), kResultsName, built_in_league(), rows).ok());
  ASSERT_EQ(rows.size(), 28u);
  EXPECT_EQ(rows[14].game.week, 2);
  EXPECT_EQ(rows[14].game.home_points + rows[14].game.away_points,
            static_cast<float>(script_points(fixtures[0].team, 2) +
                               script_points(fixtures[0].opponent, 2)));

  // A results file spoiled by hand stops the next run at its start.
  const DataFiles before = read_data_files(files);
  files.put(kResultsName, "week,home,home_points,away,away_points\r\n1,Rams,x,Raiders,2\r\n");
  const MemoryRun refused = run_in_memory(week_script(week_options(3)), files);
  EXPECT_EQ(refused.status, kExitFatal);
  EXPECT_EQ(last_error_message(refused.transcript),
            "SCOR1985.CSV:2: 'x' is not a number of points");
  EXPECT_EQ(refused.screens.size(), 0u) << "a question was asked";
  EXPECT_EQ(read_data_files(files).ratings, before.ratings);
}

}  // namespace
}  // namespace football

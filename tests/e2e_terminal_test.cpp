// The built program in full-screen mode, run from a shell in a tmux window
// and typed at key by key, as a user does. Every screen the program waits on
// must be what the in-memory console shows for the same replies, and the
// screens that matter are checked against their expected text.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "console/memory_device.h"
#include "console/run_end.h"
#include "e2e_support.h"
#include "flow/run_week.h"
#include "storage/file_ops.h"
#include "tmux_window.h"

namespace football {
namespace {

// The screen at every reply of a run through the in-memory console, which
// runs in the current directory.
std::vector<std::string> screens_in_memory(const std::vector<std::string>& replies) {
  MemoryConsole m;
  m.device.add_replies(replies);
  try {
    run_week(m.console, system_file_ops());
  } catch (const RunEnd&) {
  }
  m.console.finish_run();
  return m.device.screens();
}

std::string screen_of(const std::vector<std::string>& rows) {
  std::vector<std::string> trimmed;
  for (const auto& r : rows) trimmed.push_back(rtrim(r));
  while (!trimmed.empty() && trimmed.back().empty()) trimmed.pop_back();
  std::string text;
  for (size_t i = 0; i < trimmed.size(); ++i) text += (i ? "\n" : "") + trimmed[i];
  return text;
}

std::string name(int team) { return std::string(team_names[team]); }
std::string four(float v) { return printf_text("%4.0f", v); }
std::string two_decimals(float v) { return printf_text("%6.2f", v); }

size_t index_ending_with(const std::vector<std::string>& screens, const std::string& end,
                         size_t from = 0) {
  for (size_t i = from; i < screens.size(); ++i)
    if (screens[i].size() >= end.size() &&
        screens[i].compare(screens[i].size() - end.size(), end.size(), end) == 0)
      return i;
  return screens.size();
}

// ---- Expected screens --------------------------------------------------------

std::string instructions_screen() {
  return screen_of({
      "*** Read the README.DOC file before using this program ***",
      "",
      "This program will predict point spreads for the NFL",
      "requiring the input of only the points scored by each",
      "team each week.  The model provides a 'Dunkel' like",
      "rating on each team and updates this rating based on",
      "each weeks results.",
      "",
      "If you have no FOOT1985.DAT file with initial ratings, you may",
      "enter ratings based on your best judgement for each team.  Your",
      "ratings should range from a low of 2 or 3 to a high of around 20.",
      "Weak teams should have a low rating, strong teams should have",
      "a higher rating.  If you have no idea how to set the ratings,",
      "give all teams the same rating of 10.  The ratings over time",
      "will fix themselves and become accurate.  This programs does",
      "predict for playoffs and the superbowl, you must manually",
      "calculate the predications as the first teams rating minus",
      "the second teams rating after adding 1.5 points to the home team.",
      "",
      "Would you like a listing of the NFL teams for a reference? ",
  });
}

std::string team_page(int first) {
  std::vector<std::string> rows;
  for (int j = first; j < first + 14; ++j) {
    std::string row = " " + std::to_string(j) + " ";
    row.resize(9, ' ');
    rows.push_back(row + name(j));
  }
  rows.push_back("");
  rows.push_back("Press enter to continue? ");
  return screen_of(rows);
}

// The last 24 lines of the ratings entry, scrolled within rows 1 to 24.
std::string all_right_screen(const std::vector<std::string>& typed) {
  std::vector<std::string> rows;
  for (int k = 6; k <= kTeams; ++k) rows.push_back(name(k) + "? " + typed[k - 1]);
  rows.push_back("All Right? ");
  return screen_of(rows);
}

struct Game {
  int away;
  int home;
  float margin;  // away points minus home points
};

std::vector<Game> away_view(const std::vector<GameScore>& games) {
  std::vector<Game> v;
  for (const auto& g : games) {
    if (g.first_at_home)
      v.push_back({g.opponent, g.first, g.opponent_points - g.first_points});
    else
      v.push_back({g.first, g.opponent, g.first_points - g.opponent_points});
  }
  return v;
}

float sign(float v) { return v > 0 ? 1.0f : v < 0 ? -1.0f : 0.0f; }

// `predicted` holds each game's "###.##" field of the visitor's predicted
// margin; a winner counts as predicted when the signs agree.
std::string results_screen(int week, const std::vector<GameScore>& scores,
                           const std::vector<std::string>& predicted) {
  std::vector<std::string> rows = {"Results for week " + std::to_string(week) + "  1985",
                                   std::string(35, ' ') + "Pred    Act"};
  const std::vector<Game> games = away_view(scores);
  float correct = 0;
  for (size_t g = 0; g < games.size(); ++g) {
    const float pred = std::stof(predicted[g]);
    const bool negative = predicted[g].find('-') != std::string::npos;
    if (sign(games[g].margin) == (negative ? -1.0f : sign(pred))) correct += 1;
    rows.push_back(name(games[g].away) + " at " + name(games[g].home) + predicted[g] + "   " +
                   printf_text("%3.0f", std::round(games[g].margin)));
  }
  const float percent = correct * 100 / 14;
  rows.push_back(two_decimals(percent) + " % correct for week  " + std::to_string(week) +
                 " , 1985 " + std::string(8, ' ') + "? ");
  return screen_of(rows);
}

float average(float total, float games) { return std::floor(total / games + 0.5f); }

std::string points_half(const Tables& t, int first) {
  std::vector<std::string> rows = {
      "Team            Pts Sc   Opp Sc    Tie    Pts Sc   Opp Sc   Tie"};
  for (int i = first; i < first + 14; ++i) {
    std::string row = name(i);
    for (int side : {0, 3}) {
      const float d = t.record[i][side + 1] + t.record[i][side + 2];
      row += d > 0 ? four(average(t.points[i][side + 1], d)) + "     " +
                         four(average(t.points[i][side + 2], d)) + "     "
                   : "   0        0     ";
      const float ties = t.record[i][side + 3];
      row += ties > 0 ? four(average(t.points[i][side + 3], ties)) : "   0";
      if (side == 0) row += "    ";
    }
    rows.push_back(row);
  }
  rows.push_back("Push enter to continue? ");
  return screen_of(rows);
}

std::string counts_half(const StatTable& t, int first, const std::vector<std::string>& heading) {
  std::vector<std::string> rows = heading;
  for (int i = first; i < first + 14; ++i) {
    const auto& c = t[i];
    rows.push_back(name(i) + four(c[1]) + "     " + four(c[2]) + "    " + four(c[3]) + "      " +
                   four(c[4]) + "     " + four(c[5]) + "    " + four(c[6]));
  }
  rows.push_back("Push enter to continue? ");
  return screen_of(rows);
}

const std::string kCountsHeading =
    "Team             Won      Lost    Tie       Won      Lost   Tie";
const std::string kFirstRecordHeading =
    "Team             Won      Lost    Tie       Won     Lost    Tie";

// The two-column ratings listing: its frame exactly, and the 28 ranks in
// order with the ratings that `stored` (the ratings file) holds.
void expect_ratings_screen(const std::string& screen, int week, const std::string& stored) {
  const std::vector<std::string> rows = split(screen, '\n');
  ASSERT_EQ(rows.size(), 16u) << screen;
  EXPECT_EQ(rows[0], "Averages after week  " + std::to_string(week) + "   -   1985");
  EXPECT_EQ(rows[1], "      Team        Rating          Team        Rating");
  std::array<bool, kTeams + 1> seen{};
  float previous = 1e9f;
  for (int rank = 1; rank <= kTeams; ++rank) {
    const std::string row = rows[static_cast<size_t>(rank <= 14 ? rank + 1 : rank - 13)];
    const size_t at = rank <= 14 ? 0 : 27;
    ASSERT_GE(row.size(), at + 24) << row;
    if (rank <= 14) {
      EXPECT_EQ(row.substr(24, 3), "   ") << row;
    }
    EXPECT_EQ(row.substr(at, 3), printf_text("%2.0f ", rank)) << row;
    int team = 0;
    for (int k = 1; k <= kTeams; ++k)
      if (row.substr(at + 3, 15) == team_names[k]) team = k;
    ASSERT_NE(team, 0) << row;
    EXPECT_FALSE(seen[team]) << row;
    seen[team] = true;
    const float listed = std::stof(row.substr(at + 18, 6));
    EXPECT_LE(listed, previous) << row;
    previous = listed;
    EXPECT_NEAR(listed, stored_rating(stored, week + 1, team), 0.00501) << row;
  }
  EXPECT_EQ(rows[15].size(), 52u);  // the pause right after the rating of rank 28
  EXPECT_EQ(rows[15].back(), '?');
}

// The predictions of week `week`, from the ratings of record `week` of
// `stored`; returns each line's "###.##" field.
std::vector<std::string> expect_predictions_screen(const std::string& screen, int week,
                                                   const std::string& stored) {
  const std::vector<std::string> rows = split(screen, '\n');
  std::vector<std::string> spreads;
  EXPECT_EQ(rows.size(), 16u) << screen;
  if (rows.size() != 16) return spreads;
  EXPECT_EQ(rows[0], "Prediction for week  " + std::to_string(week) + " ,  1985");
  SeasonState s;
  load_schedule(s);
  const auto games = week_games(week);
  for (size_t g = 0; g < games.size(); ++g) {
    const auto [first, opponent] = games[g];
    const bool first_home = s.schedule[first][week] > 0;
    const int away = first_home ? opponent : first, home = first_home ? first : opponent;
    const std::string& row = rows[g + 1];
    EXPECT_EQ(row.substr(0, 34), name(away) + " at " + name(home));
    EXPECT_EQ(row.size(), 48u) << row;
    if (row.size() != 48) continue;
    const float spread =
        stored_rating(stored, week, away) - stored_rating(stored, week, home) - 1.5f;
    EXPECT_NEAR(std::stof(row.substr(34, 6)), spread, 0.00501) << row;
    EXPECT_EQ(row.substr(40, 5), "     ");
    EXPECT_NEAR(std::stof(row.substr(45)), spread, 0.50001) << row;
    spreads.push_back(row.substr(34, 6));
  }
  EXPECT_EQ(rows[15], "Hit enter to continue?");
  return spreads;
}

// The report screens of a screen run, from the first pause after the scores.
struct ReportScreens {
  std::string results, ratings, points[2], record[2], spread[2], predictions;
};

ReportScreens report_screens(const std::vector<std::string>& screens, size_t first) {
  EXPECT_GE(screens.size(), first + 9);
  if (screens.size() < first + 9) return {};
  return {screens[first],
          screens[first + 1],
          {screens[first + 2], screens[first + 3]},
          {screens[first + 4], screens[first + 5]},
          {screens[first + 6], screens[first + 7]},
          screens[first + 8]};
}

// Checks the screens of a screen run's reports; returns the predicted spreads.
std::vector<std::string> expect_reports(const ReportScreens& r, int week,
                                        const std::vector<GameScore>& scores,
                                        const std::vector<std::string>& predicted,
                                        const Tables& tallied, const std::string& ratings_file,
                                        const std::string& statistics_file) {
  EXPECT_EQ(r.results, results_screen(week, scores, predicted));
  expect_ratings_screen(r.ratings, week, ratings_file);
  EXPECT_EQ(r.points[0], points_half(tallied, 1));
  EXPECT_EQ(r.points[1], points_half(tallied, 15));
  EXPECT_EQ(r.record[0], counts_half(tallied.record, 1, {kFirstRecordHeading}));
  EXPECT_EQ(r.record[1], counts_half(tallied.record, 15, {kCountsHeading}));
  std::string why;
  const auto saved = parse_statistics(statistics_file, why);
  EXPECT_TRUE(saved) << why;
  if (saved) {
    const std::string title =
        "Wins and Loses vs Spread after week " + std::to_string(week) + " , 1985";
    EXPECT_EQ(r.spread[0], counts_half(saved->spread, 1, {title, kCountsHeading}));
    EXPECT_EQ(r.spread[1], counts_half(saved->spread, 15, {kCountsHeading}));
  }
  return expect_predictions_screen(r.predictions, week + 1, ratings_file);
}

// ---- Driving the window -------------------------------------------------------

class E2eTerminal : public ::testing::Test {
 protected:
  void SetUp() override { SKIP_WITHOUT_TMUX(); }

  TempDir oracle_dir;     // the in-memory runs; the current directory
  ScratchDir window_dir;  // where the window's shell runs the program
};

// Types replies[from..to) each once the window shows the screen the
// in-memory run had at that reply; row 25 must stay blank throughout.
void drive(const TmuxWindow& window, const std::vector<std::string>& replies,
           const std::vector<std::string>& screens, size_t from, size_t to) {
  for (size_t i = from; i < to; ++i) {
    ASSERT_TRUE(window.shows(screens[i])) << "at reply " << i;
    EXPECT_LT(std::count(screens[i].begin(), screens[i].end(), '\n'), 24) << screens[i];
    window.answer(replies[i]);
  }
}

TEST_F(E2eTerminal, NewUserTypesWeekOneAndWeekTwo) {
  WeekOptions one = week_options(1, true);
  one.instructions = true;
  one.schedule_test = true;
  one.first_ratings = season_first_ratings();
  one.scores = season_scores(1);
  WeekOptions two = week_options(2);
  two.scores = season_scores(2);
  const std::vector<std::string> replies_one = week_script(one), replies_two = week_script(two);

  const std::vector<std::string> screens_one = screens_in_memory(replies_one);
  const std::string ratings_one = read_bytes("FOOT1985.DAT"),
                    stats_one = read_bytes("CMLT1985.DAT");
  const std::vector<std::string> screens_two = screens_in_memory(replies_two);
  const std::string ratings_two = read_bytes("FOOT1985.DAT"),
                    stats_two = read_bytes("CMLT1985.DAT");
  ASSERT_EQ(screens_one.size(), replies_one.size());
  ASSERT_EQ(screens_two.size(), replies_two.size());

  // What the screens must show, the in-memory console being the program's.
  EXPECT_EQ(screens_one[0], "Do you want some instructions?");
  EXPECT_EQ(screens_one[1], instructions_screen());
  EXPECT_EQ(screens_one[3], team_page(1));
  EXPECT_EQ(screens_one[4], team_page(15));
  const size_t week_reply = index_ending_with(screens_one, "Week number?");
  ASSERT_LT(week_reply, screens_one.size());
  EXPECT_EQ(screens_one[week_reply], "**** 1985  Season ****\nWeek number?");
  EXPECT_EQ(screens_one[week_reply + 2],
            "Processing .....\nTotal not all right = 0\nEverything is perfect\n\n"
            "Push enter to continue?");
  const size_t all_right = index_ending_with(screens_one, "All Right?");
  ASSERT_LT(all_right, screens_one.size());
  EXPECT_EQ(screens_one[all_right], all_right_screen(one.first_ratings));
  const size_t save_pause = all_right + 1;
  const size_t first_score = save_pause + 1;
  const std::vector<GameScore> games_one = games_with_scores(1, one.scores);
  for (size_t g = 0; g < games_one.size(); ++g) {
    const std::string asked_first = "Enter points scored by " + name(games_one[g].first) + "?";
    EXPECT_EQ(screens_one[first_score + 2 * g], asked_first);
    EXPECT_EQ(screens_one[first_score + 2 * g + 1], asked_first + " " + one.scores[2 * g] +
                                                        "\nEnter points scored by " +
                                                        name(games_one[g].opponent) + "?");
  }
  Tables tallied;
  for (const auto& g : games_one) tally(tallied, g);
  std::vector<std::string> predicted_one;  // from the typed ratings
  for (const auto& g : away_view(games_one)) {
    const float r_away = std::stof(one.first_ratings[g.away - 1]);
    const float r_home = std::stof(one.first_ratings[g.home - 1]);
    predicted_one.push_back(two_decimals(r_away - (r_home + 1.5f)));
  }
  const std::vector<std::string> predicted_two =
      expect_reports(report_screens(screens_one, first_score + 28), 1, games_one, predicted_one,
                     tallied, ratings_one, stats_one);

  const std::vector<GameScore> games_two = games_with_scores(2, two.scores);
  for (const auto& g : games_two) tally(tallied, g);
  const size_t first_score_two =
      index_ending_with(screens_two, "Enter points scored by " + name(games_two[0].first) + "?");
  if (predicted_two.size() == 14)
    expect_reports(report_screens(screens_two, first_score_two + 28), 2, games_two, predicted_two,
                   tallied, ratings_two, stats_two);

  // Now the same on the terminal.
  TmuxWindow window(window_dir.path(), 80, 25);
  ASSERT_TRUE(window.started());
  window.start_program("1");
  ASSERT_NO_FATAL_FAILURE(drive(window, replies_one, screens_one, 0, week_reply));
  // Backspace: "7", rubbed out, then "1".
  ASSERT_TRUE(window.shows(screens_one[week_reply]));
  window.type("7");
  ASSERT_TRUE(window.shows(screens_one[week_reply] + " 7"));
  window.press("BSpace");
  ASSERT_TRUE(window.shows(screens_one[week_reply]));
  window.answer("1");
  ASSERT_NO_FATAL_FAILURE(drive(window, replies_one, screens_one, week_reply + 1, save_pause));
  // A reply holds at most 255 characters: the rest are refused, and
  // Backspace still takes off the last one kept.
  ASSERT_TRUE(window.shows(screens_one[save_pause]));
  window.type(std::string(300, 'x'));
  window.press("BSpace");
  std::string last;
  EXPECT_TRUE(window.wait_until(
      [](const std::string& s) { return std::count(s.begin(), s.end(), 'x') == 254; }, &last))
      << last;
  window.press("Enter");
  ASSERT_NO_FATAL_FAILURE(
      drive(window, replies_one, screens_one, save_pause + 1, replies_one.size()));
  EXPECT_TRUE(ended_with(window.end_of("1"), 0));
  EXPECT_EQ(read_bytes(window_dir / "FOOT1985.DAT"), ratings_one);
  EXPECT_EQ(read_bytes(window_dir / "CMLT1985.DAT"), stats_one);

  // The shell has its own screen back and works as before.
  EXPECT_TRUE(window.wait_until(
      [](const std::string& s) {
        return s.starts_with(std::string(TmuxWindow::kPrompt) + " stty -g") &&
               s.ends_with(TmuxWindow::kPrompt);
      },
      &last))
      << last;
  window.type("echo ok-$((6*7))");
  window.press("Enter");
  EXPECT_TRUE(
      window.wait_until([](const std::string& s) { return contains(s, "\nok-42\n"); }, &last))
      << last;

  // Week 2 reads what week 1 saved.
  window.start_program("2");
  ASSERT_NO_FATAL_FAILURE(drive(window, replies_two, screens_two, 0, replies_two.size()));
  EXPECT_TRUE(ended_with(window.end_of("2"), 0));
  EXPECT_EQ(read_bytes(window_dir / "FOOT1985.DAT"), ratings_two);
  EXPECT_EQ(read_bytes(window_dir / "CMLT1985.DAT"), stats_two);
}

TEST_F(E2eTerminal, LargerWindowShowsTheScreenAtItsTopLeft) {
  WeekOptions one = week_options(1, true);
  one.first_ratings = season_first_ratings();
  const std::vector<std::string> replies = week_script(one);
  const std::vector<std::string> screens = screens_in_memory(replies);
  const size_t all_right = index_ending_with(screens, "All Right?");
  ASSERT_LT(all_right, screens.size());

  TmuxWindow window(window_dir.path(), 120, 40);
  ASSERT_TRUE(window.started());
  window.start_program("big");
  // Up to the ratings entry, which has scrolled within rows 1 to 24.
  ASSERT_NO_FATAL_FAILURE(drive(window, replies, screens, 0, all_right));
  ASSERT_TRUE(window.shows(screens[all_right]));
  window.press("C-c");  // the break key ends the run
  EXPECT_TRUE(ended_with(window.end_of("big"), 130));
  EXPECT_FALSE(fs::exists(window_dir / "CMLT1985.DAT"));
}

}  // namespace
}  // namespace football

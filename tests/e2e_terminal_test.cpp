// The built program in full-screen mode, run from a shell in a tmux window
// and typed at key by key, as a user does. Every screen the program waits on
// must be the one the in-memory console shows for the same replies; the
// report screens must have the frame of the golden ones and show what the
// run saved.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "data_files.h"
#include "golden.h"
#include "memory_run.h"
#include "process_run.h"
#include "season_script.h"
#include "temp_dir.h"
#include "text_lines.h"
#include "tmux_window.h"

namespace football {
namespace {

namespace fs = std::filesystem;

// Week one's first ratings as typed: whole and fractional, some equal.
std::vector<std::string> typed_first_ratings() {
  std::vector<std::string> ratings;
  for (int k = 1; k <= 28; ++k) ratings.push_back(std::to_string(4 + k * 5 % 17) + ".5");
  ratings[3] = ratings[8] = "10";
  return ratings;
}

// ---- The frame of the golden report screens ---------------------------------

// Among the report screens: the results of the week, the ratings listing,
// the predictions for the next week.
constexpr size_t kResults = 0, kRatings = 1, kPredictions = 8;

const std::vector<std::string>& golden() {
  static const std::vector<std::string> screens = golden_screens("week1_screens.txt");
  return screens;
}

std::vector<std::string> rows_of(const std::string& screen) { return split(screen, '\n'); }

// The teams in league order, as the golden points tables list them.
std::vector<std::string> golden_team_names() {
  std::vector<std::string> names;
  for (size_t half : {2u, 3u}) {
    const std::vector<std::string> rows = rows_of(golden().at(half));
    for (size_t r = 1; r <= 14 && r < rows.size(); ++r)
      names.push_back(rtrim(rows[r].substr(0, 15)));
  }
  return names;
}

struct Piece {
  std::string text;
  size_t end;  // the column after its last character
};

std::vector<Piece> pieces_of(const std::string& row) {
  std::vector<Piece> pieces;
  for (size_t at = 0; at < row.size();) {
    if (row[at] == ' ') {
      ++at;
      continue;
    }
    const size_t end = std::min(row.find(' ', at), row.size());
    pieces.push_back({row.substr(at, end - at), end});
    at = end;
  }
  return pieces;
}

// The number in a piece, without the "%" of a number too wide for its
// field and the "?" of a pause right after it; "" when it is no number.
std::string number_in(std::string piece) {
  if (!piece.empty() && piece.front() == '%') piece.erase(0, 1);
  if (!piece.empty() && piece.back() == '?') piece.pop_back();
  const bool digits = piece.find_first_of("0123456789") != std::string::npos;
  return digits && piece.find_first_not_of("0123456789.-") == std::string::npos ? piece : "";
}

// Every team name in a row made one placeholder of the same width.
std::string teams_blanked(std::string row, const std::vector<std::string>& names) {
  for (const std::string& name : names)
    for (size_t at = row.find(name); at != std::string::npos; at = row.find(name, at))
      row.replace(at, name.size(), "TEAM" + std::string(name.size() - 4, ' '));
  return row;
}

// Whether `shown` has the frame of `golden`: as many rows, the same words
// ending in the same columns, and a number wherever the golden screen has
// one, ending in the same column and followed by the same "?". A golden "%"
// number is too wide for its field and shifts what follows it, so from it
// on only the words of its row are compared. With `any_teams` any team may
// stand where the golden screen has another: in the ranking, or in the
// games of another week.
::testing::AssertionResult has_frame_of(const std::string& shown, const std::string& golden,
                                        bool any_teams) {
  std::vector<std::string> names = golden_team_names();
  std::sort(names.begin(), names.end(),
            [](const std::string& a, const std::string& b) { return a.size() > b.size(); });
  const std::vector<std::string> shown_rows = rows_of(shown), golden_rows = rows_of(golden);
  if (shown_rows.size() != golden_rows.size())
    return ::testing::AssertionFailure()
           << shown_rows.size() << " rows, not " << golden_rows.size() << ":\n"
           << shown;
  for (size_t r = 0; r < golden_rows.size(); ++r) {
    const std::string s = any_teams ? teams_blanked(shown_rows[r], names) : shown_rows[r];
    const std::string g = any_teams ? teams_blanked(golden_rows[r], names) : golden_rows[r];
    const std::vector<Piece> sp = pieces_of(s), gp = pieces_of(g);
    bool same = sp.size() == gp.size();
    bool shifted = false;
    for (size_t i = 0; same && i < gp.size(); ++i) {
      const bool number = !number_in(gp[i].text).empty();
      shifted = shifted || (number && gp[i].text.front() == '%');
      if (!shifted && sp[i].end != gp[i].end) same = false;
      if (number) {
        same = same && !number_in(sp[i].text).empty() && sp[i].text.front() != '%' &&
               sp[i].text.ends_with('?') == gp[i].text.ends_with('?');
      } else {
        same = same && sp[i].text == gp[i].text;
      }
    }
    if (!same)
      return ::testing::AssertionFailure() << "row " << r + 1 << "\n"
                                           << shown_rows[r] << "\nis not like\n"
                                           << golden_rows[r];
  }
  return ::testing::AssertionSuccess();
}

// ---- What the run saved, read back by the season history tool --------------

// The rows of a CSV file the history tool makes of the data files in `dir`
// (`option` --stats-csv or --ratings-csv), the heading left out.
std::vector<std::vector<std::string>> history_csv(const fs::path& dir, const std::string& option) {
  ScratchDir out;
  const ProcessResult run = run_process(
      history_command({"--dir", dir.string(), option, (out / "t.csv").string()}), "", out.path());
  EXPECT_EQ(run.status, 0) << run.err;
  std::vector<std::vector<std::string>> rows;
  for (std::string line : split(read_bytes(out / "t.csv"), '\n')) {
    if (line.ends_with('\r')) line.pop_back();
    if (!line.empty()) rows.push_back(split(line, ','));
  }
  if (!rows.empty()) rows.erase(rows.begin());
  return rows;
}

// The numbers of a team row of a report table: the row less its first 15
// characters, the name.
std::vector<std::string> numbers_after_name(const std::string& row) {
  std::vector<std::string> numbers;
  for (const Piece& p : pieces_of(row.substr(std::min<size_t>(15, row.size()))))
    numbers.push_back(p.text);
  return numbers;
}

// The record and the record against the spread on the screens are the
// counts saved for each team (CSV columns 8 to 13 and 14 to 19), and the
// ratings listed are the ratings saved for the next week, highest first.
void expect_reports_show_what_was_saved(const std::vector<std::string>& reports,
                                        const fs::path& dir, int week) {
  const auto statistics = history_csv(dir, "--stats-csv");
  ASSERT_EQ(statistics.size(), 28u);
  struct Table {
    size_t screen, heading_rows, first_column;
  };
  for (const Table t : {Table{4, 1, 8}, Table{5, 1, 8}, Table{6, 2, 14}, Table{7, 1, 14}}) {
    const std::vector<std::string> rows = rows_of(reports.at(t.screen));
    ASSERT_EQ(rows.size(), t.heading_rows + 15) << reports[t.screen];
    for (size_t i = 0; i < 14; ++i) {
      const std::vector<std::string>& team = statistics[(t.screen % 2 == 0 ? 0 : 14) + i];
      const std::string& row = rows[t.heading_rows + i];
      EXPECT_EQ(rtrim(row.substr(0, 15)), team.at(1)) << row;
      const std::vector<std::string> saved(team.begin() + static_cast<long>(t.first_column),
                                           team.begin() + static_cast<long>(t.first_column) + 6);
      EXPECT_EQ(numbers_after_name(row), saved) << "screen " << t.screen + 1 << ": " << row;
    }
  }

  std::vector<std::pair<std::string, float>> saved_ratings;  // of the next week, league order
  for (const auto& row : history_csv(dir, "--ratings-csv"))
    if (row.at(0) == std::to_string(week + 1))
      saved_ratings.emplace_back(row.at(2), std::stof(row.at(3)));
  ASSERT_EQ(saved_ratings.size(), 28u);
  const std::vector<std::string> rows = rows_of(reports.at(kRatings));
  ASSERT_EQ(rows.size(), 16u);
  std::vector<bool> listed(28, false);
  float previous = 1e9f;
  for (size_t rank = 1; rank <= 28; ++rank) {
    const std::string row = rows[rank <= 14 ? rank + 1 : rank - 13].substr(rank <= 14 ? 0 : 27);
    ASSERT_GE(row.size(), 24u) << row;
    EXPECT_EQ(std::stoul(row.substr(0, 2)), rank) << row;
    const std::string name = rtrim(row.substr(3, 15));
    const float rating = std::stof(row.substr(18, 6));
    const auto team = std::find_if(saved_ratings.begin(), saved_ratings.end(),
                                   [&](const auto& saved) { return saved.first == name; });
    ASSERT_NE(team, saved_ratings.end()) << row;
    const size_t index = static_cast<size_t>(team - saved_ratings.begin());
    EXPECT_FALSE(listed[index]) << "listed twice: " << row;
    listed[index] = true;
    EXPECT_NEAR(rating, team->second, 0.00501) << row;
    EXPECT_LE(rating, previous) << "ranked out of order: " << row;
    previous = rating;
  }
}

// The report screens of a screen run before week 16: one per pause after
// the scores, at the end of the run, in the order of the golden ones.
std::vector<std::string> report_screens(const MemoryRun& run) {
  const size_t count = golden().size();
  if (run.screens.size() < count) return {};
  return {run.screens.end() - static_cast<long>(count), run.screens.end()};
}

size_t index_ending_with(const std::vector<std::string>& screens, const std::string& end) {
  for (size_t i = 0; i < screens.size(); ++i)
    if (screens[i].ends_with(end)) return i;
  return screens.size();
}

// ---- Driving the window -----------------------------------------------------

class E2eTerminal : public ::testing::Test {
 protected:
  void SetUp() override { SKIP_WITHOUT_TMUX(); }

  TempDir oracle_dir;     // where the in-memory runs keep their files: the current directory
  ScratchDir window_dir;  // where the window's shell runs the program
};

// Types replies[from..to), each once the window shows the screen the
// in-memory run had at that reply. That screen never reaches row 25, which
// the program leaves blank.
void drive(const TmuxWindow& window, const std::vector<std::string>& replies,
           const std::vector<std::string>& screens, size_t from, size_t to) {
  for (size_t i = from; i < to; ++i) {
    ASSERT_TRUE(window.shows(screens.at(i))) << "at reply " << i;
    EXPECT_LT(std::count(screens[i].begin(), screens[i].end(), '\n'), 24) << screens[i];
    window.answer(replies[i]);
  }
}

TEST_F(E2eTerminal, NewUserTypesWeekOneAndWeekTwo) {
  WeekOptions one = week_options(1, true);
  one.instructions = true;
  one.schedule_test = true;
  one.first_ratings = typed_first_ratings();
  const std::vector<std::string> replies_one = week_script(one);
  const std::vector<std::string> replies_two = week_script(week_options(2));

  const MemoryRun memory_one = run_in_memory(replies_one);
  ASSERT_EQ(memory_one.status, kExitNormal) << memory_one.transcript;
  const DataFiles files_one = read_data_files();
  const MemoryRun memory_two = run_in_memory(replies_two);
  ASSERT_EQ(memory_two.status, kExitNormal) << memory_two.transcript;
  const DataFiles files_two = read_data_files();
  const std::vector<std::string>& screens_one = memory_one.screens;
  const std::vector<std::string>& screens_two = memory_two.screens;
  ASSERT_EQ(screens_one.size(), replies_one.size());
  ASSERT_EQ(screens_two.size(), replies_two.size());

  // The reports of both weeks have the golden frame; week 1's titles are
  // the golden ones word for word. Week 2 lists the games of week 2, which
  // the golden predictions for week 2 list, and predicts those of week 3.
  const std::vector<std::string> reports_one = report_screens(memory_one);
  const std::vector<std::string> reports_two = report_screens(memory_two);
  ASSERT_EQ(reports_one.size(), golden().size());
  ASSERT_EQ(reports_two.size(), golden().size());
  for (size_t i = 0; i < golden().size(); ++i) {
    SCOPED_TRACE("report screen " + std::to_string(i + 1));
    const bool ranked = i == kRatings;
    EXPECT_TRUE(has_frame_of(reports_one[i], golden()[i], ranked));
    EXPECT_TRUE(
        has_frame_of(reports_two[i], golden()[i], ranked || i == kResults || i == kPredictions));
    EXPECT_EQ(rows_of(reports_one[i])[0], rows_of(golden()[i])[0]);
  }
  const std::vector<std::string> results_two = rows_of(reports_two[kResults]);
  const std::vector<std::string> week_two_games = rows_of(golden()[kPredictions]);
  ASSERT_EQ(results_two.size(), week_two_games.size() + 1);
  for (size_t g = 1; g <= 14; ++g)
    EXPECT_EQ(results_two[g + 1].substr(0, 34), week_two_games[g].substr(0, 34));

  // Now the same on the terminal.
  TmuxWindow window(window_dir.path(), 80, 25);
  ASSERT_TRUE(window.started());
  window.start_program("1");
  // Backspace: "nx" rubbed out, then "y"; left as typed, "nxy" would say
  // no to the instructions.
  ASSERT_TRUE(window.shows(screens_one[0]));
  window.type("nx");
  ASSERT_TRUE(window.shows(screens_one[0] + " nx"));
  window.press("BSpace");
  window.press("BSpace");
  ASSERT_TRUE(window.shows(screens_one[0]));
  ASSERT_EQ(replies_one[0], "y");
  window.answer("y");
  const size_t save_pause = index_ending_with(screens_one, "All Right?") + 1;
  ASSERT_LT(save_pause, screens_one.size());
  ASSERT_NO_FATAL_FAILURE(drive(window, replies_one, screens_one, 1, save_pause));
  // A reply holds at most 255 characters: the rest are refused, and
  // Backspace still takes off the last one kept. The pause ignores it.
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
  EXPECT_TRUE(ended_with(window.end_of("1"), kExitNormal));
  EXPECT_EQ(read_data_files(window_dir.path()), files_one);
  ASSERT_NO_FATAL_FAILURE(expect_reports_show_what_was_saved(reports_one, window_dir.path(), 1));

  // The program's screen has gone with the alternate screen, leaving none
  // of its text behind; the shell has its own screen back and works.
  EXPECT_TRUE(window.wait_until(
      [](const std::string& s) {
        return s.starts_with(std::string(TmuxWindow::kPrompt) + " stty -g") &&
               s.ends_with(TmuxWindow::kPrompt);
      },
      &last))
      << last;
  EXPECT_FALSE(contains(window.history(), screens_one[0])) << window.history();
  window.answer("echo ok-$((6*7))");
  EXPECT_TRUE(
      window.wait_until([](const std::string& s) { return contains(s, "\nok-42\n"); }, &last))
      << last;

  // Week 2 reads what week 1 saved.
  window.start_program("2");
  ASSERT_NO_FATAL_FAILURE(drive(window, replies_two, screens_two, 0, replies_two.size()));
  EXPECT_TRUE(ended_with(window.end_of("2"), kExitNormal));
  EXPECT_EQ(read_data_files(window_dir.path()), files_two);
  expect_reports_show_what_was_saved(reports_two, window_dir.path(), 2);
}

// A window larger than the screen shows it at its top left, the cursor
// after the prompt, and nothing beyond 80 columns and 25 rows; the break
// key ends the run there with "*Break*" and nothing saved.
TEST_F(E2eTerminal, LargerWindowShowsTheScreenAtItsTopLeftUntilTheBreakKey) {
  WeekOptions one = week_options(1, true);
  one.first_ratings = typed_first_ratings();
  std::vector<std::string> replies = week_script(one);
  const MemoryRun full = run_in_memory(replies);
  const size_t all_right = index_ending_with(full.screens, "All Right?");
  ASSERT_LT(all_right, full.screens.size());
  replies.resize(all_right);
  replies.push_back("\x03");  // the break key at "All Right?"
  TempDir broken_dir;         // afresh: the full run has saved its files
  const MemoryRun broken = run_in_memory(replies);
  EXPECT_EQ(broken.status, kExitBreak);
  EXPECT_TRUE(contains(broken.final_screen, "All Right?\n*Break*")) << broken.final_screen;

  // The alternate screen off, the program's last screen stays to be read.
  TmuxWindow window(window_dir.path(), 120, 40, TmuxWindow::AlternateScreen::off);
  ASSERT_TRUE(window.started());
  window.start_program("big");
  ASSERT_TRUE(window.shows(broken.screens.at(0)));
  const std::string& first = broken.screens[0];
  EXPECT_EQ(window.cursor(), std::make_pair(static_cast<int>(first.size()) + 1, 0));
  // Up to the ratings entry, which has scrolled within rows 1 to 24.
  ASSERT_NO_FATAL_FAILURE(drive(window, replies, broken.screens, 0, all_right));
  ASSERT_TRUE(window.shows(broken.screens[all_right]));
  window.press("C-c");
  EXPECT_TRUE(ended_with(window.end_of("big"), kExitBreak));
  // Below the program's last screen, only the shell's prompt.
  const std::string shown = window.screen();
  ASSERT_TRUE(shown.starts_with(broken.final_screen + "\n")) << shown;
  std::string below = shown.substr(broken.final_screen.size());
  std::erase(below, '\n');
  EXPECT_EQ(below, TmuxWindow::kPrompt) << shown;
  EXPECT_EQ(read_data_files(window_dir.path()), DataFiles{});
}

}  // namespace
}  // namespace football

// football-backtest as a process: a typed season's results in, the table and
// the outputs out, the season's files untouched.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "csv_parse.h"
#include "data_files.h"
#include "process_run.h"
#include "season_script.h"
#include "temp_dir.h"

namespace football {
namespace {

namespace fs = std::filesystem;

// Weeks 1 to `weeks` typed into the program.
void type_season(const fs::path& dir, int weeks) {
  for (int week = 1; week <= weeks; ++week) {
    const ProcessResult typed = run_football(dir, week_script(week_options(week, week == 1)));
    ASSERT_EQ(typed.status, 0) << typed.err;
  }
}

TEST(BacktestCommand, TellsTheFiguresAndWritesItsOutputsButNoDataFile) {
  ScratchDir dir;
  type_season(dir.path(), 4);
  const DataFiles before = read_data_files(dir.path());
  const ProcessResult run = run_process(
      backtest_command({"--tune", "--tune-home-advantage", "0:3:1", "--tune-rate",
                        "0.02:0.08:0.02", "--tune-cap", "10:20:10", "--csv", "games.csv",
                        "--grid-csv", "grid.csv", "--html", "page.html", "--svg", "charts.svg",
                        "SCOR1985.CSV"}),
      "", dir.path());
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.err, "");
  EXPECT_TRUE(run.out.starts_with("Backtest of SCOR1985.CSV, weeks 1 to 4\n")) << run.out;
  EXPECT_NE(run.out.find("\nseason    "), std::string::npos) << run.out;
  EXPECT_NE(run.out.find("Tuning: 32 seasons"), std::string::npos) << run.out;
  EXPECT_EQ(read_data_files(dir.path()), before);

  const auto games = parse_csv(read_bytes(dir.path() / "games.csv"));
  ASSERT_TRUE(games.has_value());
  ASSERT_EQ(games->size(), 1u + 4 * 14);
  EXPECT_EQ((*games)[0],
            (std::vector<std::string>{"week", "home", "away", "predicted_margin",
                                      "home_win_probability", "real_margin", "called", "covered",
                                      "home_called", "record_called", "elo_called",
                                      "elo_probability"}));
  // Always the home team: called exactly when the home team won.
  for (std::size_t i = 1; i < games->size(); ++i) {
    const std::vector<std::string>& row = (*games)[i];
    ASSERT_EQ(row.size(), 12u);
    EXPECT_EQ(row[8], std::stod(row[5]) > 0 ? "1" : "0") << i;
  }
  EXPECT_NE(run.out.find("The model against baselines over the same 56 games"), std::string::npos);
  EXPECT_NE(run.out.find("\nCalibration: "), std::string::npos);
  EXPECT_NE(run.out.find("\nOut of sample: "), std::string::npos);
  const auto grid = parse_csv(read_bytes(dir.path() / "grid.csv"));
  ASSERT_TRUE(grid.has_value());
  EXPECT_EQ(grid->size(), 1u + 32);
  const std::string page = read_bytes(dir.path() / "page.html");
  EXPECT_NE(page.find("<html"), std::string::npos);
  EXPECT_EQ(page.find("<script"), std::string::npos);
  EXPECT_NE(read_bytes(dir.path() / "charts.svg").find("<svg"), std::string::npos);
}

TEST(BacktestCommand, RefusesWhatCannotWork) {
  ScratchDir dir;
  type_season(dir.path(), 2);
  const DataFiles before = read_data_files(dir.path());
  struct Case {
    std::vector<std::string> args;
    int status;
    std::string err;
  };
  const Case cases[] = {
      {{"--x", "SCOR1985.CSV"}, 2, "football-backtest: unknown option '--x' (try --help)\n"},
      {{"--csv", "FOOT1985.DAT", "SCOR1985.CSV"}, 1,
       "football-backtest: --csv FOOT1985.DAT names the season's file FOOT1985.DAT\n"},
      {{"--html", "SCOR1985.CSV", "SCOR1985.CSV"}, 1,
       "football-backtest: will not write over SCOR1985.CSV (SCOR1985.CSV)\n"},
      {{"none.csv"}, 1, "football-backtest: cannot read none.csv: no such file\n"},
      {{"--dir", "elsewhere", "SCOR1985.CSV"}, 1,
       "football-backtest: no first ratings: elsewhere/FOOT1985.DAT: not found; give "
       "--first-rating R or --first-ratings FILE\n"},
      {{"--dir", "emptied", "SCOR1985.CSV"}, 1,
       "football-backtest: no first ratings: emptied/FOOT1985.DAT holds none; give "
       "--first-rating R or --first-ratings FILE\n"},
      {{"--through", "3", "SCOR1985.CSV"}, 1,
       "football-backtest: SCOR1985.CSV: week 3 has no row for the game "},
  };
  fs::create_directory(dir.path() / "elsewhere");
  fs::create_directory(dir.path() / "emptied");
  write_bytes(dir / "emptied" / "FOOT1985.DAT", "");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.args.front());
    const ProcessResult run = run_process(backtest_command(c.args), "", dir.path());
    EXPECT_EQ(run.status, c.status);
    EXPECT_EQ(run.err.substr(0, c.err.size()), c.err);
    EXPECT_EQ(run.out, "");
  }
  EXPECT_EQ(read_data_files(dir.path()), before);
  const ProcessResult help = run_process(backtest_command({"--help"}), "", dir.path());
  EXPECT_EQ(help.status, 0);
  EXPECT_TRUE(help.out.starts_with("usage: football-backtest")) << help.out;
  for (size_t at = 0, end; at < help.out.size(); at = end + 1) {
    end = help.out.find('\n', at);
    ASSERT_NE(end, std::string::npos);
    EXPECT_LE(end - at, 80u) << help.out.substr(at, end - at);
  }
}

}  // namespace
}  // namespace football

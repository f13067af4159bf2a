// The page and the charts of a chain of seasons: the made-up chain of three
// seasons through the backtest, then its page read back as XML.

#include "backtest/chain_page.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <deque>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "backtest/chain_differences.h"
#include "backtest/report_text.h"
#include "backtest/season_chain.h"
#include "backtest/walk_forward.h"
#include "chain_fixture.h"
#include "made_up_chain.h"
#include "xml_check.h"

namespace football {
namespace {

struct Chain {
  std::deque<ChainSeason> seasons;
  ChainSettings settings;
  ChainRun run;
  ChainDifferences differences;
};

std::unique_ptr<Chain> made_up_run() {
  auto chain = std::make_unique<Chain>();
  chain->seasons = loaded_chain(made_up_chain(), 2001, 2003);
  ChainSettings& settings = chain->settings;
  for (int k = 1; k <= 4; ++k) settings.first_ratings[static_cast<std::size_t>(k)] = 10;
  const Status ran = run_chain(chain->seasons, settings, chain->run);
  EXPECT_TRUE(ran.ok()) << ran.message();
  chain->differences = chain_differences(chain->run);
  return chain;
}

ChainInputs inputs() {
  return {"2001 to 2003", "seasons & more", "10 for every team", "home advantage 1.5"};
}

// The root of a page or drawing read back; nullptr, failing the test,
// where it is not well-formed.
std::unique_ptr<XmlElement> parsed(std::string text) {
  Document d = read(std::move(text));
  EXPECT_NE(d.root, nullptr) << d.error;
  return std::move(d.root);
}

std::vector<double> numbers(const std::string& text) {
  std::vector<double> out(4, 0);
  std::sscanf(text.c_str(), "%lf %lf %lf %lf", &out[0], &out[1], &out[2], &out[3]);
  return out;
}

// The page opens with the sentences of the table, names its inputs, and
// holds a row a season, the chain's row and a row a baseline, each with
// the figures the table gives.
TEST(ChainPage, ThePageHoldsTheTablesFiguresAndNamesItsInputs) {
  const std::unique_ptr<Chain> chain = made_up_run();
  const std::string page = seasons_html(chain->run, chain->differences, inputs(), nullptr);
  ASSERT_TRUE(page.starts_with("<!DOCTYPE html>\n"));
  const std::unique_ptr<XmlElement> root = parsed(page);
  ASSERT_NE(root, nullptr);
  EXPECT_EQ(page.find("<script"), std::string::npos);

  const XmlElement* header = root->all("header").front();
  EXPECT_NE(all_text(*header).find("in seasons & more;"), std::string::npos);
  EXPECT_NE(all_text(*header).find("10 for every team"), std::string::npos);

  const XmlElement* summary = by_id(*root, "summary");
  ASSERT_NE(summary, nullptr);
  const std::string opening = all_text(*summary);
  for (const Difference& of : chain->differences.of) {
    EXPECT_NE(opening.find(baseline_sentence(chain->differences, of)), std::string::npos);
  }

  for (const std::string id : {"season-2001", "season-2002", "season-2003", "season-all"}) {
    const XmlElement* row = by_id(*root, id);
    ASSERT_NE(row, nullptr) << id;
    // Season, games, then the winner shares of the five forecasts.
    ASSERT_GE(row->children.size(), 2 + kForecasts) << id;
  }
  const XmlElement& all = *by_id(*root, "season-all");
  EXPECT_EQ(all.children[1]->text, std::to_string(chain->run.all.of[0].games));

  for (const Difference& of : chain->differences.of) {
    const std::string id = "difference-" + std::string(forecast_column(of.baseline));
    const XmlElement* row = by_id(*root, id);
    ASSERT_NE(row, nullptr) << id;
    const std::string lead = (of.called > 0 ? "+" : "") + std::to_string(of.called);
    EXPECT_EQ(row->children[1]->text, lead) << id;
    EXPECT_EQ(row->children[7]->text, std::to_string(of.split.model)) << id;
    EXPECT_EQ(row->children[8]->text, std::to_string(of.split.baseline)) << id;
  }
  // The calibration: a row a bin, each probabilistic forecast's games in
  // its bins adding up to the chain's.
  const XmlElement* calibration = by_id(*root, "calibration-table");
  ASSERT_NE(calibration, nullptr);
  const std::vector<const XmlElement*> bins = calibration->all("tbody").front()->all("tr");
  ASSERT_EQ(bins.size(), 10u);
  for (std::size_t forecast = 0; forecast < 4; ++forecast) {
    int games = 0;
    for (const XmlElement* bin : bins) games += std::stoi(bin->children[1 + 3 * forecast]->text);
    EXPECT_EQ(games, chain->run.all.of[0].games) << forecast;
  }
  EXPECT_NE(by_id(*root, "calibration-chart"), nullptr);

  // A chart of the winners and one of the lead over each baseline, each
  // lead's last point the chain's.
  EXPECT_NE(by_id(*root, "winners-by-season"), nullptr);
  for (const Difference& of : chain->differences.of) {
    const XmlElement* chart = by_id(*root, "lead-" + std::string(forecast_column(of.baseline)));
    ASSERT_NE(chart, nullptr);
    const std::vector<const XmlElement*> points = chart->all("circle");
    ASSERT_EQ(points.size(), 3u);
    const std::string last = all_text(*points.back());
    EXPECT_TRUE(last.starts_with("through 2003: " + std::string(of.called > 0 ? "+" : "") +
                                 std::to_string(of.called) + " "))
        << last;
  }
}

ChainTuning small_tuning(const Chain& chain) {
  ChainGrid grid;
  grid.model.home_advantage = {1, 2, 1};
  grid.model.rate = {0.05, 0.1, 0.05};
  grid.model.cap = {20, 20, 1};
  grid.carry = {0.5, 1, 0.5};
  return tune_chain(chain.seasons, chain.settings, grid, TuneBy::error, 1);
}

// With a tuning, the page shows the point each season was predicted with
// and its figures, and the totals beside the in-sample best and the
// built-in values.
TEST(ChainPage, TheWalkForwardIsShownSeasonBySeason) {
  const std::unique_ptr<Chain> chain = made_up_run();
  const ChainTuning t = small_tuning(*chain);
  ASSERT_EQ(t.walk.size(), 3u);
  const std::unique_ptr<XmlElement> root =
      parsed(seasons_html(chain->run, chain->differences, inputs(), &t));
  ASSERT_NE(root, nullptr);
  ASSERT_NE(by_id(*root, "walk-forward-choices"), nullptr);
  for (const WalkSeason& w : t.walk) {
    const XmlElement* row = by_id(*root, "walk-" + std::to_string(w.year));
    ASSERT_NE(row, nullptr) << w.year;
    ASSERT_EQ(row->children.size(), 10u);
    EXPECT_EQ(row->children[0]->text.starts_with(std::to_string(w.year) + " (built in)"),
              w.built_in);
    EXPECT_EQ(std::stod(row->children[1]->text), w.used.home_advantage) << w.year;
    EXPECT_EQ(std::stof(row->children[2]->text), w.used.rate) << w.year;
    EXPECT_EQ(std::stod(row->children[4]->text), w.used.carry) << w.year;
    EXPECT_EQ(row->children[5]->text, std::to_string(w.figures.games)) << w.year;
    EXPECT_EQ(row->children[6]->text, std::to_string(w.figures.called)) << w.year;
  }
  EXPECT_TRUE(t.walk.front().built_in);
  const XmlElement* all = by_id(*root, "walk-all");
  ASSERT_NE(all, nullptr);
  EXPECT_EQ(all->children[5]->text, std::to_string(t.walk_all.games));
  ASSERT_NE(by_id(*root, "walk-best"), nullptr);
  ASSERT_NE(by_id(*root, "walk-built-in"), nullptr);
  // Without a tuning there is no such part.
  const std::unique_ptr<XmlElement> plain =
      parsed(seasons_html(chain->run, chain->differences, inputs(), nullptr));
  EXPECT_EQ(by_id(*plain, "walk-forward"), nullptr);
}

// The drawing ends where its last chart does, and every chart lies inside
// it, with a tuning's chart or without.
TEST(ChainPage, TheSvgIsAsTallAsWhatItDraws) {
  const std::unique_ptr<Chain> chain = made_up_run();
  const ChainTuning t = small_tuning(*chain);
  for (const ChainTuning* tuning : {static_cast<const ChainTuning*>(nullptr), &t}) {
    const std::unique_ptr<XmlElement> root =
        parsed(seasons_svg(chain->run, chain->differences, inputs(), tuning));
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(root->name, "svg");
    const std::vector<double> box = numbers(root->attribute("viewBox"));
    double lowest = 0;
    double widest = 0;
    int charts = 0;
    for (const auto& child : root->children) {
      if (child->name != "svg") continue;
      ++charts;
      const double right = std::stod(child->attribute("x")) + std::stod(child->attribute("width"));
      const double bottom =
          std::stod(child->attribute("y")) + std::stod(child->attribute("height"));
      EXPECT_LE(right, box[2]);
      EXPECT_LE(bottom, box[3]);
      lowest = std::max(lowest, bottom);
      widest = std::max(widest, right);
    }
    EXPECT_EQ(charts, 2 + static_cast<int>(kBaselineForecasts) + (tuning ? 1 : 0));
    // The margin below the last chart and no more.
    EXPECT_DOUBLE_EQ(box[3] - lowest, 20);
    EXPECT_DOUBLE_EQ(box[2] - widest, 20);
  }
}

}  // namespace
}  // namespace football

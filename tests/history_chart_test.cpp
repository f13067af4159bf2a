// The SVG chart: well-formed, one line per team in its block's panel, names
// that do not collide, a rating axis of round values.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "history/labels.h"
#include "history/ratings_chart.h"
#include "xml_check.h"

namespace football {
namespace {

struct Chart {
  std::string text;
  std::unique_ptr<XmlElement> svg;
  std::string error;
};

Chart draw(const RatingsHistory& history, std::string_view title = "Ratings") {
  Chart chart;
  chart.text = ratings_chart(history, title, "FOOT1985.DAT");
  XmlReader reader(chart.text);
  chart.svg = reader.parse();
  chart.error = reader.error();
  return chart;
}

std::vector<const XmlElement*> with_class(const XmlElement& root, const std::string& name,
                                          const std::string& cls) {
  std::vector<const XmlElement*> found;
  for (const XmlElement* e : root.all(name)) {
    if (e->attribute("class") == cls) found.push_back(e);
  }
  return found;
}

const XmlElement* child(const XmlElement& e, const std::string& name) {
  for (const auto& c : e.children) {
    if (c->name == name) return c.get();
  }
  return nullptr;
}

float number(const XmlElement& e, const std::string& key) {
  return std::strtof(e.attribute(key).c_str(), nullptr);
}

RatingsHistory season(int weeks, float (*rating)(int week, int team)) {
  RatingsHistory h;
  h.weeks.resize(static_cast<std::size_t>(weeks));
  for (int w = 1; w <= weeks; ++w) {
    for (int k = 1; k <= kTeams; ++k) h.weeks[w - 1][k] = rating(w, k);
  }
  return h;
}

float varied(int w, int k) { return static_cast<float>((k * 37 + w * w * 11) % 41) / 2 - 8; }
float all_ten(int, int) { return 10; }

// Six panels, one per block, each holding its teams' lines in league order;
// every team's name in its own group, with its own colour in the panel; the
// names of a panel at least a line apart.
void expect_panels(const Chart& chart, std::size_t weeks) {
  ASSERT_TRUE(chart.svg) << chart.error;
  EXPECT_EQ(chart.svg->name, "svg");
  EXPECT_EQ(chart.svg->attribute("xmlns"), "http://www.w3.org/2000/svg");
  const auto panels = with_class(*chart.svg, "g", "panel");
  ASSERT_EQ(panels.size(), std::size(kTeamBlocks));
  const float height = number(*chart.svg, "height");
  for (std::size_t b = 0; b < panels.size(); ++b) {
    const auto teams = with_class(*panels[b], "g", "team");
    const TeamBlock block = kTeamBlocks[b];
    ASSERT_EQ(teams.size(), static_cast<std::size_t>(block.last - block.first + 1));
    std::set<std::string> colours;
    std::vector<float> baselines;
    for (std::size_t i = 0; i < teams.size(); ++i) {
      const int k = block.first + static_cast<int>(i);
      EXPECT_EQ(teams[i]->attribute("id"), "team-" + std::to_string(k));
      const auto lines = with_class(*teams[i], "polyline", "rating-line");
      ASSERT_EQ(lines.size(), 1u);
      std::istringstream points(lines[0]->attribute("points"));
      std::string point;
      std::size_t count = 0;
      while (points >> point) ++count;
      EXPECT_EQ(count, weeks) << "team " << k;
      colours.insert(lines[0]->attribute("stroke"));
      const XmlElement* name = child(*teams[i], "text");
      ASSERT_NE(name, nullptr);
      EXPECT_EQ(name->text, team_label(k));
      baselines.push_back(number(*name, "y"));
      EXPECT_GT(baselines.back(), 0);
      EXPECT_LT(baselines.back(), height);
    }
    EXPECT_EQ(colours.size(), teams.size()) << "panel " << b;
    std::sort(baselines.begin(), baselines.end());
    for (std::size_t i = 1; i < baselines.size(); ++i) {
      EXPECT_GE(baselines[i] - baselines[i - 1], 12.8f) << "panel " << b;
    }
  }
}

TEST(HistoryChart, ASeasonGivesSixPanelsOfTeamLinesWithNamesApart) {
  const Chart chart = draw(season(16, varied));
  expect_panels(chart, 16);
  EXPECT_EQ(with_class(*chart.svg, "g", "team").size(), static_cast<std::size_t>(kTeams));
}

TEST(HistoryChart, OneWeekOfEqualRatingsStillShowsEveryTeamAndSpreadsTheNames) {
  const Chart chart = draw(season(1, all_ten));
  expect_panels(chart, 1);
  // A line of one point draws nothing, so each week has a dot.
  for (const XmlElement* team : with_class(*chart.svg, "g", "team")) {
    EXPECT_EQ(team->all("circle").size(), 1u);
  }
}

TEST(HistoryChart, NoSavedWeekGivesEmptyPanels) {
  const Chart chart = draw(RatingsHistory{});
  ASSERT_TRUE(chart.svg) << chart.error;
  EXPECT_EQ(with_class(*chart.svg, "g", "panel").size(), std::size(kTeamBlocks));
  EXPECT_TRUE(with_class(*chart.svg, "g", "team").empty());
  EXPECT_NE(chart.text.find("no saved week"), std::string::npos);
}

TEST(HistoryChart, TheRatingAxisHasAFewRoundGridlinesAroundAllRatings) {
  const RatingsHistory h = season(16, varied);
  float low = h.weeks[0][1];
  float high = low;
  for (const auto& week : h.weeks) {
    for (int k = 1; k <= kTeams; ++k) {
      low = std::min(low, week[k]);
      high = std::max(high, week[k]);
    }
  }
  const Chart chart = draw(h);
  ASSERT_TRUE(chart.svg) << chart.error;
  for (const XmlElement* axes : with_class(*chart.svg, "g", "axes")) {
    std::vector<float> ticks;
    for (const XmlElement* t : axes->all("text")) {
      if (t->attribute("text-anchor") == "end")
        ticks.push_back(std::strtof(t->text.c_str(), nullptr));
    }
    ASSERT_GE(ticks.size(), 4u);
    ASSERT_LE(ticks.size(), 9u);
    EXPECT_LE(ticks.front(), low);
    EXPECT_GE(ticks.back(), high);
    const float step = ticks[1] - ticks[0];
    for (std::size_t i = 1; i < ticks.size(); ++i) EXPECT_EQ(ticks[i] - ticks[i - 1], step);
  }
}

TEST(HistoryChart, TextIsEscaped) {
  const Chart chart = draw(season(2, varied), "A & B <season> \"1985\"");
  ASSERT_TRUE(chart.svg) << chart.error;
  const XmlElement* title = child(*chart.svg, "title");
  ASSERT_NE(title, nullptr);
  EXPECT_EQ(title->text, "A & B <season> \"1985\"");
}

}  // namespace
}  // namespace football

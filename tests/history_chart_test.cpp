// The SVG chart: well-formed, one line per team in its block's panel, names
// that do not collide, a rating axis of round values.

#include <gtest/gtest.h>

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "history/ratings_chart.h"
#include "league/league.h"
#include "league/teams.h"
#include "season_data.h"
#include "text/fixed_text.h"
#include "xml_check.h"

namespace football {
namespace {

struct Chart {
  std::string text;
  std::unique_ptr<XmlElement> svg;
  std::string error;
};

Chart draw(const RatingsHistory& history, std::string_view title = "Ratings",
           const League& league = built_in_league()) {
  Chart chart;
  chart.text = ratings_chart(history, league, title, "FOOT1985.DAT");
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

RatingsHistory season(int weeks, float (*rating)(int week, int team), int teams = kBuiltInTeams) {
  RatingsHistory h;
  h.weeks.resize(static_cast<std::size_t>(weeks));
  for (int w = 1; w <= weeks; ++w) {
    for (int k = 1; k <= teams; ++k) h.weeks[w - 1][k] = rating(w, k);
  }
  return h;
}

// The root's viewBox: x, y, width, height; empty when it has none.
std::vector<double> view_box(const XmlElement& svg) {
  std::istringstream in(svg.attribute("viewBox"));
  std::vector<double> box;
  for (double v = 0; in >> v;) box.push_back(v);
  return box;
}

float varied(int w, int k) { return static_cast<float>((k * 37 + w * w * 11) % 41) / 2 - 8; }
float all_ten(int, int) { return 10; }

// Six panels, one per division and titled with its name, each holding its
// teams' lines in league order;
// every team's name in its own group, with its own colour in the panel; the
// names of a panel at least a line apart.
void expect_panels(const Chart& chart, std::size_t weeks) {
  ASSERT_TRUE(chart.svg) << chart.error;
  EXPECT_EQ(chart.svg->name, "svg");
  EXPECT_EQ(chart.svg->attribute("xmlns"), "http://www.w3.org/2000/svg");
  const auto panels = with_class(*chart.svg, "g", "panel");
  ASSERT_EQ(panels.size(), divisions.size());
  const std::vector<double> box = view_box(*chart.svg);
  ASSERT_EQ(box.size(), 4u);
  const double height = box[3];
  for (std::size_t b = 0; b < panels.size(); ++b) {
    const auto titles = with_class(*panels[b], "text", "panel-title");
    ASSERT_EQ(titles.size(), 1u) << "panel " << b;
    EXPECT_EQ(titles[0]->text, divisions[b].name);
    const auto teams = with_class(*panels[b], "g", "team");
    const Division& block = divisions[b];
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
      EXPECT_EQ(name->text, plain_team_name(k));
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

// The numbers of the chart and the table, written without printf for the
// most part, are printf's "%.Nf" to the byte: halves and near-halves,
// signs, zeros, the largest values, and a spread of others.
TEST(HistoryChart, FixedNumbersAreWrittenAsPrintfWritesThem) {
  std::vector<double> values = {0.0,
                                -0.0,
                                0.05,
                                -0.05,
                                0.25,
                                0.35,
                                0.45,
                                1e9,
                                -1e9,
                                1e12,
                                99999999.95,
                                -0.04,
                                12.75,
                                7.4999999,
                                7.5000001,
                                std::numeric_limits<double>::infinity(),
                                std::numeric_limits<double>::quiet_NaN()};
  unsigned seed = 1;
  for (int i = 0; i < 200000; ++i) {
    seed = seed * 1103515245u + 12345u;
    const double spread = static_cast<double>(seed % 4000001) - 2000000;
    values.push_back(i % 2 == 0 ? spread / 1000 : spread / 20);
  }
  for (int decimals = 0; decimals <= 3; ++decimals) {
    for (const double v : values) {
      char expected[64];
      std::snprintf(expected, sizeof expected, "%.*f", decimals, v);
      ASSERT_EQ(fixed_text(v, decimals), expected) << v << " with " << decimals << " decimals";
    }
  }
}

TEST(HistoryChart, ASeasonGivesSixPanelsOfTeamLinesWithNamesApart) {
  const Chart chart = draw(season(16, varied));
  expect_panels(chart, 16);
  EXPECT_EQ(with_class(*chart.svg, "g", "team").size(), static_cast<std::size_t>(kBuiltInTeams));
}

// The AFC's divisions down the left, East, Central and West, the NFC's down
// the right, each row's two panels side by side.
TEST(HistoryChart, TheConferencesAreColumnsAndTheirDivisionsRows) {
  const Chart chart = draw(season(16, varied));
  ASSERT_TRUE(chart.svg) << chart.error;
  std::map<std::string, std::pair<double, double>> at;  // title's x, y
  for (const XmlElement* panel : with_class(*chart.svg, "g", "panel")) {
    const auto titles = with_class(*panel, "text", "panel-title");
    ASSERT_EQ(titles.size(), 1u);
    at[titles[0]->text] = {number(*titles[0], "x"), number(*titles[0], "y")};
  }
  ASSERT_EQ(at.size(), 6u);
  for (const char* place : {"East", "Central", "West"}) {
    const auto afc = at[std::string("AFC ") + place];
    const auto nfc = at[std::string("NFC ") + place];
    EXPECT_LT(afc.first, nfc.first) << place;
    EXPECT_EQ(afc.second, nfc.second) << place;
    EXPECT_EQ(afc.first, at["AFC East"].first) << place;
    EXPECT_EQ(nfc.first, at["NFC East"].first) << place;
  }
  EXPECT_LT(at["AFC East"].second, at["AFC Central"].second);
  EXPECT_LT(at["AFC Central"].second, at["AFC West"].second);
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
  EXPECT_EQ(with_class(*chart.svg, "g", "panel").size(), divisions.size());
  EXPECT_TRUE(with_class(*chart.svg, "g", "team").empty());
  EXPECT_NE(chart.text.find("no saved week"), std::string::npos);
}

TEST(HistoryChart, TheRatingAxisHasAFewRoundGridlinesAroundAllRatings) {
  const RatingsHistory h = season(16, varied);
  float low = h.weeks[0][1];
  float high = low;
  for (const auto& week : h.weeks) {
    for (int k = 1; k <= kBuiltInTeams; ++k) {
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

// Every place an element of `e` or below puts something at, as (x, y)
// pairs: the x and y of texts and rectangles, the ends of lines, the centres
// of dots, the points of polylines.
void collect_places(const XmlElement& e, std::vector<std::pair<double, double>>& places) {
  const auto at = [&](const char* x, const char* y) {
    if (!e.attribute(x).empty() && !e.attribute(y).empty()) {
      places.emplace_back(number(e, x), number(e, y));
    }
  };
  at("x", "y");
  at("x1", "y1");
  at("x2", "y2");
  at("cx", "cy");
  if (e.name == "polyline") {
    std::istringstream in(e.attribute("points"));
    std::string point;
    while (in >> point) {
      const std::size_t comma = point.find(',');
      places.emplace_back(std::strtod(point.substr(0, comma).c_str(), nullptr),
                          std::strtod(point.substr(comma + 1).c_str(), nullptr));
    }
  }
  for (const auto& c : e.children) collect_places(*c, places);
}

// The root has a viewBox and no size of its own but the width it is given,
// so that a browser scales the drawing to the width it has; everything drawn
// lies inside the viewBox, names at the right-hand ends of lines included, so
// scaling shows it all.
TEST(HistoryChart, TheDrawingHasNoFixedSizeAndLiesWithinItsViewBox) {
  const Chart chart = draw(season(16, varied));
  ASSERT_TRUE(chart.svg) << chart.error;
  EXPECT_EQ(chart.svg->attributes.count("width"), 0u);
  EXPECT_EQ(chart.svg->attributes.count("height"), 0u);
  EXPECT_EQ(chart.svg->attribute("style"), "width:100%;height:auto");
  EXPECT_EQ(chart.svg->attribute("preserveAspectRatio"), "xMidYMin meet");
  const std::vector<double> box = view_box(*chart.svg);
  ASSERT_EQ(box.size(), 4u) << chart.svg->attribute("viewBox");
  EXPECT_EQ(box[0], 0);
  EXPECT_EQ(box[1], 0);
  EXPECT_GT(box[2], 0);
  EXPECT_GT(box[3], 0);

  std::vector<std::pair<double, double>> places;
  collect_places(*chart.svg, places);
  ASSERT_GT(places.size(), 28u * 16);
  for (const auto& [x, y] : places) {
    EXPECT_TRUE(x >= 0 && x <= box[2] && y >= 0 && y <= box[3]) << x << "," << y;
  }
  // A name's letters in bold at size 11 are less than 7.5 units wide on
  // average, so each ends within the drawing.
  for (const XmlElement* team : with_class(*chart.svg, "g", "team")) {
    const XmlElement* name = child(*team, "text");
    ASSERT_NE(name, nullptr);
    EXPECT_LE(number(*name, "x") + 7.5 * static_cast<double>(name->text.size()), box[2])
        << name->text;
  }
}

// The subtitle names the file by the path it was read from. A long one is
// given the room from the left margin to the right one as its length, so a
// browser fits it in whatever font it has; a short one keeps its font's own.
TEST(HistoryChart, ALongSubtitleIsFittedBetweenTheMargins) {
  const auto subtitle_of = [](const std::string& subtitle) {
    Chart chart;
    chart.text = ratings_chart(season(16, varied), built_in_league(), "Ratings", subtitle);
    XmlReader reader(chart.text);
    chart.svg = reader.parse();
    chart.error = reader.error();
    return chart;
  };
  const std::string facts =
      ": weeks 1\u2013"
      "16 saved; Final: after week 16, from FOOT1986.DAT";
  struct Case {
    std::string path;
    bool fitted;
  };
  for (const Case& c :
       {Case{"FOOT1985.DAT", false}, Case{"/home/pat/seasons/FOOT1985.DAT", false},
        Case{"/check/work/main/build-clang/tests/browser/history_season/FOOT1985.DAT", true},
        Case{std::string(300, 'w') + "/FOOT1985.DAT", true}}) {
    const Chart chart = subtitle_of(c.path + facts);
    ASSERT_TRUE(chart.svg) << chart.error;
    const XmlElement* subtitle = nullptr;
    for (const auto& e : chart.svg->children) {
      if (e->name == "text" && e->text == c.path + facts) subtitle = e.get();
    }
    ASSERT_NE(subtitle, nullptr) << c.path;
    const std::vector<double> box = view_box(*chart.svg);
    ASSERT_EQ(box.size(), 4u);
    if (c.fitted) {
      EXPECT_EQ(number(*subtitle, "x"), 20) << c.path;
      EXPECT_EQ(number(*subtitle, "textLength"), box[2] - 2 * 20) << c.path;
      EXPECT_EQ(subtitle->attribute("lengthAdjust"), "spacingAndGlyphs") << c.path;
    } else {
      EXPECT_EQ(subtitle->attributes.count("textLength"), 0u) << c.path;
    }
  }
}

TEST(HistoryChart, TextIsEscaped) {
  const Chart chart = draw(season(2, varied), "A & B <season> \"1985\"");
  ASSERT_TRUE(chart.svg) << chart.error;
  const XmlElement* title = child(*chart.svg, "title");
  ASSERT_NE(title, nullptr);
  EXPECT_EQ(title->text, "A & B <season> \"1985\"");
}

// ---------------------------------------------------------------------------
// Ratings at the ends of what a float holds, and ratings that are no number.

// The x,y pairs of a polyline.
std::vector<std::pair<double, double>> points_of(const XmlElement& polyline) {
  std::vector<std::pair<double, double>> points;
  std::istringstream in(polyline.attribute("points"));
  std::string point;
  while (in >> point) {
    const std::size_t comma = point.find(',');
    points.emplace_back(std::strtod(point.substr(0, comma).c_str(), nullptr),
                        std::strtod(point.substr(comma + 1).c_str(), nullptr));
  }
  return points;
}

// Every place the drawing puts something at is a finite number.
void expect_finite_places(const XmlElement& e) {
  for (const char* key : {"x", "y", "x1", "y1", "x2", "y2", "cx", "cy", "width", "height"}) {
    const std::string value = e.attribute(key);
    if (value.empty()) continue;
    EXPECT_TRUE(std::isfinite(std::strtod(value.c_str(), nullptr)))
        << e.name << " " << key << "=" << value;
    EXPECT_EQ(value.find_first_of("in"), std::string::npos) << e.name << " " << key << "=" << value;
  }
  if (e.name == "polyline") {
    const std::string points = e.attribute("points");
    EXPECT_EQ(points.find_first_of("in"), std::string::npos) << points;
    for (const auto& [x, y] : points_of(e)) EXPECT_TRUE(std::isfinite(x) && std::isfinite(y));
  }
  for (const auto& c : e.children) expect_finite_places(*c);
}

// The plotting area of a panel: the frame its axes draw.
struct Frame {
  double left, top, right, bottom;
  bool holds(double x, double y) const {
    constexpr double kRounding = 0.051;  // places are written to a tenth
    return x >= left - kRounding && x <= right + kRounding && y >= top - kRounding &&
           y <= bottom + kRounding;
  }
};

Frame frame_of(const XmlElement& panel) {
  for (const XmlElement* axes : with_class(panel, "g", "axes")) {
    for (const XmlElement* rect : axes->all("rect")) {
      const double x = number(*rect, "x");
      const double y = number(*rect, "y");
      return {x, y, x + number(*rect, "width"), y + number(*rect, "height")};
    }
  }
  ADD_FAILURE() << "a panel without its frame";
  return {};
}

// The values of the rating axis's labels, bottom to top.
std::vector<double> ticks_of(const XmlElement& panel) {
  std::vector<std::pair<double, double>> by_height;
  for (const XmlElement* axes : with_class(panel, "g", "axes")) {
    for (const XmlElement* t : axes->all("text")) {
      if (t->attribute("text-anchor") != "end") continue;
      by_height.emplace_back(-number(*t, "y"), std::strtod(t->text.c_str(), nullptr));
    }
  }
  std::sort(by_height.begin(), by_height.end());
  std::vector<double> ticks;
  for (const auto& [height, value] : by_height) ticks.push_back(value);
  return ticks;
}

constexpr float kLargestStored = 1.7014117e38f;  // the largest float below 2^127

struct ExtremeCase {
  const char* what;
  float (*rating)(int week, int team);
};

void PrintTo(const ExtremeCase& c, std::ostream* os) { *os << c.what; }

class HistoryChartExtremes : public ::testing::TestWithParam<ExtremeCase> {};

// However far apart or close together the ratings are, every one is drawn
// inside its panel's frame, higher ratings no lower, on an axis of a few
// ascending labels that spans them all.
TEST_P(HistoryChartExtremes, EveryRatingIsDrawnInsideItsPanel) {
  const ExtremeCase& c = GetParam();
  constexpr int kBuiltInWeeks = 4;
  const RatingsHistory h = season(kBuiltInWeeks, c.rating);
  const Chart chart = draw(h);
  expect_panels(chart, kBuiltInWeeks);
  ASSERT_TRUE(chart.svg);
  expect_finite_places(*chart.svg);
  EXPECT_EQ(undrawable_ratings(h, built_in_league()), 0u);
  double low = h.weeks[0][1];
  double high = low;
  const auto panels = with_class(*chart.svg, "g", "panel");
  for (std::size_t b = 0; b < panels.size(); ++b) {
    const Frame frame = frame_of(*panels[b]);
    const auto teams = with_class(*panels[b], "g", "team");
    std::vector<std::vector<std::pair<double, double>>> lines;
    for (const XmlElement* team : teams) {
      lines.push_back(points_of(*with_class(*team, "polyline", "rating-line").at(0)));
      for (const auto& [x, y] : lines.back()) {
        EXPECT_TRUE(frame.holds(x, y)) << "panel " << b << ": " << x << "," << y;
      }
    }
    for (int w = 1; w <= kBuiltInWeeks; ++w) {
      for (std::size_t i = 0; i < teams.size(); ++i) {
        const float a = h.weeks[w - 1][divisions[b].first + static_cast<int>(i)];
        low = std::min(low, static_cast<double>(a));
        high = std::max(high, static_cast<double>(a));
        for (std::size_t j = 0; j < teams.size(); ++j) {
          const float other = h.weeks[w - 1][divisions[b].first + static_cast<int>(j)];
          if (a > other) {
            EXPECT_LE(lines[i][w - 1].second, lines[j][w - 1].second) << "week " << w;
          }
        }
      }
    }
  }
  for (const XmlElement* panel : panels) {
    const std::vector<double> ticks = ticks_of(*panel);
    ASSERT_GE(ticks.size(), 2u);
    ASSERT_LE(ticks.size(), 9u);
    for (std::size_t i = 1; i < ticks.size(); ++i) EXPECT_LT(ticks[i - 1], ticks[i]);
    EXPECT_LE(ticks.front(), low);
    EXPECT_GE(ticks.back(), high);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Ratings, HistoryChartExtremes,
    ::testing::Values(
        ExtremeCase{"plus and minus 1.5e38",
                    [](int w, int k) { return (w + k) % 2 != 0 ? 1.5e38f : -1.5e38f; }},
        ExtremeCase{"the largest stored values of both signs",
                    [](int w, int k) {
                      return (w + k) % 3 == 0 ? -kLargestStored
                                              : ((w + k) % 3 == 1 ? kLargestStored : 0.0f);
                    }},
        ExtremeCase{"one rating of 1.5e38 among ordinary ones",
                    [](int w, int k) { return k == 3 && w == 2 ? 1.5e38f : varied(w, k); }},
        ExtremeCase{"1e38 everywhere", [](int, int) { return 1e38f; }},
        ExtremeCase{"the two smallest normal values",
                    [](int w, int k) {
                      return (w + k) % 2 != 0 ? FLT_MIN : std::nextafter(FLT_MIN, 1.0f);
                    }},
        ExtremeCase{"the smallest subnormal and zero", [](int w, int k) {
                      return (w * k) % 3 != 0 ? std::numeric_limits<float>::denorm_min() : 0.0f;
                    }}));

// A rating that is no number or infinite is left out of its line and its
// dots, and the subtitle says how many were; a team with none drawn keeps its
// name.
TEST(HistoryChart, RatingsThatAreNotFiniteAreLeftOutAndCounted) {
  constexpr int kBuiltInWeeks = 6;
  RatingsHistory h = season(kBuiltInWeeks, varied);
  h.weeks[2][1] = std::numeric_limits<float>::quiet_NaN();
  h.weeks[kBuiltInWeeks - 1][7] = std::numeric_limits<float>::infinity();  // the last week
  h.weeks[0][kBuiltInTeams] = -std::numeric_limits<float>::infinity();
  for (int w = 1; w <= kBuiltInWeeks; ++w)
    h.weeks[w - 1][12] = std::numeric_limits<float>::quiet_NaN();
  ASSERT_EQ(undrawable_ratings(h, built_in_league()), 3u + kBuiltInWeeks);

  const Chart chart = draw(h);
  ASSERT_TRUE(chart.svg) << chart.error;
  expect_finite_places(*chart.svg);
  EXPECT_NE(chart.text.find(">FOOT1985.DAT; 9 ratings are not a finite number and not drawn<"),
            std::string::npos);
  const auto teams = with_class(*chart.svg, "g", "team");
  ASSERT_EQ(teams.size(), static_cast<std::size_t>(kBuiltInTeams));
  for (int k = 1; k <= kBuiltInTeams; ++k) {
    const XmlElement& team = *teams[static_cast<std::size_t>(k - 1)];
    ASSERT_EQ(team.attribute("id"), "team-" + std::to_string(k));
    std::size_t drawn = 0;
    for (int w = 1; w <= kBuiltInWeeks; ++w) drawn += std::isfinite(h.weeks[w - 1][k]) ? 1 : 0;
    EXPECT_EQ(points_of(*with_class(team, "polyline", "rating-line").at(0)).size(), drawn)
        << "team " << k;
    EXPECT_EQ(team.all("circle").size(), drawn) << "team " << k;
    const XmlElement* name = child(team, "text");
    ASSERT_NE(name, nullptr);
    EXPECT_EQ(name->text, plain_team_name(k));
  }
  // Team 7's name goes beside the last point it has, week 5.
  const XmlElement& seventh = *teams[6];
  const auto line = points_of(*with_class(seventh, "polyline", "rating-line").at(0));
  const XmlElement* leader = child(seventh, "line");
  ASSERT_NE(leader, nullptr);
  EXPECT_NEAR(number(*leader, "x1"), line.back().first + 3, 0.11);
  EXPECT_NEAR(number(*leader, "y1"), line.back().second, 0.11);
  // Without such ratings the subtitle is as given.
  EXPECT_NE(draw(season(kBuiltInWeeks, varied)).text.find(">FOOT1985.DAT<"), std::string::npos);
}

// A finished season's lines go on from week 16 to one more point, the final
// ratings, labelled "Final" clear of the "16" before it; the rating axis
// spans the final ratings too, and each name is beside its line's last point.
TEST(HistoryChart, TheFinalRatingsAreALastPointLabelledFinal) {
  RatingsHistory h = season(16, varied);
  h.final_ratings.emplace();
  for (int k = 1; k <= kBuiltInTeams; ++k) (*h.final_ratings)[k] = varied(17, k);
  (*h.final_ratings)[20] = 40;  // above every week's ratings
  const Chart chart = draw(h);
  expect_panels(chart, 17);
  for (const XmlElement* panel : with_class(*chart.svg, "g", "panel")) {
    std::map<std::string, const XmlElement*> labels;
    for (const XmlElement* axes : with_class(*panel, "g", "axes")) {
      for (const XmlElement* t : axes->all("text")) {
        if (t->attribute("font-size") == "10") labels[t->text] = t;
      }
    }
    ASSERT_EQ(labels.size(), 17u);
    ASSERT_EQ(labels.count("Final"), 1u);
    ASSERT_EQ(labels.count("16"), 1u);
    const double week_16 = number(*labels["16"], "x");
    for (const XmlElement* team : with_class(*panel, "g", "team")) {
      const auto line = points_of(*with_class(*team, "polyline", "rating-line").at(0));
      ASSERT_EQ(line.size(), 17u);
      EXPECT_NEAR(line[15].first, week_16, 0.11);
      const double final_x = line.back().first;
      EXPECT_GT(final_x, week_16);
      // "Final" runs right from its start, which is at or before its point
      // and right of "16" (digits at size 10 are about 6.4 units wide).
      const XmlElement& final_label = *labels["Final"];
      EXPECT_EQ(final_label.attribute("text-anchor"), "start");
      EXPECT_LE(number(final_label, "x"), final_x);
      EXPECT_GE(number(final_label, "x"), week_16 + 6.4 + 2);
      const XmlElement* leader = child(*team, "line");
      ASSERT_NE(leader, nullptr);
      EXPECT_NEAR(number(*leader, "x1"), final_x + 3, 0.11);
      EXPECT_NEAR(number(*leader, "y1"), line.back().second, 0.11);
    }
    EXPECT_GE(ticks_of(*panel).back(), 40);
  }
}

// The week numbers under a panel never run into each other, however many
// weeks there are: each is at least as far from the next as its digits are
// wide (a digit at size 10 is about 6.4 units in the fonts asked for).
TEST(HistoryChart, WeekNumbersAlongTheAxisNeverOverlap) {
  for (int weeks : {16, 40, 100, 999, 1000, 9362}) {
    const Chart chart = draw(season(weeks, varied));
    ASSERT_TRUE(chart.svg) << chart.error;
    for (const XmlElement* panel : with_class(*chart.svg, "g", "panel")) {
      std::vector<std::pair<double, std::string>> labels;
      for (const XmlElement* axes : with_class(*panel, "g", "axes")) {
        for (const XmlElement* t : axes->all("text")) {
          if (t->attribute("font-size") == "10") labels.emplace_back(number(*t, "x"), t->text);
        }
      }
      ASSERT_GE(labels.size(), 2u) << weeks;
      EXPECT_EQ(labels.front().second, "1") << weeks;
      if (weeks == 16) {
        EXPECT_EQ(labels.size(), 16u);  // every week while they fit
      }
      for (std::size_t i = 1; i < labels.size(); ++i) {
        const std::size_t digits = std::max(labels[i - 1].second.size(), labels[i].second.size());
        EXPECT_GE(labels[i].first - labels[i - 1].first, 6.4 * static_cast<double>(digits))
            << weeks << " weeks: " << labels[i - 1].second << " and " << labels[i].second;
        EXPECT_LE(std::atoi(labels[i].second.c_str()), weeks);
      }
    }
  }
}

// ---------------------------------------------------------------------------
// Leagues other than 1985's.

// A made-up league of teams "Team 1".., each with its conference and
// division.
League league_of(const std::vector<std::pair<std::string, std::string>>& teams) {
  League league;
  league.year = 2030;
  league.weeks = 17;
  for (const auto& [conference, division] : teams) {
    league.teams.push_back(
        {"Team " + std::to_string(league.teams.size() + 1), conference, division, ""});
  }
  return league;
}

std::vector<int> teams_from(int first, int last) {
  std::vector<int> teams;
  for (int k = first; k <= last; ++k) teams.push_back(k);
  return teams;
}

struct PanelCase {
  const char* what;
  League league;
  std::vector<std::pair<std::string, std::vector<int>>> panels;  // title, teams
};

TEST(HistoryTeamGroups, ADivisionEachElseAConferenceEachElseOneOfAllTeams) {
  const std::vector<PanelCase> cases = {
      {"1985's six divisions",
       built_in_league(),
       {{"AFC East", teams_from(1, 5)},
        {"AFC Central", teams_from(6, 9)},
        {"AFC West", teams_from(10, 14)},
        {"NFC East", teams_from(15, 19)},
        {"NFC Central", teams_from(20, 24)},
        {"NFC West", teams_from(25, 28)}}},
      {"2014's eight divisions of four",
       season_data_league(2014),
       {{"AFC East", teams_from(1, 4)},
        {"AFC North", teams_from(5, 8)},
        {"AFC South", teams_from(9, 12)},
        {"AFC West", teams_from(13, 16)},
        {"NFC East", teams_from(17, 20)},
        {"NFC North", teams_from(21, 24)},
        {"NFC South", teams_from(25, 28)},
        {"NFC West", teams_from(29, 32)}}},
      {"1995's six divisions of five",
       season_data_league(1995),
       {{"AFC East", teams_from(1, 5)},
        {"AFC Central", teams_from(6, 10)},
        {"AFC West", teams_from(11, 15)},
        {"NFC East", teams_from(16, 20)},
        {"NFC Central", teams_from(21, 25)},
        {"NFC West", teams_from(26, 30)}}},
      {"a division's teams apart in the league order, in the order first named",
       league_of({{"X", "West"}, {"X", "East"}, {"X", "West"}, {"X", "East"}}),
       {{"West", {1, 3}}, {"East", {2, 4}}}},
      {"no divisions: a panel per conference",
       league_of({{"AFC", ""}, {"NFC", ""}, {"AFC", ""}}),
       {{"AFC", {1, 3}}, {"NFC", {2}}}},
      {"one team without a division: a panel per conference",
       league_of({{"AFC", "AFC East"}, {"NFC", "NFC East"}, {"NFC", ""}}),
       {{"AFC", {1}}, {"NFC", {2, 3}}}},
      {"one team without a conference or division: one panel",
       league_of({{"", ""}, {"AFC", "AFC East"}}),
       {{"All teams", {1, 2}}}},
  };
  for (const PanelCase& c : cases) {
    const std::vector<TeamGroup> panels = team_groups(c.league);
    ASSERT_EQ(panels.size(), c.panels.size()) << c.what;
    for (std::size_t b = 0; b < panels.size(); ++b) {
      EXPECT_EQ(panels[b].title, c.panels[b].first) << c.what;
      EXPECT_EQ(panels[b].teams, c.panels[b].second) << c.what << ": " << panels[b].title;
    }
  }
}

// The panels of any league: each its teams' lines by the league's names,
// distinct colours for up to eight teams and round again after, the names
// a line apart however many teams a panel has, two columns (one for a
// single panel) with the first half of the panels down the left, and all
// of it inside the drawing.
TEST(HistoryTeamGroups, EveryLeaguesPanelsHoldTheirTeamsInTwoColumns) {
  std::vector<std::pair<std::string, std::string>> nine(9, {"AFC", "AFC East"});
  nine.push_back({"NFC", "NFC East"});
  std::vector<std::pair<std::string, std::string>> all(32, {"", ""});
  const std::vector<std::pair<const char*, League>> leagues = {
      {"2014", season_data_league(2014)},
      {"1995", season_data_league(1995)},
      {"a division of nine", league_of(nine)},
      {"32 teams in one panel", league_of(all)},
      {"three conferences", league_of({{"A", ""}, {"B", ""}, {"C", ""}, {"A", ""}})},
  };
  for (const auto& [what, league] : leagues) {
    SCOPED_TRACE(what);
    const Chart chart = draw(season(league.weeks, varied, league.team_count()), "Ratings", league);
    ASSERT_TRUE(chart.svg) << chart.error;
    const std::vector<TeamGroup> expected = team_groups(league);
    const auto panels = with_class(*chart.svg, "g", "panel");
    ASSERT_EQ(panels.size(), expected.size());
    const std::vector<double> box = view_box(*chart.svg);
    ASSERT_EQ(box.size(), 4u);
    std::vector<std::pair<double, double>> places;
    collect_places(*chart.svg, places);
    for (const auto& [x, y] : places) {
      ASSERT_TRUE(x >= 0 && x <= box[2] && y >= 0 && y <= box[3]) << x << "," << y;
    }
    const std::size_t rows = (panels.size() + 1) / 2;
    std::vector<std::pair<double, double>> corners;  // each panel title's x, y
    for (std::size_t b = 0; b < panels.size(); ++b) {
      const auto titles = with_class(*panels[b], "text", "panel-title");
      ASSERT_EQ(titles.size(), 1u);
      EXPECT_EQ(titles[0]->text, expected[b].title);
      corners.emplace_back(number(*titles[0], "x"), number(*titles[0], "y"));
      const auto teams = with_class(*panels[b], "g", "team");
      ASSERT_EQ(teams.size(), expected[b].teams.size()) << expected[b].title;
      std::vector<std::string> colours;
      std::vector<float> baselines;
      for (std::size_t i = 0; i < teams.size(); ++i) {
        const int k = expected[b].teams[i];
        EXPECT_EQ(teams[i]->attribute("id"), "team-" + std::to_string(k));
        const XmlElement* name = child(*teams[i], "text");
        ASSERT_NE(name, nullptr);
        EXPECT_EQ(name->text, league.team(k).name);
        baselines.push_back(number(*name, "y"));
        const auto lines = with_class(*teams[i], "polyline", "rating-line");
        ASSERT_EQ(lines.size(), 1u);
        colours.push_back(lines[0]->attribute("stroke"));
      }
      const std::size_t distinct = std::set<std::string>(colours.begin(), colours.end()).size();
      EXPECT_EQ(distinct, std::min<std::size_t>(teams.size(), 8)) << expected[b].title;
      if (colours.size() > 8) {
        EXPECT_EQ(colours[8], colours[0]);
      }
      std::sort(baselines.begin(), baselines.end());
      for (std::size_t i = 1; i < baselines.size(); ++i) {
        EXPECT_GE(baselines[i] - baselines[i - 1], 12.8f) << expected[b].title;
      }
    }
    for (std::size_t b = 0; b < corners.size(); ++b) {
      const std::size_t column = b / rows;
      const std::size_t row = b % rows;
      EXPECT_EQ(corners[b].first, corners[column * rows].first) << b;  // a column's panels
      EXPECT_EQ(corners[b].second, corners[row].second) << b;          // a row's panels
      if (row > 0) {
        EXPECT_GT(corners[b].second, corners[b - 1].second) << b;
      }
      if (column > 0) {
        EXPECT_GT(corners[b].first, corners[0].first) << b;
      }
    }
  }
}

}  // namespace
}  // namespace football

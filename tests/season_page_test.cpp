// The backtest's page and its charts: well-formed, scaling to their
// container, self-contained, every part present, the fixture's own numbers
// shown, text escaped.

#include "backtest/season_page.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <numeric>
#include <set>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "backtest/calibration.h"
#include "league/teams.h"
#include "season_data.h"
#include "xml_check.h"

namespace football {
namespace {

// Three weeks of three games, figures that differ from week to week, and
// ratings that move. In week 3 the Raiders are at home to Denver, who beat
// them in week 1: the better record picks the away team and misses, so
// that no two of the baselines call as many winners.
Backtest fixture() {
  // No league is set here, so the page falls back to the built-in 1985 one; tests for other
  // leagues assign b.league themselves. That member is a pointer, so the league they assign must
  // outlive the Backtest.
  Backtest b;
  b.parameters.home_advantage = 2.5f;
  b.parameters.adjustment_rate = 0.08f;
  b.parameters.margin_limit = 25;
  // Both margins are seen from the home side: positive means the home team wins. The first row has
  // team 10 at home to 11, predicted to win by 3.5 and losing by 7. The row with 0 and 0 is there
  // for the game that has no favourite and no winner.
  const struct {
    int week, home, away;
    float predicted, actual;
  } games[] = {{1, 10, 11, 3.5f, -7}, {1, 20, 15, -1.5f, -3}, {1, 28, 27, 6, 14},
               {2, 3, 1, 2, 10},      {2, 6, 8, -4.5f, 3},    {2, 22, 24, 0, 0},
               {3, 10, 11, 1, 4},     {3, 17, 19, -2, -21},   {3, 26, 25, 5.5f, -1}};
  for (const auto& g : games) {
    GameForecast f;
    f.week = g.week;
    f.home = g.home;
    f.away = g.away;
    f.predicted = g.predicted;
    f.actual = g.actual;
    // A made-up straight line, good enough for a fixture: 6 points gives 0.7 and -4.5 gives 0.35.
    // It stays a probability only while the predicted margin is within 15 points either way, so
    // keep new games inside that.
    f.probability = 0.5 + g.predicted / 30.0;
    // Both signs must agree strictly, so a predicted or a real margin of 0 counts as not called.
    // Week 2 thus has one winner called: 2 against 10 agrees, -4.5 against 3 does not, and 0
    // against 0 does not count.
    f.called = (g.predicted > 0 && g.actual > 0) || (g.predicted < 0 && g.actual < 0);
    f.has_favourite = g.predicted != 0;
    // The favourite covers by winning by more than was predicted: -1.5 against -3 covers, while
    // 3.5 against -7 does not, because the larger margin belongs to the other team.
    f.covered = f.has_favourite && std::fabs(g.actual) > std::fabs(g.predicted) &&
                (g.actual > 0) == (g.predicted > 0);
    b.games.push_back(f);
  }
  // These figures are literals and do not follow when a game above is edited. The season's row
  // must agree with the weeks: 2 + 1 + 2 = 5 called, 3 + 2 + 3 = 8 favourites, 1 + 1 + 0 = 2
  // covered. As every week has three games, the season's error is the plain mean of the weeks',
  // (5.6667 + 6.1667 + 8.8333) / 3 = 6.8889.
  b.weeks = {{1, 3, 2, 5.6667, 3, 1, 0.2211, 13.5},
             {2, 3, 1, 6.1667, 2, 1, 0.2402, 12.3},
             {3, 3, 2, 8.8333, 3, 0, 0.2675, 12.75}};
  b.season = {0, 9, 5, 6.8889, 8, 2, 0.2429, 0};
  // Four tables for three weeks: the ratings before each week and those after the last, which is
  // why a team's line has four points. Team 6 goes 3, 3.6, 4.2, 4.8, and a team whose number
  // leaves 3 over after division by 7 stays at 0. Tables are indexed from 1, and teams beyond the
  // built-in league are not given ratings here.
  for (int w = 0; w <= 3; ++w) {
    TeamTable t{};
    for (int k = 1; k <= kBuiltInTeams; ++k)
      t[k] = static_cast<float>((k % 7) - 3) * (1 + 0.2f * w);
    b.ratings.push_back(t);
  }
  return b;
}

// The page prints these as they stand, so the last one is a sentence to show and not an option to
// be parsed. It is the default of page_of, which lets tests that do not care about the inputs
// leave them out.
const SeasonInputs kInputs{"SCOR1985.CSV", "seasons/1985", "--first-rating 10 for every team"};

// The page and the charts with the baselines of the backtest's own games.
std::string page_of(const Backtest& b, const Tuning* tuning, const SeasonInputs& inputs = kInputs) {
  return backtest_html(b, run_baselines(b), tuning, inputs);
}
std::string svg_of(const Backtest& b) { return backtest_svg(b, run_baselines(b)); }

// A grid of 3 home advantages x 2 rates x 2 caps; the point at home 2,
// rate 0.04 and cap 15 did not run through.
Tuning tuning_fixture() {
  // Points are laid out with the cap varying fastest, then the rate, then the home advantage:
  // index = 4 * home + 2 * rate + cap, counting each from 0. So points[1] is home 1, rate 0.04,
  // cap 20, and points[6] is home 1.5, rate 0.05, cap 15. The rolling part below picks points by
  // these indices, so changing the loops changes what it uses.
  Tuning t;
  for (float home : {1.0f, 1.5f, 2.0f}) {
    for (float rate : {0.04f, 0.05f}) {
      for (float cap : {15.0f, 20.0f}) {
        GridPoint g;
        g.parameters.home_advantage = home;
        g.parameters.adjustment_rate = rate;
        g.parameters.margin_limit = cap;
        // Lowest at home 1.5, rate 0.05, cap 15, with exactly 10. Each step away adds a known
        // amount: home 1, rate 0.04, cap 20 gives 10 + 0.5 + 0.2 + 0.25 = 10.95.
        g.score.mean_absolute_error =
            10 + std::fabs(home - 1.5f) + 20 * std::fabs(rate - 0.05f) + (cap == 20 ? 0.25 : 0);
        // Home 1 and 1.5 are equally far from 1.25 and both lose 1 winner, home 2 loses 3, and cap
        // 15 loses one more. Four points therefore tie at 149, namely home 1 or 1.5 with cap 20,
        // so the ranking by winners has ties to keep in order.
        g.score.called =
            150 - static_cast<int>(std::lround(4 * std::fabs(home - 1.25f))) - (cap == 15 ? 1 : 0);
        g.score.brier = 0.2 + g.score.mean_absolute_error / 100;
        // The point that fails still has figures, 10.7 points and 146 called. They are poor enough
        // to keep it out of the first five of both rankings, which do not filter on ok here.
        g.score.ok = !(home == 2.0f && rate == 0.04f && cap == 15);
        t.points.push_back(g);
      }
    }
  }
  std::vector<int> order(t.points.size());
  std::iota(order.begin(), order.end(), 0);
  t.by_error = order;
  // A stable sort keeps tied points in grid order, so the expected rows of the page's tables are
  // fixed. The order begins with points 6, 4, 7 at 10, 10.2 and 10.25.
  std::stable_sort(t.by_error.begin(), t.by_error.end(), [&](int a, int b) {
    return t.points[a].score.mean_absolute_error < t.points[b].score.mean_absolute_error;
  });
  t.by_called = order;
  std::stable_sort(t.by_called.begin(), t.by_called.end(), [&](int a, int b) {
    return t.points[a].score.called > t.points[b].score.called;
  });
  // These ranks are typed in and have to match the orders above. The built-in point, home 1.5,
  // rate 0.05, cap 20, is points[7]: third by error behind 10 and 10.2, and the last of the four
  // tied at 149 winners, hence fourth.
  t.builtin_rank_by_error = 3;
  t.builtin_rank_by_called = 4;
  t.builtin.called = 149;
  t.builtin.mean_absolute_error = 10.25;
  t.builtin.ok = true;
  // Out of sample: week 1 with the built-in parameters, then two points of
  // the grid, with figures unlike the in-sample ones.
  t.rolling.ok = true;
  // One set of parameters for each predicted week, in the same order as the weeks below; the test
  // of the rolling table reads both with one index, so the two lists must keep equal lengths.
  t.rolling.used = {kBuiltInParameters, t.points[1].parameters, t.points[6].parameters};
  t.rolling.predictions.weeks = {{1, 3, 2, 5.25, 3, 1, 0.2311, 13.5},
                                 {2, 3, 0, 7.5, 2, 0, 0.2833, 12.1},
                                 {3, 3, 3, 4.125, 3, 2, 0.1875, 11.9}};
  // Consistent with its weeks, as in the fixture: 2 + 0 + 3 = 5 called, 1 + 0 + 2 = 3 covered, and
  // an error of (5.25 + 7.5 + 4.125) / 3 = 5.625.
  t.rolling.predictions.season = {0, 9, 5, 5.625, 8, 3, 0.234, 12.5};
  return t;
}

std::vector<const XmlElement*> with_attribute(const XmlElement& root, std::string_view name,
                                              const std::string& key, const std::string& value) {
  // The result holds pointers into the parsed tree and owns nothing, so the Document has to stay
  // alive for as long as the elements are used.
  std::vector<const XmlElement*> found;
  for (const XmlElement* e : root.all(name)) {
    if (e->attribute(key) == value) found.push_back(e);
  }
  return found;
}

std::string lower(std::string text) {
  // The cast to unsigned char matters because the page holds UTF-8 text such as en dashes: where
  // char is signed those bytes are negative, and std::tolower is undefined for negative values
  // other than EOF.
  for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return text;
}

// The cells of each row of a table's body (or foot), as text.
std::vector<std::vector<std::string>> cells_of(const XmlElement& part, std::string_view name) {
  // Rows of several matching groups are joined into one list, and a part without such a group
  // gives an empty list, so callers check the row count before they index. Cells are taken as the
  // children of the row, whichever element they are, so a heading cell at the start of a row
  // counts as column 0.
  std::vector<std::vector<std::string>> rows;
  for (const XmlElement* group : part.all(name)) {
    for (const XmlElement* tr : group->all("tr")) {
      rows.emplace_back();
      for (const auto& cell : tr->children) rows.back().push_back(all_text(*cell));
    }
  }
  return rows;
}

std::string decimals(double v, int places) {
  char text[64];
  std::snprintf(text, sizeof text, "%.*f", places, v);
  return text;
}

// Rounded to one decimal, so 5 of 9 gives 55.6%. The whole must not be 0, as the division is in
// floating point and would print a nan or an infinity instead of stopping.
std::string percent(int part, int whole) { return decimals(100.0 * part / whole, 1) + "%"; }

// The four numbers of a viewBox, all positive but the origin.
bool plain_view_box(const std::string& box) {
  // The four numbers are read only once sscanf has reported all four, so a short or malformed box
  // fails without touching unset values. They must be separated by spaces: a comma, which SVG
  // would allow, stops the scan and fails the check.
  double v[4];
  return std::sscanf(box.c_str(), "%lf %lf %lf %lf", &v[0], &v[1], &v[2], &v[3]) == 4 &&
         v[0] == 0 && v[1] == 0 && v[2] > 0 && v[3] > 0;
}

TEST(SeasonPage, TheSvgIsWellFormedAndScalesToItsContainer) {
  const Document d = read(svg_of(fixture()));
  ASSERT_NE(d.root, nullptr) << d.error;
  EXPECT_EQ(d.root->name, "svg");
  EXPECT_EQ(d.root->attribute("xmlns"), "http://www.w3.org/2000/svg");
  EXPECT_TRUE(plain_view_box(d.root->attribute("viewBox"))) << d.root->attribute("viewBox");
  // A width or height on the outermost element would pin the drawing to that size; with the
  // viewBox alone it takes the width its container offers.
  EXPECT_EQ(d.root->attributes.count("width"), 0u);
  EXPECT_EQ(d.root->attributes.count("height"), 0u);
  // Its charts: the accuracy, the margins, the baselines, the calibration
  // and the six divisions.
  const auto charts = d.root->all("svg");
  // Four charts and six divisions make ten. The outermost svg is not among them, because the
  // search covers the elements below the root and not the root itself.
  ASSERT_EQ(charts.size(), 10u);
  for (const XmlElement* c : charts) EXPECT_TRUE(plain_view_box(c->attribute("viewBox")));
}

// Run on both outputs, the page and the standalone SVG, since both have to show the same panels.
TEST(SeasonPage, EachDivisionHasAPanelOfItsOwnTeams) {
  const struct {
    const char* name;
    int first;
    int last;
  } divisions[] = {{"AFC East", 1, 5},   {"AFC Central", 6, 9},   {"AFC West", 10, 14},
                   {"NFC East", 15, 19}, {"NFC Central", 20, 24}, {"NFC West", 25, 28}};
  for (const bool page : {false, true}) {
    const Document d = read(page ? page_of(fixture(), nullptr) : svg_of(fixture()));
    ASSERT_NE(d.root, nullptr) << d.error;
    for (const auto& division : divisions) {
      std::vector<const XmlElement*> panels;
      for (const XmlElement* svg : d.root->all("svg")) {
        const auto titles = svg->all("title");
        // The first title found inside an svg is taken as the chart's own name; marks further in
        // may carry titles too, so a chart has to put its name before them.
        if (!titles.empty() && titles.front()->text == division.name) panels.push_back(svg);
      }
      ASSERT_EQ(panels.size(), 1u) << division.name << (page ? " on the page" : " in the svg");
      std::vector<std::string> teams;
      for (const XmlElement* g : with_attribute(*panels.front(), "g", "class", "team")) {
        teams.push_back(g->attribute("id"));
        // One point a week's ratings, and the ratings after the last week.
        const auto lines = g->all("polyline");
        ASSERT_EQ(lines.size(), 1u);
        const std::string points = lines.front()->attribute("points");
        // Each point is written as x,y with a single comma, so counting commas counts points:
        // three weeks and the state after the last make four.
        EXPECT_EQ(std::count(points.begin(), points.end(), ','), 4) << points;
      }
      std::vector<std::string> expected;
      for (int k = division.first; k <= division.last; ++k) {
        expected.push_back("team-" + std::to_string(k));
      }
      // Comparing whole lists checks three things at once: that no team is missing, that none from
      // another division has slipped in, and that they stand in league order.
      EXPECT_EQ(teams, expected) << division.name;
    }
  }
}

// The panels of another season's league: one a division, its teams in
// league order; where the league has no divisions, one a conference; where
// it has neither, one for the league. The titles name the season.
TEST(SeasonPage, ThePanelsAreThoseOfTheSeasonsLeague) {
  // The three leagues hold the same 32 teams and differ only in what has been cleared: first the
  // divisions, then the conferences as well. The backtests below keep pointers to them, so these
  // locals must outlive the loop.
  const League league = season_data_league(2014);
  League conferences = league;
  for (Team& team : conferences.teams) team.division.clear();
  League one = conferences;
  for (Team& team : one.teams) team.conference.clear();
  const struct {
    const League* league;
    std::vector<std::string> panels;
    size_t teams_each;
  } cases[] = {
      {&league,
       {"AFC East", "AFC North", "AFC South", "AFC West", "NFC East", "NFC North", "NFC South",
        "NFC West"},
       4},
      {&conferences, {"AFC", "NFC"}, 16},
      {&one, {"All teams"}, 32},
  };
  for (const auto& c : cases) {
    Backtest b = fixture();
    b.league = c.league;
    b.parameters.season_tag = "2014";
    for (TeamTable& week : b.ratings) {
      // The fixture rates the built-in 28 teams, and this league has 32, so the last four get
      // level ratings of -1, 0, 1 and 2 in every week.
      for (int k = 29; k <= 32; ++k) week[k] = static_cast<float>(k - 30);
    }
    for (const bool page : {false, true}) {
      SCOPED_TRACE(c.panels.front() + (page ? " on the page" : " in the svg"));
      const Document d = read(page ? page_of(b, nullptr) : svg_of(b));
      ASSERT_NE(d.root, nullptr) << d.error;
      EXPECT_EQ(d.root->all("title").front()->text, "The 2014 season, backtested");
      std::vector<std::string> panels;
      std::vector<int> teams;
      for (const XmlElement* svg : d.root->all("svg")) {
        const auto lines = with_attribute(*svg, "g", "class", "team");
        // Charts without team lines, such as the accuracy or the calibration, are passed over,
        // which leaves the rating panels in the order they are drawn.
        if (lines.empty()) continue;
        panels.push_back(svg->all("title").front()->text);
        EXPECT_EQ(lines.size(), c.teams_each) << panels.back();
        for (const XmlElement* g : lines) {
          const int k = std::stoi(g->attribute("id").substr(5));  // "team-K"
          teams.push_back(k);
          const std::string& team = c.league->team(k).name;
          EXPECT_NE(all_text(*g).find(team), std::string::npos) << team;
          // The leagues with cleared divisions have no division to compare with the panel's title;
          // for them the list of panel names and the team count a panel do the checking.
          if (c.league->team(k).division.empty()) continue;
          EXPECT_EQ(c.league->team(k).division, panels.back());
        }
      }
      EXPECT_EQ(panels, c.panels);
      // Every team once, each panel's in league order.
      std::vector<int> sorted = teams;
      std::sort(sorted.begin(), sorted.end());
      std::vector<int> all_teams(32);
      std::iota(all_teams.begin(), all_teams.end(), 1);
      EXPECT_EQ(sorted, all_teams);
      for (size_t i = 0; i + 1 < teams.size(); ++i) {
        // Neighbours are compared only within a panel. With four teams each, i = 3 would set the
        // last team of one panel against the first of the next, and since divisions need not
        // follow team numbers, that pair is left out.
        if ((i + 1) % c.teams_each != 0) {
          EXPECT_LT(teams[i], teams[i + 1]) << i;
        }
      }
    }
  }
}

// The SVG document ends where its charts end, a margin beyond them as wide
// as the one before the first: no band is left for a panel that is not
// drawn, whether the ratings take one row of panels or three, and one
// panel or three a row.
TEST(SeasonPage, TheSvgEndsWhereItsChartsEnd) {
  const League league = season_data_league(2014);
  League conferences = league;
  for (Team& team : conferences.teams) team.division.clear();
  League one = conferences;
  for (Team& team : one.teams) team.conference.clear();
  // The null entry keeps the fixture's own league of 1985; the others replace it and need ratings
  // for teams 29 to 32 as well.
  const League* leagues[] = {nullptr, &league, &conferences, &one};
  for (const League* l : leagues) {
    Backtest b = fixture();
    if (l != nullptr) {
      b.league = l;
      for (TeamTable& week : b.ratings) {
        for (int k = 29; k <= 32; ++k) week[k] = static_cast<float>(k - 30);
      }
    }
    const Document d = read(svg_of(b));
    ASSERT_NE(d.root, nullptr) << d.error;
    double box[4] = {0, 0, 0, 0};
    std::sscanf(d.root->attribute("viewBox").c_str(), "%lf %lf %lf %lf", &box[0], &box[1], &box[2],
                &box[3]);
    // Starts at the full width so that the first chart's x can lower it, while right and bottom
    // start at 0 and can only grow. After the loop, left is the margin before the first chart, and
    // right and bottom are the far edges of the outermost charts.
    double left = box[2];
    double right = 0;
    double bottom = 0;
    for (const auto& child : d.root->children) {
      // Only direct children are measured. Their x, y, width and height are in the coordinates of
      // the root's viewBox, whereas anything nested deeper has coordinates of its own.
      if (child->name != "svg") continue;
      const double x = std::strtod(child->attribute("x").c_str(), nullptr);
      const double y = std::strtod(child->attribute("y").c_str(), nullptr);
      left = std::min(left, x);
      right = std::max(right, x + std::strtod(child->attribute("width").c_str(), nullptr));
      bottom = std::max(bottom, y + std::strtod(child->attribute("height").c_str(), nullptr));
    }
    SCOPED_TRACE(l == nullptr ? "1985"
                              : l->teams.front().division + "/" + l->teams.front().conference);
    // The left margin serves as the measure for both the right and the bottom one: charts from x
    // 20 to 980 would need a box exactly 1000 wide. A band reserved for a missing row of panels
    // would make the height too large and fail the next line.
    EXPECT_DOUBLE_EQ(box[2], right + left);
    EXPECT_DOUBLE_EQ(box[3], bottom + left);
  }
}

TEST(SeasonPage, ThePageIsSelfContainedAndItsChartsScale) {
  const Tuning t = tuning_fixture();
  // The cast gives both entries the type const Tuning*; a bare nullptr beside &t would leave the
  // list without a common type to deduce.
  for (const Tuning* tuning : {static_cast<const Tuning*>(nullptr), &t}) {
    const Document d = read(page_of(fixture(), tuning));
    ASSERT_TRUE(d.text.starts_with("<!DOCTYPE html>\n"));
    ASSERT_NE(d.root, nullptr) << d.error;
    EXPECT_EQ(d.root->name, "html");
    // Lowered first, so that markup or addresses in capitals are found as well.
    const std::string text = lower(d.text);
    EXPECT_EQ(text.find("<script"), std::string::npos);
    // SVG placed inside HTML needs no xmlns, so even the namespace address, which the standalone
    // SVG must carry, is not allowed on the page.
    EXPECT_EQ(text.find("http:"), std::string::npos);
    EXPECT_EQ(text.find("https:"), std::string::npos);
    EXPECT_EQ(text.find("<link"), std::string::npos);
    EXPECT_EQ(text.find("url("), std::string::npos);
    EXPECT_EQ(d.root->all("style").size(), 1u);
    const auto charts = d.root->all("svg");
    // The tuning adds one chart to the ten, the heat map.
    EXPECT_EQ(charts.size(), tuning ? 11u : 10u);
    for (const XmlElement* c : charts) {
      EXPECT_TRUE(plain_view_box(c->attribute("viewBox"))) << c->attribute("aria-label");
      EXPECT_NE(c->attribute("style").find("width:100%"), std::string::npos);
      EXPECT_EQ(c->attributes.count("width"), 0u) << c->attribute("aria-label");
      EXPECT_EQ(c->attributes.count("height"), 0u) << c->attribute("aria-label");
    }
  }
}

TEST(SeasonPage, EveryPartIsThereAndTheGridOnlyWithATuning) {
  const Tuning t = tuning_fixture();
  for (const Tuning* tuning : {static_cast<const Tuning*>(nullptr), &t}) {
    const Document d = read(page_of(fixture(), tuning));
    ASSERT_NE(d.root, nullptr) << d.error;
    for (const char* id : {"summary", "accuracy", "margins", "weekly-figures", "baselines",
                           "baselines-by-week", "baselines-season", "baselines-weeks",
                           "calibration", "calibration-chart", "calibration-table", "ratings"}) {
      EXPECT_NE(by_id(*d.root, id), nullptr) << id;
    }
    for (const char* id : {"tuning", "heat-map", "best-by-error", "best-by-called", "rolling",
                           "rolling-figures", "rolling-weeks"}) {
      // One comparison covers both directions: with a tuning each of these parts must exist, and
      // without one each must be absent.
      EXPECT_EQ(by_id(*d.root, id) != nullptr, tuning != nullptr) << id;
    }
  }
}

TEST(SeasonPage, TheSummaryShowsTheSeasonsFiguresAndParameters) {
  const Backtest b = fixture();
  const Document d = read(page_of(b, nullptr));
  ASSERT_NE(d.root, nullptr) << d.error;
  // The rounding is part of what is checked: 6.8889 is shown as 6.89 and 0.2429 as 0.243. The rate
  // is a float slightly off 0.08, and the page has to show it as the short 0.08 rather than with
  // its stray digits.
  const struct {
    const char* id;
    std::string shown;
  } cases[] = {{"season-games", std::to_string(b.season.games)},
               {"season-called", std::to_string(b.season.called)},
               {"season-mean-absolute-error", "6.89"},
               {"season-covered", std::to_string(b.season.covered)},
               {"season-brier", "0.243"},
               {"parameter-home-advantage", "2.5"},
               {"parameter-adjustment-rate", "0.08"},
               {"parameter-margin-limit", "25"}};
  for (const auto& c : cases) {
    const XmlElement* e = by_id(*d.root, c.id);
    ASSERT_NE(e, nullptr) << c.id;
    EXPECT_EQ(all_text(*e), c.shown) << c.id;
  }
}

// The page names what the season was backtested from, each as given,
// escaped where it holds what XML would read as markup.
TEST(SeasonPage, TheHeaderNamesTheInputs) {
  Backtest b = fixture();
  b.parameters.season_tag = "2014";
  // Between them these strings hold the five characters XML reserves. The comparison below is made
  // on the parsed text, in which escapes are decoded again, so it holds only when the page escaped
  // each of them exactly once.
  const SeasonInputs odd{"R<&>.CSV", "a b/c&d", "--first-ratings x\"y'.csv"};
  for (const SeasonInputs* in : {&kInputs, &odd}) {
    const Document d = read(page_of(b, nullptr, *in));
    ASSERT_NE(d.root, nullptr) << d.error;
    const XmlElement* inputs = by_id(*d.root, "inputs");
    ASSERT_NE(inputs, nullptr);
    const struct {
      const char* id;
      std::string shown;
    } cases[] = {{"input-results", in->results},
                 {"input-season", "2014"},
                 {"input-directory", in->directory},
                 {"input-first-ratings", in->first_ratings}};
    for (const auto& c : cases) {
      const XmlElement* e = by_id(*inputs, c.id);
      ASSERT_NE(e, nullptr) << c.id;
      EXPECT_EQ(all_text(*e), c.shown) << c.id;
    }
  }
}

TEST(SeasonPage, TheTableHasARowAWeekAndTheSeasonsRow) {
  const Backtest b = fixture();
  const Document d = read(page_of(b, nullptr));
  ASSERT_NE(d.root, nullptr) << d.error;
  const XmlElement* section = by_id(*d.root, "weekly-figures");
  ASSERT_NE(section, nullptr);
  // The standard deviation of the error is no point spread, and is not
  // called one anywhere on the page.
  std::vector<std::string> headings;
  for (const XmlElement* th : section->all("thead").front()->all("th")) {
    headings.push_back(all_text(*th));
  }
  ASSERT_EQ(headings.size(), 10u);
  EXPECT_EQ(headings[9], "Error SD");
  // Searched over the text of the whole page and in lower case, so the word may not turn up in a
  // caption or a note either.
  EXPECT_EQ(lower(all_text(*d.root)).find("spread"), std::string::npos);
  const auto bodies = section->all("tbody");
  ASSERT_EQ(bodies.size(), 1u);
  std::vector<std::vector<std::string>> rows;
  for (const XmlElement* tr : bodies.front()->all("tr")) {
    rows.emplace_back();
    for (const auto& cell : tr->children) rows.back().push_back(all_text(*cell));
  }
  ASSERT_EQ(rows.size(), b.weeks.size());
  // Columns 3 and 4 and 7 to 9 are worked out or rounded by the page, so this loop compares just
  // the plain counts, and the rounded ones are checked by value for one week below.
  for (std::size_t i = 0; i < rows.size(); ++i) {
    const Figures& f = b.weeks[i];
    ASSERT_EQ(rows[i].size(), 10u);
    EXPECT_EQ(rows[i][0], std::to_string(f.week));
    EXPECT_EQ(rows[i][1], std::to_string(f.games));
    EXPECT_EQ(rows[i][2], std::to_string(f.called));
    EXPECT_EQ(rows[i][5], std::to_string(f.favourites));
    EXPECT_EQ(rows[i][6], std::to_string(f.covered));
  }
  // Week 2: 1 of 3 called, an error of 6.1667, a Brier score of 0.2402.
  EXPECT_EQ(rows[1][3], "33.3%");
  EXPECT_EQ(rows[1][4], "6.17");
  EXPECT_EQ(rows[1][8], "0.240");
  EXPECT_EQ(rows[1][9], "12.3");
  const auto feet = section->all("tfoot");
  ASSERT_EQ(feet.size(), 1u);
  std::vector<std::string> season;
  for (const auto& cell : feet.front()->all("tr").front()->children) {
    season.push_back(all_text(*cell));
  }
  ASSERT_EQ(season.size(), 10u);
  EXPECT_EQ(season[0], "Season");
  EXPECT_EQ(season[1], "9");
  EXPECT_EQ(season[2], "5");
  // The two shares have different wholes: the winners called are out of all games, 5 of 9, but the
  // covers are out of the games with a favourite, 2 of 8. Dividing by all nine games would give
  // 22.2% instead.
  EXPECT_EQ(season[3], "55.6%");
  EXPECT_EQ(season[7], "25.0%");
}

TEST(SeasonPage, TheChartsOfTheGamesHoldEveryWeekAndGame) {
  const Backtest b = fixture();
  const Document d = read(page_of(b, nullptr));
  ASSERT_NE(d.root, nullptr) << d.error;
  const XmlElement* accuracy = by_id(*d.root, "accuracy");
  ASSERT_NE(accuracy, nullptr);
  const auto weeks = with_attribute(*accuracy, "g", "class", "week");
  ASSERT_EQ(weeks.size(), b.weeks.size());
  EXPECT_EQ(weeks[2]->all("title").front()->text,
            "Week 3: 2 of 3 winners called, mean absolute error 8.83 points");
  // Week 3's bars: its games, and the winners called, two thirds as tall.
  const auto bars = weeks[2]->all("rect");
  ASSERT_EQ(bars.size(), 2u);
  // The bars are taken in drawing order, the games first and the winners called second. The
  // tolerance leaves room for coordinates that are rounded when written.
  EXPECT_NEAR(std::strtod(bars[1]->attribute("height").c_str(), nullptr),
              std::strtod(bars[0]->attribute("height").c_str(), nullptr) * 2 / 3, 0.2);

  const XmlElement* margins = by_id(*d.root, "margins");
  ASSERT_NE(margins, nullptr);
  std::vector<std::string> dots;
  for (const XmlElement* c : margins->all("circle")) {
    const auto titles = c->all("title");
    // A circle without a title is not a game's dot and is left out, so the count below can be
    // compared with the number of games.
    if (!titles.empty()) dots.push_back(titles.front()->text);
  }
  ASSERT_EQ(dots.size(), b.games.size());
  // The text puts the away team first, though the fixture lists the home team first, and a
  // predicted margin for the home side carries a plus sign. Row one, 10 against 11, therefore
  // reads as Denver at Raiders with +3.5.
  EXPECT_EQ(dots[0], "Week 1, Denver at Raiders: predicted +3.5, real -7");
  EXPECT_EQ(dots[5], "Week 2, Tampa Bay at Detroit: predicted 0.0, real 0");
}

// An axis of a chart as its tick labels give it.
struct Axis {
  std::vector<double> values;     // the ticks' values, in order
  std::vector<double> positions;  // where each is drawn
  // The value drawn at `position`, between the outer ticks' as the axis is
  // straight.
  double value_at(double position) const {
    // Straight interpolation between the outer ticks: with 0 drawn at 100 and 10 at 300, position
    // 200 gives 5. It also works upwards, where positions fall as values rise, since numerator and
    // denominator change sign together. It needs two ticks at different positions, or it divides
    // by 0, so callers check the count first.
    return values.front() + (values.back() - values.front()) * (position - positions.front()) /
                                (positions.back() - positions.front());
  }
};

// The margins' chart as drawn: its frame, its axes, its dots and its dashed
// line of exact predictions.
struct MarginsChart {
  double left = 0, top = 0, right = 0, bottom = 0;
  Axis across, up;
  std::vector<std::pair<double, double>> dots;  // (cx, cy)
  std::vector<std::vector<double>> exact;       // x1, y1, x2, y2
};

MarginsChart margins_drawn(const XmlElement& figure) {
  auto number = [](const XmlElement& e, const char* name) {
    return std::strtod(e.attribute(name).c_str(), nullptr);
  };
  MarginsChart m;
  // The frame has to be read before the gridlines, which are recognised by reaching exactly from
  // one of its edges to the other. It is the rectangle without a fill.
  for (const XmlElement* r : figure.all("rect")) {
    if (r->attribute("fill") != "none") continue;
    m.left = number(*r, "x");
    m.top = number(*r, "y");
    m.right = m.left + number(*r, "width");
    m.bottom = m.top + number(*r, "height");
  }
  for (const XmlElement* t : figure.all("text")) {
    char* end = nullptr;
    const double value = std::strtod(t->text.c_str(), &end);
    // A label counts as a tick only if the number takes up its whole text, which drops titles and
    // axis names. An empty text has to be ruled out separately, because strtod then stops at the
    // terminating zero and would seem to have read everything. Labels aligned at their end belong
    // to the upright axis, the rest to the one across.
    if (t->text.empty() || *end != '\0') continue;
    (t->attribute("text-anchor") == "end" ? m.up : m.across).values.push_back(value);
  }
  // Each tick's gridline, in the order of the labels, from edge to edge.
  for (const XmlElement* l : figure.all("line")) {
    const double x1 = number(*l, "x1"), y1 = number(*l, "y1");
    const double x2 = number(*l, "x2"), y2 = number(*l, "y2");
    // Compared exactly, not within a tolerance. A gridline that falls short of an edge is not
    // collected, which leaves fewer positions than values, and the test's size checks then report
    // it.
    if (y1 == y2 && x1 == m.left && x2 == m.right) m.up.positions.push_back(y1);
    if (x1 == x2 && y1 == m.top && y2 == m.bottom) m.across.positions.push_back(x1);
  }
  for (const XmlElement* c : figure.all("circle")) {
    if (!c->all("title").empty()) m.dots.emplace_back(number(*c, "cx"), number(*c, "cy"));
  }
  for (const XmlElement* l : figure.all("line")) {
    // The dash pattern is the only thing that tells the line of exact predictions from the
    // gridlines, so a change of pattern in the chart has to be made here too.
    if (l->attribute("stroke-dasharray") != "5 4") continue;
    m.exact.push_back({number(*l, "x1"), number(*l, "y1"), number(*l, "x2"), number(*l, "y2")});
  }
  return m;
}

// What is wrong with an axis over `low` to `high` and 0: its ticks evenly
// stepped by 1, 2 or 5 times a power of ten, few enough to read, and its
// ends about the data's, not a span much wider.
std::string axis_fault(const Axis& axis, double low, double high) {
  // An axis has to include 0 even when the data does not: real margins from -40 to -10 are judged
  // as -40 to 0.
  low = std::min(low, 0.0);
  high = std::max(high, 0.0);
  const std::size_t n = axis.values.size();
  if (n < 3 || n > 10) return std::to_string(n) + " ticks";
  const double step = axis.values[1] - axis.values[0];
  for (std::size_t i = 1; i < n; ++i) {
    if (std::fabs(axis.values[i] - axis.values[i - 1] - step) > 1e-9 * std::fabs(step)) {
      return "uneven ticks";
    }
  }
  // Divides out the power of ten and leaves 1, 2 or 5 for a readable step: 20 / 10 = 2 and 0.5 /
  // 0.1 = 5. The tiny addition guards exact powers, whose logarithm may come out just under a
  // whole number; the floor would then drop by one and a step of 1000 would look like 10.
  const double mantissa = step / std::pow(10.0, std::floor(std::log10(step) + 1e-12));
  if (std::fabs(mantissa - 1) > 1e-9 && std::fabs(mantissa - 2) > 1e-9 &&
      std::fabs(mantissa - 5) > 1e-9) {
    return "a step of " + std::to_string(step);
  }
  if (axis.values.front() > low || axis.values.back() < high) return "the data runs past it";
  // Allows for rounding out to the next tick but no more than twice the data's width: predictions
  // judged as 0 to 3 may have an axis up to 6 wide, while one borrowed from real margins of 40
  // points fails.
  if (axis.values.back() - axis.values.front() > 2 * (high - low)) {
    return "it spans " + std::to_string(axis.values.back() - axis.values.front()) +
           " for data spanning " + std::to_string(high - low);
  }
  return "";
}

// The predicted margins lie much closer together than the real ones: each
// axis spans its own, so that neither shows as a stripe, each dot sits at
// its own margins by the ticks, and the dashed line of exact predictions is
// drawn where the axes share values, inside the frame, and nowhere else.
TEST(SeasonPage, EachMarginAxisSpansItsOwnMargins) {
  Backtest wide_apart = fixture();
  // Predicted 0.5 to 3, real -40 to -10: the axes share 0 alone.
  for (std::size_t i = 0; i < wide_apart.games.size(); ++i) {
    wide_apart.games[i].predicted = 0.5f + 2.5f * static_cast<float>(i) / 8;
    // Multiplying by 5 modulo 9 visits each of 0 to 8 once, so the real margins cover -10 to -40
    // without rising or falling along with the predicted ones. Game 1 gets 5, hence -10 - 18.75 =
    // -28.75. Swapped or reordered dots would show.
    wide_apart.games[i].actual = -10 - 30 * static_cast<float>((i * 5) % 9) / 8;
  }
  for (const Backtest& b : {fixture(), wide_apart}) {
    const Document d = read(page_of(b, nullptr));
    ASSERT_NE(d.root, nullptr) << d.error;
    const XmlElement* figure = by_id(*d.root, "margins");
    ASSERT_NE(figure, nullptr);
    const MarginsChart m = margins_drawn(*figure);
    const auto [predicted_low, predicted_high] = std::minmax_element(
        b.games.begin(), b.games.end(),
        [](const GameForecast& x, const GameForecast& y) { return x.predicted < y.predicted; });
    const auto [real_low, real_high] = std::minmax_element(
        b.games.begin(), b.games.end(),
        [](const GameForecast& x, const GameForecast& y) { return x.actual < y.actual; });
    SCOPED_TRACE("predicted " + std::to_string(predicted_low->predicted) + " to " +
                 std::to_string(predicted_high->predicted));
    EXPECT_EQ(axis_fault(m.across, predicted_low->predicted, predicted_high->predicted), "");
    EXPECT_EQ(axis_fault(m.up, real_low->actual, real_high->actual), "");
    ASSERT_EQ(m.across.positions.size(), m.across.values.size());
    ASSERT_EQ(m.up.positions.size(), m.up.values.size());
    // The expectations above do not stop the test, so a chart with fewer than two ticks gets this
    // far; value_at could not be used on it.
    if (m.across.values.size() < 2 || m.up.values.size() < 2) continue;

    ASSERT_EQ(m.dots.size(), b.games.size());
    for (std::size_t i = 0; i < m.dots.size(); ++i) {
      // Dots are matched to games by position, so the chart must draw them in the order of the
      // games. The tolerance is in points of margin and absorbs rounded coordinates.
      EXPECT_NEAR(m.across.value_at(m.dots[i].first), b.games[i].predicted, 0.05) << i;
      EXPECT_NEAR(m.up.value_at(m.dots[i].second), b.games[i].actual, 0.05) << i;
    }

    // The values both axes show: the higher of the two lower ends up to the lower of the two upper
    // ends. For the second backtest the predictions start at 0 and the real margins stop there, so
    // from and to meet and no line may be drawn.
    const double from = std::max(m.across.values.front(), m.up.values.front());
    const double to = std::min(m.across.values.back(), m.up.values.back());
    if (!(to > from)) {
      EXPECT_TRUE(m.exact.empty());
      continue;
    }
    ASSERT_EQ(m.exact.size(), 1u);
    const std::vector<double>& l = m.exact.front();
    // The offsets of the two ends in x1, y1, x2, y2. The first end must be the lower one, since it
    // is compared with from and the second with to.
    for (const std::size_t end : {0u, 2u}) {
      const double x = l[end];
      const double y = l[end + 1];
      EXPECT_GE(x, m.left - 0.05);
      EXPECT_LE(x, m.right + 0.05);
      EXPECT_GE(y, m.top - 0.05);
      EXPECT_LE(y, m.bottom + 0.05);
      EXPECT_NEAR(m.across.value_at(x), m.up.value_at(y), 0.05) << "end " << end;
      EXPECT_NEAR(m.across.value_at(x), end == 0 ? from : to, 0.05) << "end " << end;
    }
  }
}

TEST(SeasonPage, TheBaselinesSeasonAndWeeksAreTheirOwn) {
  const Backtest b = fixture();
  const BaselineRun run = run_baselines(b);
  // The fixture keeps their figures apart: a mix-up of two rows would show.
  const std::set<std::pair<int, double>> figures = {{b.season.called, b.season.brier},
                                                    {run.season[0].called, run.season[0].brier},
                                                    {run.season[1].called, run.season[1].brier},
                                                    {run.season[2].called, run.season[2].brier}};
  ASSERT_EQ(figures.size(), 4u);
  ASSERT_NE(run.season[index(Baseline::home)].called, run.season[index(Baseline::record)].called);
  const Document d = read(page_of(b, nullptr));
  ASSERT_NE(d.root, nullptr) << d.error;

  const struct {
    const char* row;
    std::string name;
    int called;
    double brier;
    std::string error;  // only the model predicts a margin
  } cases[] = {{"season-model", "The model", b.season.called, b.season.brier, "6.89"},
               {"season-home", "Home team", run.season[index(Baseline::home)].called,
                run.season[index(Baseline::home)].brier, "\u2013"},
               {"season-record", "Better record", run.season[index(Baseline::record)].called,
                run.season[index(Baseline::record)].brier, "\u2013"},
               {"season-elo", "Elo", run.season[index(Baseline::elo)].called,
                run.season[index(Baseline::elo)].brier, "\u2013"}};
  // The share is worked out over all games of the season, and the en dash stands where a rule has
  // no margin to measure an error by.
  for (const auto& c : cases) {
    const XmlElement* row = by_id(*d.root, c.row);
    ASSERT_NE(row, nullptr) << c.row;
    std::vector<std::string> cells;
    for (const auto& cell : row->children) cells.push_back(all_text(*cell));
    EXPECT_EQ(cells, (std::vector<std::string>{c.name, std::to_string(c.called),
                                               percent(c.called, b.season.games),
                                               decimals(c.brier, 3), c.error}))
        << c.row;
  }

  // Week by week, each rule's own count; the season's row their sums.
  const XmlElement* weeks = by_id(*d.root, "baselines-weeks");
  ASSERT_NE(weeks, nullptr);
  const auto rows = cells_of(*weeks, "tbody");
  ASSERT_EQ(rows.size(), b.weeks.size());
  // In run.weeks the first index is the rule and the second the week, so a table row takes the
  // same week from each of the three rules, in the order of the columns.
  for (std::size_t w = 0; w < rows.size(); ++w) {
    EXPECT_EQ(rows[w],
              (std::vector<std::string>{
                  std::to_string(b.weeks[w].week), std::to_string(b.weeks[w].called),
                  std::to_string(run.weeks[0][w].called), std::to_string(run.weeks[1][w].called),
                  std::to_string(run.weeks[2][w].called)}))
        << "week " << w + 1;
  }
  const auto season = cells_of(*weeks, "tfoot");
  ASSERT_EQ(season.size(), 1u);
  EXPECT_EQ(season[0],
            (std::vector<std::string>{
                "Season", std::to_string(b.season.called), std::to_string(run.season[0].called),
                std::to_string(run.season[1].called), std::to_string(run.season[2].called)}));
}

// The page says which Elo it judged: settings of the command line show.
TEST(SeasonPage, TheEloSettingsAreNamed) {
  const Backtest b = fixture();
  // The closing bracket is part of the search, so K 200 or K 20.5 would not pass for K 20.
  EXPECT_NE(page_of(b, nullptr).find("every team from 1500, home advantage 65, K 20)"),
            std::string::npos);
  // Given in the order K, home advantage, starting rating, which is not the order of the sentence.
  // The half in 48.5 shows that decimals are kept.
  const std::string other =
      backtest_html(b, run_baselines(b, EloSettings{32, 48.5, 1000}), nullptr, kInputs);
  EXPECT_NE(other.find("every team from 1000, home advantage 48.5, K 32)"), std::string::npos);
}

TEST(SeasonPage, TheChartOfTheBaselinesDrawsEachOneAgainstTheModel) {
  const Backtest b = fixture();
  const BaselineRun run = run_baselines(b);
  for (const bool page : {false, true}) {
    const Document d = read(page ? page_of(b, nullptr) : svg_of(b));
    ASSERT_NE(d.root, nullptr) << d.error;
    // The model's line comes first and the rules follow in the order of kBaselines, so line k
    // belongs to rule k - 1 throughout this test.
    const auto lines = with_attribute(*d.root, "g", "class", "called");
    ASSERT_EQ(lines.size(), 4u);
    std::vector<double> ends;
    for (std::size_t k = 0; k < lines.size(); ++k) {
      const XmlElement& g = *lines[k];
      const int season = k == 0 ? b.season.called : run.season[k - 1].called;
      const std::string name = k == 0 ? "the model" : std::string(baseline_name(kBaselines[k - 1]));
      // A point a week, each telling the running count.
      std::vector<std::string> titles;
      for (const XmlElement* dot : g.all("circle"))
        titles.push_back(dot->all("title").front()->text);
      ASSERT_EQ(titles.size(), b.weeks.size()) << name;
      EXPECT_EQ(titles.back(),
                "Week 3: " + name + " " + std::to_string(season) + " winners called so far" +
                    (k == 0 ? "" : ", the model " + std::to_string(b.season.called)));
      // Its name at the end, with its lead over the model.
      const auto labels = with_attribute(g, "text", "class", "end");
      ASSERT_EQ(labels.size(), 1u);
      // A lead is the rule's count less the model's: more gets a plus sign, fewer brings its own
      // minus from to_string, and none is written as plus-minus 0.
      const int lead = season - b.season.called;
      const std::string lead_text =
          lead == 0 ? "\u00b10" : (lead > 0 ? "+" : "") + std::to_string(lead);
      EXPECT_EQ(labels.front()->text, k == 0 ? name : name + " " + lead_text);
      ends.push_back(std::strtod(g.all("circle").back()->attribute("cy").c_str(), nullptr));
    }
    // The model is the zero line, level throughout.
    for (const XmlElement* dot : lines[0]->all("circle")) {
      EXPECT_EQ(dot->attribute("cy"), lines[0]->all("circle").front()->attribute("cy"));
    }
    // Those behind the model end below its line, in the order of their leads.
    for (std::size_t k = 1; k < ends.size(); ++k) {
      for (std::size_t j = 0; j < ends.size(); ++j) {
        // These hold winners called, not leads. Each lead subtracts the same count of the model,
        // so the order is the same either way. As y grows downwards in SVG, fewer winners must
        // mean a larger cy; equal counts are not compared.
        const int lead_k = run.season[k - 1].called;
        const int lead_j = j == 0 ? b.season.called : run.season[j - 1].called;
        if (lead_k < lead_j) {
          EXPECT_GT(ends[k], ends[j]) << k << " against " << j;
        }
      }
    }
  }
}

TEST(SeasonPage, TheCalibrationCountsEveryGameInItsBin) {
  const Backtest b = fixture();
  const BaselineRun run = run_baselines(b);
  // The bins are worked out again from the same probabilities and real margins, so the table is
  // checked against calibrate itself and not against typed numbers.
  std::vector<double> model, elo, margins;
  for (std::size_t i = 0; i < b.games.size(); ++i) {
    model.push_back(b.games[i].probability);
    elo.push_back(run.games[i][index(Baseline::elo)].probability);
    margins.push_back(b.games[i].actual);
  }
  const Calibration model_bins = calibrate(model, margins);
  const Calibration elo_bins = calibrate(elo, margins);
  const Document d = read(page_of(b, nullptr));
  ASSERT_NE(d.root, nullptr) << d.error;

  const XmlElement* table = by_id(*d.root, "calibration-table");
  ASSERT_NE(table, nullptr);
  const auto rows = cells_of(*table, "tbody");
  ASSERT_EQ(rows.size(), 10u);
  int model_games = 0;
  int elo_games = 0;
  auto shown = [](const CalibrationBin& bin) {
    // An empty bin has no games to average over, so its two shares are shown as dashes rather than
    // as 0%, which would read as a result.
    if (bin.games == 0) return std::vector<std::string>{"0", "\u2013", "\u2013"};
    return std::vector<std::string>{std::to_string(bin.games),
                                    decimals(100 * bin.forecast, 1) + "%",
                                    decimals(100 * bin.won, 1) + "%"};
  };
  for (std::size_t i = 0; i < rows.size(); ++i) {
    ASSERT_EQ(rows[i].size(), 7u);
    EXPECT_EQ(rows[i][0], std::to_string(10 * i) + "\u2013" + std::to_string(10 * i + 10) + "%");
    // Columns 1 to 3 belong to the model and 4 to 6 to Elo, each as games, mean forecast and share
    // won.
    EXPECT_EQ(std::vector<std::string>(rows[i].begin() + 1, rows[i].begin() + 4),
              shown(model_bins[i]))
        << "bin " << i;
    EXPECT_EQ(std::vector<std::string>(rows[i].begin() + 4, rows[i].end()), shown(elo_bins[i]))
        << "bin " << i;
    model_games += std::stoi(rows[i][1]);
    elo_games += std::stoi(rows[i][4]);
  }
  EXPECT_EQ(model_games, static_cast<int>(b.games.size()));
  EXPECT_EQ(elo_games, static_cast<int>(b.games.size()));
  const auto all = cells_of(*table, "tfoot");
  ASSERT_EQ(all.size(), 1u);
  ASSERT_EQ(all[0].size(), 7u);
  EXPECT_EQ(all[0][1], std::to_string(b.games.size()));
  EXPECT_EQ(all[0][4], std::to_string(b.games.size()));

  // In the chart, a mark a bin with games and none for an empty one; the
  // marks together hold every game.
  for (const auto& [id, bins] :
       {std::pair{"calibration-model", &model_bins}, std::pair{"calibration-elo", &elo_bins}}) {
    const XmlElement* series = by_id(*d.root, id);
    ASSERT_NE(series, nullptr) << id;
    const auto marks = with_attribute(*series, "g", "class", "bin");
    const auto filled = std::count_if(bins->begin(), bins->end(),
                                      [](const CalibrationBin& bin) { return bin.games > 0; });
    // Makes sure that at least one bin is empty, or the rule that an empty bin gets no mark would
    // go untested. The fixture's nine games cannot fill ten bins.
    ASSERT_LT(filled, 10);
    EXPECT_EQ(static_cast<long>(marks.size()), filled) << id;
    int games = 0;
    for (const XmlElement* mark : marks) {
      // The count of games stands right after the first colon and space of the mark's title; atoi
      // reads its digits and stops at the text that follows.
      games += std::atoi(mark->all("title")
                             .front()
                             ->text.substr(mark->all("title").front()->text.find(": ") + 2)
                             .c_str());
    }
    EXPECT_EQ(games, static_cast<int>(b.games.size())) << id;
  }
}

// Each point a drawing names that falls outside the box of the SVG holding
// it, a nested SVG's own box counted in its parent's.
void outside_the_box(const XmlElement& e, double width, double height,
                     std::vector<std::string>& out) {
  // The walk goes down the tree with the size of the box that applies, and adds a line to out for
  // each stray point, so one run reports them all instead of stopping at the first.
  auto number = [&](const XmlElement& x, const char* name) {
    return std::strtod(x.attribute(name).c_str(), nullptr);
  };
  auto check = [&](const XmlElement& x, double px, double py) {
    if (px < -0.05 || px > width + 0.05 || py < -0.05 || py > height + 0.05) {
      out.push_back("<" + x.name + "> at " + std::to_string(px) + "," + std::to_string(py) +
                    " in " + std::to_string(width) + "x" + std::to_string(height) + " " +
                    all_text(x).substr(0, 60));
    }
  };
  for (const auto& child : e.children) {
    const XmlElement& c = *child;
    if (c.name == "svg") {
      // Both corners are checked in the parent's coordinates, since that is where the nested chart
      // is placed. Its contents are then checked against its own viewBox, and the loop moves on so
      // that they are not measured against the parent's box as well.
      check(c, number(c, "x"), number(c, "y"));
      check(c, number(c, "x") + number(c, "width"), number(c, "y") + number(c, "height"));
      double box[4] = {0, 0, 0, 0};
      std::sscanf(c.attribute("viewBox").c_str(), "%lf %lf %lf %lf", &box[0], &box[1], &box[2],
                  &box[3]);
      outside_the_box(c, box[2], box[3], out);
      continue;
    }
    if (c.name == "rect") {
      check(c, number(c, "x"), number(c, "y"));
      check(c, number(c, "x") + number(c, "width"), number(c, "y") + number(c, "height"));
    } else if (c.name == "circle") {
      // The centre alone is checked, and for a text its anchor alone; how far the circle or the
      // words reach is not measured.
      check(c, number(c, "cx"), number(c, "cy"));
    } else if (c.name == "line") {
      check(c, number(c, "x1"), number(c, "y1"));
      check(c, number(c, "x2"), number(c, "y2"));
    } else if (c.name == "text") {
      check(c, number(c, "x"), number(c, "y"));
    } else if (c.name == "polyline") {
      // Each pass reads a number, the comma as a character, and a number. The loop ends when the
      // text runs out or does not fit that pattern.
      std::istringstream points(c.attribute("points"));
      double px = 0, py = 0;
      char comma = 0;
      while (points >> px >> comma >> py) check(c, px, py);
    }
    // Groups and other elements pass the same box on to their children. A transform is not taken
    // into account, so marks have to be written in the coordinates of their own chart.
    outside_the_box(c, width, height, out);
  }
}

TEST(SeasonPage, EveryMarkIsInsideItsChart) {
  const Tuning t = tuning_fixture();
  // The empty backtest is included because scales without any data are where a coordinate is most
  // likely to land outside.
  for (const Backtest& b : {fixture(), Backtest{}}) {
    for (const bool page : {false, true}) {
      const Document d = read(page ? page_of(b, &t) : svg_of(b));
      ASSERT_NE(d.root, nullptr) << d.error;
      std::vector<std::string> outside;
      double box[4] = {0, 0, 0, 0};
      if (!page) {
        std::sscanf(d.root->attribute("viewBox").c_str(), "%lf %lf %lf %lf", &box[0], &box[1],
                    &box[2], &box[3]);
      }
      // An HTML page has no box of its own, so it gets one too large to matter, and what counts
      // there is each chart's viewBox.
      outside_the_box(*d.root, page ? 1e9 : box[2], page ? 1e9 : box[3], outside);
      EXPECT_EQ(outside, std::vector<std::string>{}) << (page ? "page" : "svg");
    }
  }
}

TEST(SeasonPage, TextIsEscaped) {
  Backtest b = fixture();
  // Holds all five characters that XML reserves. The test looks at the raw text for the escaped
  // form and at the parsed title for the original, so both a missing and a doubled escape fail.
  b.parameters.season_tag = "<&85>\"'";
  for (const bool page : {false, true}) {
    const Document d = read(page ? page_of(b, nullptr) : svg_of(b));
    ASSERT_NE(d.root, nullptr) << d.error;
    EXPECT_EQ(d.text.find("<&85"), std::string::npos);
    EXPECT_NE(d.text.find("&lt;&amp;85&gt;&quot;&apos;"), std::string::npos);
    const auto titles = d.root->all("title");
    ASSERT_FALSE(titles.empty());
    EXPECT_EQ(titles.front()->text, "The <&85>\"' season, backtested");
  }
}

TEST(SeasonPage, TheHeatMapShowsTheLowestErrorOverTheCapsOfEachCell) {
  const Tuning t = tuning_fixture();
  const Document d = read(page_of(fixture(), &t));
  ASSERT_NE(d.root, nullptr) << d.error;
  const XmlElement* map = by_id(*d.root, "heat-map");
  ASSERT_NE(map, nullptr);
  // Sets, because the order in which the cells are drawn does not matter here.
  std::set<std::string> cells;
  for (const XmlElement* g : with_attribute(*map, "g", "class", "cell")) {
    cells.insert(g->all("title").front()->text);
  }
  // Each cell's lowest error among the points that ran through.
  std::set<std::string> expected;
  for (float home : {1.0f, 1.5f, 2.0f}) {
    for (float rate : {0.04f, 0.05f}) {
      const GridPoint* best = nullptr;
      for (const GridPoint& g : t.points) {
        // Comparing floats exactly is sound here, as the grid was built from the same literals.
        // Skipping failed points decides one cell: at home 2, rate 0.04, cap 15 did not run
        // through, so cap 20 stands with 10.95, whereas the other cells take cap 15.
        if (g.parameters.home_advantage != home || g.parameters.adjustment_rate != rate ||
            !g.score.ok) {
          continue;
        }
        if (best == nullptr || g.score.mean_absolute_error < best->score.mean_absolute_error) {
          best = &g;
        }
      }
      ASSERT_NE(best, nullptr);
      char text[128];
      std::snprintf(text, sizeof text, "home %g, rate %g: %.3f points (cap %g)", home, rate,
                    best->score.mean_absolute_error, best->parameters.margin_limit);
      expected.insert(text);
    }
  }
  EXPECT_EQ(cells, expected);
  EXPECT_NE(all_text(*map).find("lowest mean absolute error over the margin caps tried (15 to 20)"),
            std::string::npos);
  EXPECT_NE(all_text(*map).find("built-in (home 1.5, rate 0.05, cap 20)"), std::string::npos);
}

TEST(SeasonPage, TheBestPointsAndTheBuiltInRanksAreListed) {
  const Tuning t = tuning_fixture();
  const Document d = read(page_of(fixture(), &t));
  ASSERT_NE(d.root, nullptr) << d.error;
  for (const auto& [id, order] :
       {std::pair{"best-by-error", &t.by_error}, std::pair{"best-by-called", &t.by_called}}) {
    const XmlElement* table = by_id(*d.root, id);
    ASSERT_NE(table, nullptr) << id;
    const auto rows = table->all("tbody").front()->all("tr");
    // The lists stop at five of the twelve points. By error the first row is home 1.5, rate 0.05,
    // cap 15, shown as 10.000 points, 148 called and a Brier score of 0.3000.
    ASSERT_EQ(rows.size(), 5u) << id;
    for (std::size_t i = 0; i < rows.size(); ++i) {
      const GridPoint& g = t.points[static_cast<std::size_t>((*order)[i])];
      std::vector<std::string> cells;
      for (const auto& cell : rows[i]->children) cells.push_back(all_text(*cell));
      // Each column with the decimals its grid values need: 1.0 beside 1.5.
      char home[16], rate[16], cap[16], error[16], brier[16];
      std::snprintf(home, sizeof home, "%.1f", g.parameters.home_advantage);
      std::snprintf(rate, sizeof rate, "%.2f", g.parameters.adjustment_rate);
      std::snprintf(cap, sizeof cap, "%.0f", g.parameters.margin_limit);
      std::snprintf(error, sizeof error, "%.3f", g.score.mean_absolute_error);
      std::snprintf(brier, sizeof brier, "%.4f", g.score.brier);
      EXPECT_EQ(cells, (std::vector<std::string>{std::to_string(i + 1), home, rate, cap, error,
                                                 std::to_string(g.score.called), brier}))
          << id << " row " << i;
    }
  }
  const XmlElement* by_error = by_id(*d.root, "builtin-rank-by-error");
  const XmlElement* by_called = by_id(*d.root, "builtin-rank-by-called");
  ASSERT_NE(by_error, nullptr);
  ASSERT_NE(by_called, nullptr);
  // The ranks come from the tuning's own fields, as the built-in point may rank below the five
  // rows listed.
  EXPECT_EQ(by_error->text, std::to_string(t.builtin_rank_by_error));
  EXPECT_EQ(by_called->text, std::to_string(t.builtin_rank_by_called));
}

TEST(SeasonPage, TheRollingFiguresStandBesideTheInSampleBest) {
  const Tuning whole = tuning_fixture();
  // One that found no point to run week 3 with.
  Tuning stopped = whole;
  // All three parts of the rolling run are cut back together: the last week loses its parameters
  // and its prediction, and the season's row is restated over two weeks, with 2 + 0 = 2 called and
  // an error of (5.25 + 7.5) / 2 = 6.375.
  stopped.rolling.ok = false;
  stopped.rolling.used.pop_back();
  stopped.rolling.predictions.weeks.pop_back();
  stopped.rolling.predictions.season = {0, 6, 2, 6.375, 5, 1, 0.2572, 12.8};
  for (const Tuning* t : {&whole, static_cast<const Tuning*>(&stopped)}) {
    const Document d = read(page_of(fixture(), t));
    ASSERT_NE(d.root, nullptr) << d.error;
    const XmlElement* figures = by_id(*d.root, "rolling-figures");
    ASSERT_NE(figures, nullptr);
    auto point_cells = [](std::string name, const Parameters& p, const Score& s) {
      return std::vector<std::string>{name,
                                      decimals(p.home_advantage, 1),
                                      decimals(p.adjustment_rate, 2),
                                      decimals(p.margin_limit, 0),
                                      decimals(s.mean_absolute_error, 3),
                                      std::to_string(s.called),
                                      decimals(s.brier, 4)};
    };
    const Figures& season = t->rolling.predictions.season;
    // The middle row has five cells where the others have seven: its parameters change from week
    // to week, so one cell stands in for the three.
    const std::vector<std::vector<std::string>> expected = {
        point_cells("In sample, the lowest error", t->points[t->by_error[0]].parameters,
                    t->points[t->by_error[0]].score),
        {"Out of sample, week by week", "each week's own", decimals(season.mean_absolute_error, 3),
         std::to_string(season.called), decimals(season.brier, 4)},
        point_cells("Built-in", kBuiltInParameters, t->builtin)};
    EXPECT_EQ(cells_of(*figures, "tbody"), expected);

    const XmlElement* weeks = by_id(*d.root, "rolling-weeks");
    ASSERT_NE(weeks, nullptr);
    const auto rows = cells_of(*weeks, "tbody");
    ASSERT_EQ(rows.size(), t->rolling.used.size());
    for (std::size_t w = 0; w < rows.size(); ++w) {
      const Parameters& p = t->rolling.used[w];
      const Figures& f = t->rolling.predictions.weeks[w];
      EXPECT_EQ(rows[w], (std::vector<std::string>{
                             std::to_string(f.week), decimals(p.home_advantage, 1),
                             decimals(p.adjustment_rate, 2), decimals(p.margin_limit, 0),
                             decimals(f.mean_absolute_error, 2), std::to_string(f.called),
                             decimals(f.brier, 3)}))
          << "week " << w + 1;
    }
    // Where the run stopped, and why its figures are of fewer weeks.
    const bool says =
        all_text(*by_id(*d.root, "rolling")).find("From week 3 on") != std::string::npos;
    // The notice must appear for the stopped run and must be absent for the complete one. Week 3
    // is the first without parameters, one past the two that were used.
    EXPECT_EQ(says, t == &stopped);
  }
}

TEST(SeasonPage, AnEmptyBacktestStillGivesAWholePage) {
  const Backtest empty;
  const Tuning no_points;
  for (const bool page : {false, true}) {
    const Document d = read(page ? page_of(empty, &no_points) : svg_of(empty));
    ASSERT_NE(d.root, nullptr) << d.error;
    // With no games, an average or a share would divide 0 by 0 and print as nan or inf. The search
    // covers the raw text, so no word containing these letters in lower case, such as information,
    // may stand on a page without weeks.
    EXPECT_EQ(d.text.find("nan"), std::string::npos);
    EXPECT_EQ(d.text.find("inf"), std::string::npos);
    EXPECT_NE(all_text(*d.root).find("no week backtested"), std::string::npos);
  }
}

}  // namespace
}  // namespace football

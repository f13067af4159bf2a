#include "backtest/report_text.h"

#include <algorithm>
#include <cstdio>

#include "model/teams.h"
#include "storage/results_file.h"

namespace football {

namespace {

std::string fixed(double value, int decimals) {
  char text[64];
  std::snprintf(text, sizeof text, "%.*f", decimals, value);
  return text;
}

std::string padded(const std::string& text, std::size_t width) {
  return text.size() >= width ? text : std::string(width - text.size(), ' ') + text;
}

std::string figures_row(const std::string& label, const Figures& f) {
  return padded(label, 6) + padded(std::to_string(f.games), 7) + padded(std::to_string(f.called), 8) +
         padded(fixed(f.mean_absolute_error, 2), 8) + padded(std::to_string(f.favourites), 11) +
         padded(std::to_string(f.covered), 9) + padded(fixed(f.brier, 3), 8) +
         padded(fixed(f.margin_spread, 2), 8) + "\n";
}

// A CSV field: the names of the league need no quotes, but a field is
// quoted whenever it holds what would break the row.
std::string csv_field(std::string_view text) {
  if (text.find_first_of(",\"\r\n") == std::string_view::npos) return std::string(text);
  std::string out = "\"";
  for (const char c : text) {
    if (c == '"') out += '"';
    out += c;
  }
  return out + "\"";
}

std::string point_row(std::size_t rank, const GridPoint& p) {
  return padded(std::to_string(rank), 5) + padded(points_text(p.parameters.home_advantage), 7) +
         padded(points_text(p.parameters.adjustment_rate), 7) +
         padded(points_text(p.parameters.margin_limit), 6) +
         padded(fixed(p.score.mean_absolute_error, 3), 8) +
         padded(std::to_string(p.score.called), 8) + padded(fixed(p.score.brier, 3), 8) + "\n";
}

}  // namespace

std::string parameters_text(const Parameters& p) {
  return "home advantage " + points_text(p.home_advantage) + ", rate " +
         points_text(p.adjustment_rate) + ", cap " + points_text(p.margin_limit);
}

std::string figures_table(const Backtest& b, const std::string& title) {
  std::string out = title + "\n" + parameters_text(b.parameters) + "\n\n";
  out += "  week  games  called   error  favourites  covered   Brier  spread\n";
  for (const Figures& f : b.weeks) out += figures_row(std::to_string(f.week), f);
  out += figures_row("season", b.season);
  out +=
      "\n"
      "called: winners called, as the week's results report counts them; error: mean\n"
      "absolute error of the predicted margin; covered: the favourite won by more than\n"
      "its predicted margin (of the games with a favourite); Brier: of the home team's\n"
      "win probability, from a normal error of the margin whose spread (in points) is\n"
      "fitted on the games before the week, " +
      fixed(kPriorMarginSpread, 1) + " before any.\n";
  return out;
}

std::string tuning_table(const Tuning& t, std::size_t best) {
  std::string out = "Tuning: " + std::to_string(t.points.size()) + " seasons\n";
  const std::string header = " rank   home   rate   cap   error  called   Brier\n";
  out += "\nLowest mean absolute error:\n" + header;
  for (std::size_t i = 0; i < std::min(best, t.by_error.size()); ++i) {
    out += point_row(i + 1, t.points[static_cast<std::size_t>(t.by_error[i])]);
  }
  out += "\nMost winners called:\n" + header;
  for (std::size_t i = 0; i < std::min(best, t.by_called.size()); ++i) {
    out += point_row(i + 1, t.points[static_cast<std::size_t>(t.by_called[i])]);
  }
  // A rank is one more than the grid's points that do better.
  out += "\nBuilt-in parameters (" + parameters_text(kBuiltInParameters) + "):\n  error " +
         fixed(t.builtin.mean_absolute_error, 3) + ", rank " +
         std::to_string(t.builtin_rank_by_error) + " of the grid's " +
         std::to_string(t.points.size()) + "; " + std::to_string(t.builtin.called) +
         " winners called, rank " + std::to_string(t.builtin_rank_by_called) + "\n";
  return out;
}

std::string games_csv(const Backtest& b) {
  std::string out =
      "week,home,away,predicted_margin,home_win_probability,real_margin,called,covered\r\n";
  for (const GameForecast& g : b.games) {
    out += std::to_string(g.week) + "," + csv_field(plain_team_name(g.home)) + "," +
           csv_field(plain_team_name(g.away)) + "," + points_text(g.predicted) + "," +
           fixed(g.probability, 4) + "," + points_text(g.actual) + "," + (g.called ? "1" : "0") +
           "," + (g.covered ? "1" : "0") + "\r\n";
  }
  return out;
}

std::string grid_csv(const Tuning& t) {
  std::string out = "home_advantage,rate,cap,winners_called,mean_absolute_error,brier\r\n";
  for (const GridPoint& p : t.points) {
    out += points_text(p.parameters.home_advantage) + "," +
           points_text(p.parameters.adjustment_rate) + "," +
           points_text(p.parameters.margin_limit) + "," +
           (p.score.ok ? std::to_string(p.score.called) + "," +
                             fixed(p.score.mean_absolute_error, 6) + "," + fixed(p.score.brier, 6)
                       : std::string(",,")) +
           "\r\n";
  }
  return out;
}

}  // namespace football

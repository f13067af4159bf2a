#pragma once
// The words and figures of the backtest's page and charts, as a reader
// reads them.

#include <string>
#include <string_view>

#include "backtest/forecasts.h"
#include "league/league.h"
#include "league/parameters.h"

namespace football::page {

// Where there is no number to show.
inline constexpr const char* kDash = "\u2013";

// A figure for a reader: so many decimals, a dash when there is no number,
// and no "-0.0".
std::string fixed(double v, int decimals);
// The same with a "+" before a figure above 0.
std::string signed_fixed(double v, int decimals);
// "67.4%", or a dash when there is nothing to take a share of.
std::string share(int part, int whole);
// A parameter as it was set: 1.5, 0.05, 20.
std::string parameter_text(float v);
// "home 1.5, rate 0.05, cap 20".
std::string parameters_text(const Parameters& p);

// The league's team k's name ("Raiders"), or "team K" for a number that
// names none.
std::string team_text(const League& league, int k);
// "Raiders at Denver": the away team at the home team.
std::string game_text(const League& league, const GameForecast& g);
// "Home team": a name at the start of a row or a line.
std::string capitalised(std::string_view words);

// "The 1985 season, backtested", the season as its files name it.
std::string season_title(const Backtest& b);
// "weeks 1–16", "week 3", "no week".
std::string weeks_text(const Backtest& b);

}  // namespace football::page

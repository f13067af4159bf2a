/*
 * Turns numbers, teams and weeks into the page's words. signed_fixed and share build on fixed, so
 * a missing number reads the same in each, and the longer texts are joined from the smaller
 * helpers. Nothing here escapes its result for markup; that is left to the code that writes it
 * out.
 */
#include "backtest/page_text.h"

#include <cctype>
#include <cmath>
#include <cstdio>
#include <string>

#include "text/fixed_text.h"

namespace football::page {

std::string fixed(double v, int decimals) {
  if (!std::isfinite(v)) return kDash;
  // With 1 decimal the limit is 0.05, so -0.04 becomes 0 before it is formatted.
  if (std::fabs(v) < 0.5 * std::pow(10.0, -decimals)) v = 0;  // no "-0.0"
  return fixed_text(v, decimals);
}

std::string signed_fixed(double v, int decimals) {
  std::string text = fixed(v, decimals);
  // Compares the rounded text, not v: 0.04 at 1 decimal reads "0.0" and gets no plus.
  return std::isfinite(v) && text.front() != '-' && text != fixed(0, decimals) ? "+" + text : text;
}

std::string share(int part, int whole) {
  if (whole <= 0) return kDash;
  return fixed(100.0 * part / whole, 1) + "%";
}

std::string parameter_text(float v) {
  char buffer[32];
  std::snprintf(buffer, sizeof buffer, "%g", static_cast<double>(v));
  return buffer;
}

std::string team_text(const League& league, int k) {
  if (k >= 1 && k <= league.team_count()) return league.team(k).name;
  return "team " + std::to_string(k);
}

std::string game_text(const League& league, const GameForecast& g) {
  return team_text(league, g.away) + " at " + team_text(league, g.home);
}

std::string capitalised(std::string_view words) {
  std::string s(words);
  // The cast matters because toupper takes no negative char values.
  if (!s.empty())
    s.front() = static_cast<char>(std::toupper(static_cast<unsigned char>(s.front())));
  return s;
}

std::string parameters_text(const Parameters& p) {
  return "home " + parameter_text(p.home_advantage) + ", rate " +
         parameter_text(p.adjustment_rate) + ", cap " + parameter_text(p.margin_limit);
}

std::string season_title(const Backtest& b) {
  return "The " + std::string(b.parameters.season_tag) + " season, backtested";
}

std::string weeks_text(const Backtest& b) {
  if (b.weeks.empty()) return "no week";
  if (b.weeks.size() == 1) return "week " + std::to_string(b.weeks.front().week);
  return "weeks " + std::to_string(b.weeks.front().week) + kDash +
         std::to_string(b.weeks.back().week);
}

}  // namespace football::page

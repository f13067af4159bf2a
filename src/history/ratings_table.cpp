#include "history/ratings_table.h"

#include <algorithm>
#include <cstddef>
#include <cstdio>

#include "history/fixed_text.h"
#include "history/labels.h"

namespace football {

namespace {

constexpr std::size_t kLineWidth = 79;
constexpr std::size_t kNameWidth = 15;
// Wide enough for "Week 16" after a blank and for a rating of two decimals
// up to 9999.99 or down to -999.99; "Week 100" and longer widen every column
// of the table, which then holds fewer weeks.
constexpr std::size_t kColumnWidth = 8;

std::string padded(std::string_view text, std::size_t width) {
  std::string out(text);
  if (out.size() < width) out.append(width - out.size(), ' ');
  return out;
}

std::string week_head(int week) { return "Week " + std::to_string(week); }

// Two decimals, right-aligned after a blank; a rating far outside the usual
// range keeps its column in exponent form.
std::string cell(float rating, std::size_t width) {
  char buffer[64];
  const double value = rating;  // text conversion only
  const int digits = static_cast<int>(width) - 1;
  if (value > -999.995 && value < 9999.995) {
    const std::string text = fixed_text(value, 2);
    const size_t shown = std::max(text.size(), static_cast<size_t>(std::max(digits, 0)));
    return " " + std::string(shown - text.size(), ' ') + text;
  } else {
    std::snprintf(buffer, sizeof buffer, " %*.0e", digits, value);
  }
  return buffer;
}

}  // namespace

std::string ratings_table(const RatingsHistory& history, std::string_view title) {
  std::string out = std::string(title) + "\n\n";
  const int weeks = static_cast<int>(history.weeks.size());
  if (weeks == 0) return out + "No week of ratings has been saved.\n";
  const std::size_t width = std::max(kColumnWidth, 1 + week_head(weeks).size());
  const int per_table = static_cast<int>((kLineWidth - kNameWidth) / width);
  for (int first = 1; first <= weeks; first += per_table) {
    const int last = std::min(weeks, first + per_table - 1);
    if (first > 1) out += '\n';
    out += padded("Team", kNameWidth);
    for (int w = first; w <= last; ++w) {
      const std::string head = week_head(w);
      out += std::string(width - head.size(), ' ') + head;
    }
    out += '\n';
    for (int k = 1; k <= kTeams; ++k) {
      out += padded(team_label(k), kNameWidth);
      for (int w = first; w <= last; ++w) out += cell(history.weeks[w - 1][k], width);
      out += '\n';
    }
  }
  return out;
}

}  // namespace football

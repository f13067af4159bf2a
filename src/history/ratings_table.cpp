#include "history/ratings_table.h"

#include <algorithm>
#include <cstddef>
#include <cstdio>
#include <vector>

#include "text/fixed_text.h"

namespace football {

namespace {

constexpr std::size_t kLineWidth = 79;
constexpr std::size_t kNameColumns = kNameWidth;
// Wide enough for "Week 16" or "Final" after a blank and for a rating of two
// decimals up to 9999.99 or down to -999.99; "Week 100" and longer widen
// every column of the table, which then holds fewer weeks.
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

std::string ratings_table(const RatingsHistory& history, const League& league,
                          std::string_view title) {
  std::string out = std::string(title) + "\n\n";
  // The weeks, then the final ratings of a finished season as a column of
  // their own after the last week.
  struct Column {
    std::string head;
    const TeamTable* ratings;
  };
  std::vector<Column> columns;
  for (std::size_t w = 0; w < history.weeks.size(); ++w) {
    columns.push_back({week_head(static_cast<int>(w + 1)), &history.weeks[w]});
  }
  if (history.final_ratings) columns.push_back({"Final", &*history.final_ratings});
  if (columns.empty()) return out + "No week of ratings has been saved.\n";
  std::size_t width = kColumnWidth;
  for (const Column& c : columns) width = std::max(width, 1 + c.head.size());
  const std::size_t per_table = (kLineWidth - kNameColumns) / width;
  for (std::size_t first = 0; first < columns.size(); first += per_table) {
    const std::size_t end = std::min(columns.size(), first + per_table);
    if (first > 0) out += '\n';
    out += padded("Team", kNameColumns);
    for (std::size_t c = first; c < end; ++c) {
      out += std::string(width - columns[c].head.size(), ' ') + columns[c].head;
    }
    out += '\n';
    for (int k = 1; k <= league.team_count(); ++k) {
      out += padded(league.team(k).name, kNameColumns);
      for (std::size_t c = first; c < end; ++c) out += cell((*columns[c].ratings)[k], width);
      out += '\n';
    }
  }
  return out;
}

}  // namespace football

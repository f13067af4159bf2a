#include "history/ratings_table.h"

#include <algorithm>
#include <cstdio>

#include "history/labels.h"

namespace football {

namespace {

constexpr int kWeeksPerTable = 8;
constexpr int kNameWidth = 15;
constexpr int kColumnWidth = 8;

std::string padded(std::string_view text, int width) {
  std::string out(text);
  if (static_cast<int>(out.size()) < width) out.append(width - out.size(), ' ');
  return out;
}

// Two decimals, right-aligned after a blank; a rating far outside the usual
// range keeps its column in exponent form.
std::string cell(float rating) {
  char buffer[32];
  const double value = rating;  // text conversion only
  if (value > -999.995 && value < 9999.995) {
    std::snprintf(buffer, sizeof buffer, " %*.2f", kColumnWidth - 1, value);
  } else {
    std::snprintf(buffer, sizeof buffer, " %*.0e", kColumnWidth - 1, value);
  }
  return buffer;
}

}  // namespace

std::string ratings_table(const RatingsHistory& history, std::string_view title) {
  std::string out = std::string(title) + "\n\n";
  const int weeks = static_cast<int>(history.weeks.size());
  if (weeks == 0) return out + "No week of ratings has been saved.\n";
  for (int first = 1; first <= weeks; first += kWeeksPerTable) {
    const int last = std::min(weeks, first + kWeeksPerTable - 1);
    if (first > 1) out += '\n';
    out += padded("Team", kNameWidth);
    for (int w = first; w <= last; ++w) {
      const std::string head = "Week " + std::to_string(w);
      out += std::string(kColumnWidth - head.size(), ' ') + head;
    }
    out += '\n';
    for (int k = 1; k <= kTeams; ++k) {
      out += padded(team_label(k), kNameWidth);
      for (int w = first; w <= last; ++w) out += cell(history.weeks[w - 1][k]);
      out += '\n';
    }
  }
  return out;
}

}  // namespace football

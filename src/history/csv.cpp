#include "history/csv.h"

#include <cstddef>

#include "history/exact_text.h"

namespace football {

std::string csv_row(const std::vector<std::string>& fields) {
  std::string row;
  for (std::size_t i = 0; i < fields.size(); ++i) {
    if (i > 0) row += ',';
    row += csv_field(fields[i]);
  }
  row += "\r\n";
  return row;
}

std::string ratings_csv(const RatingsHistory& history, const League& league) {
  std::string csv = csv_row({"week", "team_index", "team_name", "rating"});
  for (std::size_t w = 0; w < history.weeks.size(); ++w) {
    for (int k = 1; k <= league.team_count(); ++k) {
      csv += csv_row({std::to_string(w + 1), std::to_string(k), league.team(k).name,
                      exact_text(history.weeks[w][k])});
    }
  }
  if (history.final_ratings) {
    for (int k = 1; k <= league.team_count(); ++k) {
      csv += csv_row({"final", std::to_string(k), league.team(k).name,
                      exact_text((*history.final_ratings)[k])});
    }
  }
  return csv;
}

const std::vector<std::string>& statistics_column_names() {
  // Points scored and allowed count only games that were not tied; the
  // points of tied games are a column of their own. Against the spread, a
  // game is won when the team's actual margin was above its predicted
  // margin, lost when below, tied when equal.
  static const std::vector<std::string> names = {
      "home_points_scored", "home_points_allowed", "home_points_in_ties",
      "away_points_scored", "away_points_allowed", "away_points_in_ties",
      "home_won",           "home_lost",           "home_tied",
      "away_won",           "away_lost",           "away_tied",
      "home_ats_won",       "home_ats_lost",       "home_ats_tied",
      "away_ats_won",       "away_ats_lost",       "away_ats_tied",
  };
  return names;
}

std::string statistics_csv(const SeasonStatistics& statistics, const League& league) {
  std::vector<std::string> header = {"team_index", "team_name"};
  for (const std::string& name : statistics_column_names()) header.push_back(name);
  std::string csv = csv_row(header);
  for (int k = 1; k <= league.team_count(); ++k) {
    std::vector<std::string> row = {std::to_string(k), league.team(k).name};
    for (const StatTable* table :
         {&statistics.points_table, &statistics.record_table, &statistics.spread_table}) {
      for (int c = 1; c <= kColumns; ++c) row.push_back(exact_text((*table)[k][c]));
    }
    csv += csv_row(row);
  }
  return csv;
}

}  // namespace football

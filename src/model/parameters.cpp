/*
 * Joins prefix, year and extension into the names of a season's files; season_files gathers those
 * of one season.
 */
#include "model/parameters.h"

namespace football {

std::string ratings_file_name(std::string_view year, const Parameters& p) {
  return std::string(p.ratings_prefix) + std::string(year) + ".DAT";
}

std::string statistics_file_name(std::string_view year, const Parameters& p) {
  return std::string(p.cumulative_prefix) + std::string(year) + ".DAT";
}

std::string results_file_name(std::string_view year, const Parameters& p) {
  return std::string(p.results_prefix) + std::string(year) + ".CSV";
}

std::string journal_file_name(std::string_view year, const Parameters& p) {
  return std::string(p.ratings_prefix) + std::string(year) + ".JNL";
}

SeasonFiles season_files(const Parameters& p) {
  // The values follow the order of SeasonFiles' members. All are strings, so a swapped pair would
  // still compile and send data to the wrong file.
  return {statistics_file_name(p.season_tag, p), ratings_file_name(p.season_tag, p),
          ratings_file_name(p.next_season_tag, p), journal_file_name(p.season_tag, p),
          results_file_name(p.season_tag, p)};
}

}  // namespace football

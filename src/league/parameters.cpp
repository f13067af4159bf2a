#include "league/parameters.h"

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

std::vector<std::string> SeasonFiles::save_targets() const {
  std::vector<std::string> targets = saved();
  for (const std::string& name : saved()) targets.push_back(backup_file_name(name));
  return targets;
}

std::string backup_file_name(const std::string& file) {
  const auto dot = file.find_last_of("./");
  if (dot == std::string::npos || file[dot] == '/') return file + ".BAK";
  return file.substr(0, dot) + ".BAK";
}

SeasonFiles season_files(const Parameters& p) {
  return {statistics_file_name(p.season_tag, p), ratings_file_name(p.season_tag, p),
          ratings_file_name(p.next_season_tag, p), journal_file_name(p.season_tag, p),
          results_file_name(p.season_tag, p)};
}

}  // namespace football

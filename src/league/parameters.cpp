/*
 * Builds the names of a season's files as prefix, year and extension, and tells whether a given
 * name is one of them. The check calls the same builders with the year it reads out of the name,
 * so a changed extension is followed there too. It does depend on four-letter prefixes and a
 * four-digit year.
 */
#include "league/parameters.h"

#include <algorithm>

#include "text/ascii_case.h"

namespace football {

// The tags are plain decimal numbers without padding: 1999 gives "1999" and "2000".
Parameters parameters_for(int year) {
  Parameters p;
  p.season_year = year;
  p.season_tag = std::to_string(year);
  p.next_season_tag = std::to_string(year + 1);
  return p;
}

std::string ratings_file_name(std::string_view year, const Parameters& p) {
  return std::string(p.ratings_prefix) + std::string(year) + ".DAT";
}

std::string statistics_file_name(std::string_view year, const Parameters& p) {
  return std::string(p.cumulative_prefix) + std::string(year) + ".DAT";
}

std::string results_file_name(std::string_view year, const Parameters& p) {
  return std::string(p.results_prefix) + std::string(year) + ".CSV";
}

std::string teams_file_name(std::string_view year, const Parameters& p) {
  return std::string(p.teams_prefix) + std::string(year) + ".CSV";
}

std::string schedule_file_name(std::string_view year, const Parameters& p) {
  return std::string(p.schedule_prefix) + std::string(year) + ".CSV";
}

std::string journal_file_name(std::string_view year, const Parameters& p) {
  return std::string(p.ratings_prefix) + std::string(year) + ".JNL";
}

std::vector<std::string> SeasonFiles::save_targets() const {
  // saved() returns a new list at each call, so the loop walks its own copy while targets grows
  // from four names to eight.
  std::vector<std::string> targets = saved();
  for (const std::string& name : saved()) targets.push_back(backup_file_name(name));
  return targets;
}

std::string backup_file_name(const std::string& file) {
  // Looking for either character keeps a dot in a directory name from being taken for an
  // extension: "a.b/FOOT" finds the slash and becomes "a.b/FOOT.BAK".
  const auto dot = file.find_last_of("./");
  if (dot == std::string::npos || file[dot] == '/') return file + ".BAK";
  return file.substr(0, dot) + ".BAK";
}

SeasonFiles season_files(const Parameters& p) {
  return {statistics_file_name(p.season_tag, p), ratings_file_name(p.season_tag, p),
          ratings_file_name(p.next_season_tag, p), journal_file_name(p.season_tag, p),
          results_file_name(p.season_tag, p)};
}

bool is_season_file_name(std::string_view name, const Parameters& p) {
  // Every prefix has four letters, and the year follows it.
  if (name.size() < 8) return false;
  const std::string_view year = name.substr(4, 4);
  if (!std::all_of(year.begin(), year.end(), [](char c) { return c >= '0' && c <= '9'; })) {
    return false;
  }
  std::vector<std::string> kept = {ratings_file_name(year, p), statistics_file_name(year, p),
                                   results_file_name(year, p), teams_file_name(year, p),
                                   schedule_file_name(year, p)};
  // The count is taken before the loop because each pass lengthens kept. The journal is added
  // after it and so gets no backup name.
  const std::size_t files = kept.size();
  for (std::size_t i = 0; i < files; ++i) kept.push_back(backup_file_name(kept[i]));
  kept.push_back(journal_file_name(year, p));
  static constexpr std::string_view kTemporary = ".tmp";
  // What follows a matched name must be nothing or start with ".tmp": "foot1985.dat.tmp7" passes,
  // "FOOT1985.DATA" does not.
  return std::any_of(kept.begin(), kept.end(), [name](const std::string& file) {
    if (name.size() < file.size() || !same_ignoring_case(name.substr(0, file.size()), file)) {
      return false;
    }
    const std::string_view rest = name.substr(file.size());
    return rest.empty() || (rest.size() >= kTemporary.size() &&
                            same_ignoring_case(rest.substr(0, kTemporary.size()), kTemporary));
  });
}

}  // namespace football

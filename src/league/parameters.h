#pragma once
// The model's built-in parameters and the names of the season's files.

#include <string>
#include <string_view>
#include <vector>

namespace football {

struct Parameters {
  // Points added to the home team's rating when a game is predicted.
  float home_advantage = 1.5f;
  // The share of a game's miss (actual margin less predicted) that moves
  // both ratings.
  float adjustment_rate = 0.05f;
  // Actual margins count up to this many points either way.
  float margin_limit = 20;

  int season_year = 1985;
  std::string season_tag = "1985";       // the year in the season's file names
  std::string next_season_tag = "1986";  // the next season's, for its first ratings
  std::string_view ratings_prefix = "FOOT";
  std::string_view cumulative_prefix = "CMLT";
  std::string_view results_prefix = "SCOR";
  std::string_view teams_prefix = "TEAM";
  std::string_view schedule_prefix = "SCHD";
};

inline const Parameters kBuiltInParameters{};

// The built-in model for the season of `year`: its year in the headings and
// the file names, the next year for the next season's first ratings.
Parameters parameters_for(int year);

// FOOT<year>.DAT: one record of ratings per week of the season.
std::string ratings_file_name(std::string_view year, const Parameters& p = kBuiltInParameters);
// CMLT<year>.DAT: the season's cumulative statistics.
std::string statistics_file_name(std::string_view year, const Parameters& p = kBuiltInParameters);

// SCOR<year>.CSV: the scores of every week saved, as text.
std::string results_file_name(std::string_view year, const Parameters& p = kBuiltInParameters);

// TEAM<year>.CSV and SCHD<year>.CSV: the names a season's teams and its
// schedule take as text beside its data; no run writes them yet, and no
// output may take them.
std::string teams_file_name(std::string_view year, const Parameters& p = kBuiltInParameters);
std::string schedule_file_name(std::string_view year, const Parameters& p = kBuiltInParameters);

// FOOT<year>.JNL: the commit record of a save, while it lasts.
std::string journal_file_name(std::string_view year, const Parameters& p = kBuiltInParameters);

// The four files a weekly run reads and writes, and its journal.
struct SeasonFiles {
  std::string statistics;    // CMLT1985.DAT
  std::string ratings;       // FOOT1985.DAT
  std::string next_ratings;  // FOOT1986.DAT: record 1 after the last week
  std::string journal;       // FOOT1985.JNL: a save's commit record, while it lasts
  std::string results;       // SCOR1985.CSV: the scores of the weeks saved

  // Every file a weekly save may replace, in the order a save lists them.
  std::vector<std::string> saved() const { return {ratings, statistics, next_ratings, results}; }
  // Those and the copies a rebuild keeps of them: every file whose save a
  // start may have to finish or undo.
  std::vector<std::string> save_targets() const;
};

// The name a rebuild keeps the previous `file` under: FOOT1985.DAT gives
// FOOT1985.BAK.
std::string backup_file_name(const std::string& file);

SeasonFiles season_files(const Parameters& p = kBuiltInParameters);

// Whether a file's name (without its directory, its letters in any case, as
// a file system that ignores case takes them) is one a season's files take,
// of any four-digit year: the ratings, statistics, results, teams and
// schedule files, the copy a rebuild keeps of each, the journal, and the
// temporary files a save writes beside any of them (the name and ".tmp").
bool is_season_file_name(std::string_view name, const Parameters& p = kBuiltInParameters);

}  // namespace football

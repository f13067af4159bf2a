#pragma once
// Whether a cumulative statistics file reads back as the program reads it at
// the start of a run, for checks of what a run saved.

#include <string>

#include "league/season.h"
#include "storage/file_ops.h"
#include "storage/statistics_file.h"

namespace football {

inline bool statistics_readable(FileOps& files, const std::string& name) {
  SeasonStatistics statistics;
  return load_cumulative_statistics(files, name, kBuiltInTeams, statistics).ok();
}

}  // namespace football

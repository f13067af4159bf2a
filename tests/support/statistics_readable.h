#pragma once
// Whether a cumulative statistics file reads back as the program reads it at
// the start of a run, for checks of what a run saved.

#include <string>

#include "console/memory_device.h"
#include "console/run_end.h"
#include "flow/season_state.h"
#include "storage/file_ops.h"
#include "storage/statistics_file.h"

namespace football {

inline bool statistics_readable(FileOps& files, const std::string& name) {
  SeasonState s;
  s.cumulative_file_name = name;
  MemoryConsole m;
  try {
    load_cumulative_statistics(s, m.console, files);
  } catch (const RunEnd&) {
    return false;
  }
  return true;
}

}  // namespace football

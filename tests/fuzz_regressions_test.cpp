// The fuzz targets' checks, run by the ordinary suite over the inputs kept
// in fuzz/corpus (the seeds) and fuzz/regressions (inputs that once failed).

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "support/league_files_target.h"
#include "support/reply_target.h"
#include "support/results_file_target.h"
#include "support/run_week_target.h"
#include "support/statistics_file_target.h"
#include "temp_dir.h"

namespace football {
namespace {

namespace fs = std::filesystem;

// Runs each target's check over the files in the directories named after it, one under corpus and
// one under regressions, so a name here must match its directory. The check gets a file's whole
// contents and returns true when they pass.
struct Target {
  const char* name;
  std::function<bool(const uint8_t*, size_t)> check;
};

TEST(FuzzRegressions, EveryKeptInputPassesItsTargetsChecks) {
  const Target targets[] = {
      {"reply", check_replies},
      {"statistics_file", check_statistics_file},
      {"run_week", check_run_week},
      {"results_file", check_results_file},
      {"league_files", check_league_files},
  };
  int inputs = 0;
  for (const Target& target : targets) {
    for (const char* kind : {"corpus", "regressions"}) {
      const fs::path dir = fs::path(FOOTBALL_SOURCE_DIR) / "fuzz" / kind / target.name;
      // A target may lack either directory; without this test the iterator would throw on the
      // missing one.
      if (!fs::exists(dir)) continue;
      for (const auto& entry : fs::directory_iterator(dir)) {
        const std::string bytes = read_bytes(entry.path());
        // EXPECT rather than ASSERT, so one failing input is reported by its path and the
        // remaining ones still run.
        EXPECT_TRUE(target.check(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()))
            << entry.path();
        ++inputs;
      }
    }
  }
  // Absent directories are skipped silently, so a wrong source path would otherwise pass with
  // nothing checked.
  EXPECT_GT(inputs, 0);
}

}  // namespace
}  // namespace football

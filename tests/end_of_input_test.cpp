// The input ends after every possible reply of a week: the run ends as at
// the break key and saves nothing.

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "data_files.h"
#include "directory_entries.h"
#include "e2e_support.h"
#include "memory_run.h"
#include "season_script.h"
#include "storage/memory_file_system.h"
#include "storage/ratings_file.h"
#include "temp_dir.h"

namespace football {
namespace {

// Record 1 as the typed first ratings of week_script write it: every team
// 10, in one block padded with zeros.
std::string typed_record_one(float rating) {
  std::string bytes;
  const StoredSingle stored = *to_stored_single(rating);
  for (int k = 1; k <= kBuiltInTeams; ++k) bytes.append(stored.begin(), stored.end());
  bytes.resize(kBlockBytes, '\0');
  return bytes;
}

// Prefixes of every length from none to all but the last reply.
void expect_every_prefix_saves_nothing(const std::vector<std::string>& script,
                                       const DataFiles& old_files, size_t first_save,
                                       const DataFiles& after_first_save) {
  for (size_t length = 0; length < script.size(); ++length) {
    SCOPED_TRACE("input ends after " + std::to_string(length) + " of " +
                 std::to_string(script.size()) + " replies");
    MemoryFileSystem files;
    restore_data_files(old_files, files);
    const std::vector<std::string> prefix(script.begin(), script.begin() + length);
    const MemoryRun out = run_in_memory(prefix, files);
    EXPECT_EQ(out.status, kExitBreak);
    EXPECT_EQ(out.replies_left, 0u);
    EXPECT_NE(out.transcript.find("*Break*"), std::string::npos);
    EXPECT_EQ(read_data_files(files), length < first_save ? old_files : after_first_save);
    EXPECT_FALSE(temporary_file_left(files.names()));
  }
}

TEST(EndOfInput, WeekOneWithTypedRatingsKeepsOnlyTheConfirmedRecordOne) {
  WeekOptions week = week_options(1, true);
  const ReplyScript steps = week_steps(week);
  const std::vector<std::string>& script = steps.replies();
  // Record 1 is written once the pause before saving the typed ratings has
  // been answered, and never after that in this run.
  const size_t record_one_saved = steps.end_of("save pause");
  DataFiles after;
  after.ratings = typed_record_one(week.first_rating);
  expect_every_prefix_saves_nothing(script, DataFiles{}, record_one_saved, after);
}

TEST(EndOfInput, LaterWeekLeavesBothFilesAsTheyWere) {
  MemoryFileSystem season;
  ASSERT_EQ(run_in_memory(week_script(week_options(1, true)), season).status, kExitNormal);
  const DataFiles old_files = read_data_files(season);
  WeekOptions week = week_options(2);
  expect_every_prefix_saves_nothing(week_script(week), old_files, SIZE_MAX, old_files);
  week.copy_names = {"Coach", "\"Smith, J\""};
  expect_every_prefix_saves_nothing(week_script(week), old_files, SIZE_MAX, old_files);
}

// The same through the built program, its input a file that ends early.
TEST(EndOfInput, ThroughTheProgramSavesNothing) {
  const ReplyScript week_one_steps = week_steps(week_options(1, true));
  const std::vector<std::string>& week_one = week_one_steps.replies();
  MemoryFileSystem season;
  ASSERT_EQ(run_in_memory(week_one, season).status, kExitNormal);
  const DataFiles old_files = read_data_files(season);
  const ReplyScript week_two_steps = week_steps(week_options(2));
  const std::vector<std::string>& week_two = week_two_steps.replies();
  const size_t scores = week_two_steps.start_of("scores");
  ScratchDir dir;
  for (const size_t length :
       {size_t{0}, size_t{1}, scores, scores + 13, scores + 28, week_two.size() - 1}) {
    SCOPED_TRACE("input ends after " + std::to_string(length) + " replies");
    restore_data_files(old_files, dir.path());
    const ProcessResult run = run_football(
        dir.path(), std::vector<std::string>(week_two.begin(), week_two.begin() + length));
    EXPECT_EQ(run.status, kExitBreak);
    EXPECT_NE(run.out.find("*Break*"), std::string::npos);
    EXPECT_EQ(read_data_files(dir.path()), old_files);
    EXPECT_EQ(directory_entries(dir.path()).size(), old_files.count());
  }
  // Week 1 stopped at its second score, after the typed ratings were saved:
  // record 1 only.
  restore_data_files({}, dir.path());
  std::vector<std::string> to_first_score = week_one_steps.through("save pause");
  to_first_score.push_back(week_one.at(week_one_steps.start_of("scores")));
  const ProcessResult run = run_football(dir.path(), to_first_score);
  EXPECT_EQ(run.status, kExitBreak);
  DataFiles record_one;
  record_one.ratings = typed_record_one(10);
  EXPECT_EQ(read_data_files(dir.path()), record_one);
}

}  // namespace
}  // namespace football

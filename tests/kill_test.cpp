// The built program stopped from outside: killed at many moments around the
// end-of-week save, and ended by SIGTERM or SIGHUP at a prompt, in the line
// stream and on a terminal.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "data_files.h"
#include "directory_entries.h"
#include "memory_run.h"
#include "process_run.h"
#include "season_script.h"
#include "storage/memory_file_system.h"
#include "storage/season_save.h"
#include "temp_dir.h"
#include "text_lines.h"
#include "tmux_window.h"

namespace football {
namespace {

namespace fs = std::filesystem;

// The files after week 1 with typed ratings: a week 2 run reads both and
// replaces both.
DataFiles files_after_week_one() {
  TempDir dir;
  if (run_in_memory(week_script(week_options(1, true))).status != kExitNormal) return {};
  return read_data_files();
}

void busy_wait(std::chrono::microseconds delay) {
  const auto until = std::chrono::steady_clock::now() + delay;
  while (std::chrono::steady_clock::now() < until) {
  }
}

// Two season directories that share the ratings file by a symbolic link,
// and a second run started in the other one while the first holds the
// season: a run waiting at its first prompt, or a save under way (its lock
// taken and a temporary file written, as this test does it, at the moment
// a kill test cannot hold still). The second run is refused before it asks
// anything, and leaves the first's temporary file and every data file as
// they were.
TEST(KillDuringSave, ARunOnAFileLinkedFromASavingSeasonIsRefusedAndLeavesItsTemporaryFile) {
  const DataFiles old_files = files_after_week_one();
  ASSERT_TRUE(old_files.ratings && old_files.statistics);
  for (const bool saving : {false, true}) {
    SCOPED_TRACE(saving ? "a save under way" : "a run at its first prompt");
    ScratchDir root;
    const fs::path first = root / "first";
    const fs::path second = root / "second";
    fs::create_directories(first);
    fs::create_directories(second);
    write_bytes(first / kRatingsName, *old_files.ratings);
    write_bytes(first / kStatisticsName, *old_files.statistics);
    fs::create_symlink(fs::path("..") / "first" / kRatingsName, second / kRatingsName);
    write_bytes(second / kStatisticsName, *old_files.statistics);
    const std::string temp = std::string(kRatingsName) + ".tmp.save";
    RunningProcess first_run;
    int first_lock = -1;
    if (saving) {
      first_lock = ::open(first.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
      ASSERT_GE(first_lock, 0);
      ASSERT_EQ(::flock(first_lock, LOCK_EX | LOCK_NB), 0);
      write_bytes(first / temp, "the first run's new ratings");
    } else {
      first_run = start_process(football_command(), first);
      ASSERT_TRUE(wait_until([&] {
        return read_bytes(first_run.out_file()).find("instructions? ") != std::string::npos;
      }));
      write_bytes(first / temp, "the first run's new ratings");
    }
    const DataFiles first_before = read_data_files(first);
    const DataFiles second_before = read_data_files(second);

    const ProcessResult refused = run_football(second, week_script(week_options(2)));
    EXPECT_EQ(refused.status, kExitFatal);
    EXPECT_NE(refused.out.find("Files in use by another run at address "), std::string::npos)
        << refused.out;
    EXPECT_EQ(refused.out.find("instructions?"), std::string::npos);
    EXPECT_EQ(read_bytes(first / temp), "the first run's new ratings");
    EXPECT_EQ(read_data_files(first), first_before);
    EXPECT_EQ(read_data_files(second), second_before);
    EXPECT_TRUE(fs::is_symlink(second / kRatingsName));

    if (saving) {
      ::close(first_lock);
    } else {
      close_input(first_run);
      EXPECT_EQ(wait_for(first_run).status, kExitBreak);
    }
    fs::remove(first / temp);
  }
}

// The program waits at the last pause of a week 2 run, with every earlier
// reply typed; the last reply is typed and the program is killed a stepped
// delay later. The save is a short burst after that reply, so the steps run
// from before it starts to after the program has ended.
TEST(KillDuringSave, EveryKillLeavesTheOldOrTheNewFilesNeverAMix) {
#if defined(FOOTBALL_SANITIZED_BUILD)
  // The steps time the program itself, which the sanitizers slow several
  // times over: the same steps would take most of a minute of the suite run
  // alone. IoFaults.AKillAtEveryCallLeavesTheOldOrTheNewFiles kills the save
  // at every one of its calls in this build too.
  GTEST_SKIP() << "stepped kills are timed in the optimised build";
#endif
  const DataFiles old_files = files_after_week_one();
  ASSERT_TRUE(old_files.ratings && old_files.statistics);
  const std::vector<std::string> replies = week_script(week_options(2));
  const std::string last_prompt = "Hit enter to continue? ";

  ScratchDir dir;
  restore_data_files(old_files, dir.path());
  const ProcessResult clean = run_football(dir.path(), replies);
  ASSERT_EQ(clean.status, kExitNormal) << clean.out;
  ASSERT_TRUE(clean.out.find(last_prompt + "\n[clear screen]\nRatings for week # 3") !=
              std::string::npos);
  const DataFiles new_files = read_data_files(dir.path());

  const auto step = std::chrono::microseconds(20);
  int old_count = 0, completed_count = 0, new_count = 0, mixed_count = 0, temporaries = 0;
  int news_in_a_row = 0;
  for (int point = 0; point < 2000 && news_in_a_row < 20; ++point) {
    restore_data_files(old_files, dir.path());
    RunningProcess run = start_process(football_command(), dir.path());
    ASSERT_GT(run.pid, 0);
    const std::vector<std::string> all_but_last(replies.begin(), replies.end() - 1);
    ASSERT_TRUE(write_input(run, lines_of(all_but_last)));
    ASSERT_TRUE(wait_until([&] {
      const std::string text = read_bytes(run.out_file());
      return text.size() >= last_prompt.size() && text.ends_with(last_prompt);
    }));
    ASSERT_TRUE(write_input(run, replies.back() + "\n"));
    busy_wait(point * step);
    kill(run.pid, SIGKILL);
    close_input(run);
    const int status = wait_for(run).status;
    ASSERT_TRUE(status == 128 + SIGKILL || status == kExitNormal) << status;

    if (temporary_file_left(dir.path())) ++temporaries;
    // The next start completes or undoes a save the kill cut short, before
    // it asks anything; the files it then finds are what the kill left.
    const bool cut_short =
        read_data_files(dir.path()) != old_files && read_data_files(dir.path()) != new_files;
    const ProcessResult next_start = run_football(dir.path(), {});
    ASSERT_EQ(next_start.status, kExitBreak) << next_start.out;
    EXPECT_FALSE(temporary_file_left(dir.path()));
    EXPECT_FALSE(fs::exists(dir.path() / kJournalName));
    const DataFiles left = read_data_files(dir.path());
    if (cut_short && left == new_files) ++completed_count;
    if (left == old_files) {
      ++old_count;
    } else if (left == new_files) {
      ++new_count;
    } else {
      ++mixed_count;
      ADD_FAILURE() << "killed " << point * step.count()
                    << " us after the last reply: " << ::testing::PrintToString(left);
    }
    news_in_a_row = left == new_files ? news_in_a_row + 1 : 0;
  }
  std::printf(
      "kill points: %d old, %d new (%d of them completed by the next start), %d mixed; %d left "
      "a temporary file for the next start to remove\n",
      old_count, new_count, completed_count, mixed_count, temporaries);
  EXPECT_EQ(mixed_count, 0);
  // The steps reached from before the save to after it.
  EXPECT_GT(old_count, 0);
  EXPECT_EQ(news_in_a_row, 20);
}

// A kill between the renames of a save, and then before the next start one
// of the temporary files removed by hand (or its directory not mounted):
// the built program completes the save only while every file is proven, and
// otherwise stops before it asks anything, naming the file and keeping the
// journal. The state of the kill is made by a save whose second rename
// fails, which stops just where the kill would.
TEST(KillDuringSave, AKillBetweenTheRenamesAndARemovedTemporaryFileStopTheNextStart) {
  const DataFiles old_files = files_after_week_one();
  ASSERT_TRUE(old_files.ratings && old_files.statistics);
  class SecondRenameFails : public MemoryFileSystem {
   public:
    int rename(const char* from, const char* to) override {
      if (std::string(to) == kStatisticsName) {
        errno = EIO;
        return -1;
      }
      return MemoryFileSystem::rename(from, to);
    }
  };
  SecondRenameFails at_kill;
  restore_data_files(old_files, at_kill);
  // Record 2 rewritten: the files still agree on the week saved.
  std::string new_ratings = *old_files.ratings;
  new_ratings.replace(112, 112, std::string(112, '\1'));
  const std::string new_statistics = "new statistics";
  ASSERT_FALSE(save_files(at_kill, kJournalName,
                          {{kRatingsName, new_ratings}, {kStatisticsName, new_statistics}})
                   .ok());
  const std::string temp = std::string(kStatisticsName) + ".tmp.save";
  ASSERT_TRUE(at_kill.contents(kJournalName) && at_kill.contents(temp));

  for (const bool removed : {false, true}) {
    SCOPED_TRACE(removed ? "the temporary file removed" : "the temporary file there");
    ScratchDir dir;
    for (const std::string& name : at_kill.names()) {
      if (!removed || name != temp) write_bytes(dir.path() / name, *at_kill.contents(name));
    }
    const DataFiles before = read_data_files(dir.path());
    const ProcessResult next_start = run_football(dir.path(), {});
    if (removed) {
      EXPECT_EQ(next_start.status, kExitFatal);
      // The screen wraps the line at 80 columns.
      std::string unwrapped = next_start.out;
      std::erase(unwrapped, '\n');
      EXPECT_TRUE(
          contains(unwrapped, "FOOT1985.JNL cannot be completed: " + temp +
                                  " is missing and CMLT1985.DAT does not hold the saved bytes; the "
                                  "journal is kept until the files are checked at address"))
          << next_start.out;
      EXPECT_EQ(read_data_files(dir.path()), before);
      EXPECT_EQ(read_bytes(dir.path() / kJournalName), *at_kill.contents(kJournalName));
    } else {
      EXPECT_EQ(next_start.status, kExitBreak) << next_start.out;
      EXPECT_EQ(read_bytes(dir.path() / kRatingsName), new_ratings);
      EXPECT_EQ(read_bytes(dir.path() / kStatisticsName), new_statistics);
      EXPECT_FALSE(fs::exists(dir.path() / kJournalName));
      EXPECT_FALSE(temporary_file_left(dir.path()));
    }
  }
}

// Halfway through the scores of week 2: the run stops with 128 + the signal
// and saves nothing.
TEST(SignalAtPrompt, TerminationInTheLineStreamSavesNothing) {
  const DataFiles old_files = files_after_week_one();
  const ReplyScript steps = week_steps(week_options(2));
  const std::vector<std::string>& replies = steps.replies();
  const size_t typed = steps.start_of("scores") + 13;
  for (const int signal_number : {SIGTERM, SIGHUP}) {
    SCOPED_TRACE(signal_number);
    ScratchDir dir;
    restore_data_files(old_files, dir.path());
    RunningProcess run = start_process(football_command(), dir.path());
    ASSERT_GT(run.pid, 0);
    const std::vector<std::string> first_replies(replies.begin(), replies.begin() + typed);
    ASSERT_TRUE(write_input(run, lines_of(first_replies)));
    // The 14th score is asked for: the 7th game's second team.
    ASSERT_TRUE(wait_until([&] {
      const std::string text = read_bytes(run.out_file());
      size_t asked = 0;
      for (size_t at = 0; (at = text.find("Enter points scored by", at)) != std::string::npos;
           ++at) {
        ++asked;
      }
      return asked == typed - 3 + 1 && text.ends_with("? ");
    }));
    kill(run.pid, signal_number);
    const ProcessResult end = wait_for(run);
    EXPECT_EQ(end.status, 128 + signal_number);
    EXPECT_EQ(end.out.find("*Break*"), std::string::npos);
    EXPECT_EQ(read_data_files(dir.path()), old_files);
    EXPECT_EQ(directory_entries(dir.path()),
              (std::vector<std::string>{kStatisticsName, kRatingsName, kResultsName}));
  }
}

// On a terminal (a tmux window): the same signals at a prompt of the score
// entry end the run with 128 + the signal, no "*Break*" and nothing saved,
// and give the terminal back in the mode it was in.
TEST(SignalAtPrompt, TerminationOnATerminalRestoresItsMode) {
  SKIP_WITHOUT_TMUX();
  const DataFiles old_files = files_after_week_one();
  const ReplyScript steps = week_steps(week_options(2));
  const std::vector<std::string>& replies = steps.replies();
  // The signal comes at the prompt of the first game's second team.
  const size_t at_prompt = steps.start_of("scores") + 1;
  for (const int signal_number : {SIGTERM, SIGHUP}) {
    SCOPED_TRACE(signal_number);
    ScratchDir dir;
    restore_data_files(old_files, dir.path());
    std::vector<std::string> screens;  // up to the second team of the first game
    {
      TempDir memory_dir;
      restore_data_files(old_files);
      const std::vector<std::string> first_replies(replies.begin(),
                                                   replies.begin() + at_prompt + 1);
      screens = run_in_memory(first_replies).screens;
    }
    ASSERT_EQ(screens.size(), at_prompt + 1);
    ASSERT_TRUE(contains(screens[at_prompt], "\nEnter points scored by")) << screens[at_prompt];
    // The alternate screen off, the program's last screen stays to be read.
    TmuxWindow window(dir.path(), 80, 25, TmuxWindow::AlternateScreen::off);
    ASSERT_TRUE(window.started());
    window.start_program("signal");
    for (size_t i = 0; i < at_prompt; ++i) {
      ASSERT_TRUE(window.shows(screens[i])) << "at reply " << i;
      window.answer(replies[i]);
    }
    ASSERT_TRUE(window.shows(screens[at_prompt]));
    const int pid = window.program_pid("signal");
    ASSERT_GT(pid, 0);
    ASSERT_EQ(kill(pid, signal_number), 0);
    EXPECT_TRUE(ended_with(window.end_of("signal"), 128 + signal_number));
    const std::string history = window.history();
    EXPECT_TRUE(contains(history, screens[at_prompt])) << history;
    EXPECT_FALSE(contains(history, "*Break*")) << history;
    EXPECT_EQ(read_data_files(dir.path()), old_files);
  }
}

}  // namespace
}  // namespace football

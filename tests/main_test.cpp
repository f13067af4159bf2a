// The program as a whole: its command line, and a run in the line-stream
// form with its exit statuses.

#include <gtest/gtest.h>
#include <signal.h>

#include <algorithm>
#include <string>

#include "memory_run.h"
#include "process_run.h"
#include "season_script.h"
#include "temp_dir.h"
#include "text_lines.h"

namespace football {
namespace {

TEST(MainCommandLine, HelpAndVersion) {
  ScratchDir dir;
  ProcessResult help = run_process(football_command({"--help"}), "", dir.path());
  EXPECT_EQ(help.status, 0);
  EXPECT_EQ(help.err, "");
  EXPECT_EQ(help.out.rfind("usage: football", 0), 0u) << help.out;
  for (const char* part : {"FOOT1985.DAT", "CMLT1985.DAT", "FOOT1986.DAT", "PRINTOUT.TXT",
                           "FOOTBALL_PRINTER", "--version", "131 SIGQUIT"}) {
    EXPECT_NE(help.out.find(part), std::string::npos) << part;
  }

  ProcessResult version = run_process(football_command({"--version"}), "", dir.path());
  EXPECT_EQ(version.status, 0);
  EXPECT_EQ(version.out, "football " FOOTBALL_VERSION "\n");
  EXPECT_EQ(version.err, "");
}

TEST(MainCommandLine, AnyOtherArgumentIsAUsageErrorThatSaysWhy) {
  ScratchDir dir;
  const std::pair<std::vector<std::string>, std::string> cases[] = {
      {{"--bogus"}, "unknown option '--bogus'"},
      {{"--bogus=1"}, "unknown option '--bogus'"},
      {{"week5.txt"}, "unexpected argument 'week5.txt'"},
      {{""}, "unexpected argument ''"},
      {{"--dir"}, "--dir wants a directory"},
      {{"--dir="}, "--dir wants a directory"},
  };
  for (const auto& [args, why] : cases) {
    SCOPED_TRACE(args[0]);
    ProcessResult run = run_process(football_command(args), "n\n", dir.path());
    EXPECT_EQ(run.status, 2);
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(run.err, "football: " + why + " (try --help)\n");
  }
  EXPECT_FALSE(std::filesystem::exists(dir / "FOOT1985.DAT"));
  // -h is --help, as for the other commands.
  const ProcessResult h = run_process(football_command({"-h"}), "", dir.path());
  EXPECT_EQ(h.status, 0);
  EXPECT_EQ(h.out.rfind("usage: football", 0), 0u) << h.out;
}

// --dir runs the week among the files of DIR, printer file included.
TEST(MainCommandLine, DirRunsTheWeekThere) {
  ScratchDir dir;
  std::filesystem::create_directory(dir / "season");
  WeekOptions o = week_options(1, true);
  o.copy_names = {"Jones"};
  const ProcessResult run =
      run_process(football_command({"--dir", "season"}), lines_of(week_script(o)), dir.path(),
                  {"FOOTBALL_PRINTER"});
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_TRUE(std::filesystem::exists(dir / "season" / "FOOT1985.DAT"));
  EXPECT_TRUE(std::filesystem::exists(dir / "season" / "PRINTOUT.TXT"));
  EXPECT_FALSE(std::filesystem::exists(dir / "FOOT1985.DAT"));
  const ProcessResult nowhere = run_process(football_command({"--dir=none"}), "", dir.path());
  EXPECT_EQ(nowhere.status, 1);
  EXPECT_EQ(nowhere.err, "football: cannot use the directory none: there is no such directory\n");
}

TEST(MainLineStream, EndOfInputIsTheBreakKey) {
  ScratchDir dir;
  ProcessResult run = run_process(football_command(), "", dir.path());
  EXPECT_EQ(run.status, 130);
  // The run's own last line end follows "*Break*".
  EXPECT_EQ(run.out, "[clear screen]\nDo you want some instructions? \n*Break*\n\n");
  EXPECT_EQ(run.err, "");
}

// The instructions with the team list on the printer: printed bytes before
// the first data file is read.
const char kPrintedTeamList[] = "y\ny\nP\n";

TEST(MainLineStream, PrintedCopiesGoToPrintoutInTheCurrentDirectory) {
  ScratchDir dir;
  write_bytes(dir / "PRINTOUT.TXT", "earlier\r\n");
  ProcessResult run =
      run_process(football_command(), kPrintedTeamList, dir.path(), {"FOOTBALL_PRINTER"});
  EXPECT_EQ(run.status, 130);
  std::string printed = read_bytes(dir / "PRINTOUT.TXT");
  EXPECT_EQ(printed.rfind("earlier\r\n", 0), 0u);
  EXPECT_NE(printed.find("\r\n"), printed.rfind("\r\n")) << "nothing was appended";
}

TEST(MainLineStream, PrinterThatFailsAtTheEndMakesTheRunFail) {
  ScratchDir dir;
  // Takes every byte, then reports a failure.
  const std::string script = (dir / "printer.sh").string();
  write_bytes(script, "#!/bin/sh\ncat > printed\nexit 3\n");
  std::filesystem::permissions(script, std::filesystem::perms::owner_all);
  ProcessResult run = run_process(football_command(), kPrintedTeamList, dir.path(),
                                  {"FOOTBALL_PRINTER=|" + script});
  EXPECT_EQ(run.status, 1);
  EXPECT_NE(run.out.find("*Break*\n"), std::string::npos);
  EXPECT_NE(run.out.find("Device Fault at address "), std::string::npos) << run.out;
  EXPECT_FALSE(read_bytes(dir / "printed").empty());
}

TEST(MainLineStream, PrinterThatCannotBeReachedIsFatal) {
  ScratchDir dir;
  const std::string missing = (dir / "no/such/file").string();
  ProcessResult run = run_process(football_command(), kPrintedTeamList, dir.path(),
                                  {"FOOTBALL_PRINTER=" + missing});
  EXPECT_EQ(run.status, 1);
  EXPECT_NE(run.out.find("Device Unavailable at address "), std::string::npos) << run.out;
  EXPECT_EQ(run.out.find("*Break*"), std::string::npos);
}

// A reply holding control bytes (here a copy's name with CSI 0x9B and a
// UTF-8 letter with a byte in the C1 range): the transcript shows them as
// "?", so they cannot act on a terminal, and is otherwise the in-memory
// console's; the printed copy has the name as typed.
TEST(MainLineStream, RepliesAreEchoedWithoutTheirControlBytes) {
  const std::string name =
      "\x9b"
      "2J Ren\xc3\xa9 \xc3\x89lise\x85";
  const std::string shown = "?2J Ren\xc3\xa9 \xc3?lise?";
  WeekOptions week = week_options(1, true);
  week.copy_names = {name};
  const std::vector<std::string> replies = week_script(week);
  std::string transcript;
  {
    TempDir memory_dir;
    MemoryRun memory = run_in_memory(replies);
    ASSERT_EQ(memory.status, 0) << memory.transcript;
    transcript = memory.transcript;
  }
  const size_t echoed = transcript.find(name);
  ASSERT_NE(echoed, std::string::npos);
  ASSERT_EQ(transcript.find(name, echoed + 1), std::string::npos) << "shown more than once";
  transcript.replace(echoed, name.size(), shown);

  ScratchDir dir;
  ProcessResult run = run_football(dir.path(), replies, {"FOOTBALL_PRINTER"});
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.out, transcript);
  for (char c : run.out) {
    const auto byte = static_cast<unsigned char>(c);
    ASSERT_FALSE((byte < 0x20 && c != '\n') || (byte >= 0x7f && byte <= 0x9f))
        << "control byte " << int{byte} << " in the transcript";
  }
  EXPECT_TRUE(
      contains(read_bytes(dir / "PRINTOUT.TXT"), "Football statistics for " + name + " --- "));
}

TEST(MainLineStream, TerminationSignalAtAPromptEndsTheRunQuietly) {
  // SIGQUIT too: Ctrl-\ on a terminal in its ordinary mode ends the run
  // like the others, without a core dump.
  for (int signal_number : {SIGTERM, SIGHUP, SIGQUIT}) {
    SCOPED_TRACE(signal_number);
    ScratchDir dir;
    // The input stays open, so the program waits at its first prompt.
    RunningProcess started = start_process(football_command(), dir.path());
    ASSERT_GT(started.pid, 0);
    EXPECT_TRUE(wait_until([&] {
      return read_bytes(started.out_file()).find("instructions? ") != std::string::npos;
    }));
    kill(started.pid, signal_number);
    // Waiting with the input still open: the signal alone must end the run.
    const ProcessResult run = wait_for(started);
    EXPECT_EQ(run.status, 128 + signal_number);
    EXPECT_EQ(run.out, "[clear screen]\nDo you want some instructions? \n");
  }
}

}  // namespace
}  // namespace football

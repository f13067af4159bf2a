#pragma once
// football-replay: the weeks of a results file run through the weekly run,
// as if their scores were typed, or the whole season rebuilt from them, or
// the season a rebuild kept put back.

#include <functional>
#include <iosfwd>
#include <memory>

#include "replay/replay_options.h"

namespace football {

class FileOps;
class PrinterPort;

constexpr int kReplayFailed = 1;
constexpr int kReplayUsage = 2;

struct ReplayIo {
  FileOps& files;  // the season's directory is the current one
  // A printer for one week's copies, made afresh for every week printed.
  std::function<std::unique_ptr<PrinterPort>()> printer;
  std::ostream& out;  // one line per week
  std::ostream& err;  // errors, and the progress line
  bool progress = false;  // err is a terminal: show the week being run
};

// Runs the command once its options are read and the directory is the
// season's. Returns the exit status.
int run_replay(const ReplayOptions& o, ReplayIo& io);

}  // namespace football

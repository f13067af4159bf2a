#pragma once
// football-replay run in memory: its options read as from a command line,
// its output and errors kept, the copies it prints collected.

#include <memory>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include <gtest/gtest.h>

#include "console/printer_port.h"
#include "replay/replay_options.h"
#include "replay/replay_tool.h"
#include "storage/file_ops.h"

namespace football {

// Every week's printed bytes, one after the other, as a printer file gets them.
class AppendingPrinter : public PrinterPort {
 public:
  explicit AppendingPrinter(std::string& sink) : sink_(sink) {}
  Status write(std::string_view bytes) override {
    sink_.append(bytes);
    return {};
  }
  Status close() override { return {}; }

 private:
  std::string& sink_;
};

struct ReplayRun {
  int status = 0;
  std::string out;
  std::string err;
  std::string printed;
};

inline ReplayRun replay(FileOps& files, const std::vector<std::string>& args) {
  ReplayRun run;
  const ParsedReplayOptions parsed = parse_replay_options(args);
  EXPECT_EQ(parsed.error, "");
  std::ostringstream out;
  std::ostringstream err;
  ReplayIo io{files, [&run] { return std::make_unique<AppendingPrinter>(run.printed); }, out, err};
  run.status = run_replay(parsed.options, io);
  run.out = out.str();
  run.err = err.str();
  return run;
}

}  // namespace football

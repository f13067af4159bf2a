#pragma once
// A whole run on the in-memory console: scripted replies in, the status and
// the screen transcript out.

#include <string>
#include <vector>

#include "console/memory_device.h"
#include "console/run_end.h"
#include "error_line.h"
#include "flow/run_week.h"
#include "league/league.h"
#include "storage/file_ops.h"

namespace football {

struct MemoryRun {
  int status = kExitNormal;
  std::string transcript;            // the screen in line-stream form
  std::vector<std::string> screens;  // the screen at every reply asked for
  std::string final_screen;          // the screen when the run ended
  std::string printed;               // every printer byte
  size_t replies_left = 0;
  std::string cause;  // of a failure: what football writes on standard error
};

// One run of the weekly run of `league` on the in-memory console.
inline MemoryRun run_in_memory(const std::vector<std::string>& replies,
                               FileOps& files = system_file_ops(),
                               const League& league = built_in_league()) {
  MemoryConsole m;
  m.device.add_replies(replies);
  MemoryRun out;
  RunReport report;
  out.status = run_to_end(m.console, files, &report, league);
  out.cause = report.failure.cause();
  out.transcript = m.device.transcript();
  out.screens = m.device.screens();
  out.final_screen = m.device.final_screen();
  out.printed = m.printer.bytes();
  out.replies_left = m.device.replies_left();
  return out;
}

// The message of the "<message> at address XXXX:XXXX" line that a fatal end
// leaves as the last text of the transcript, or "" when it is not there.
inline std::string last_error_message(std::string transcript) {
  while (!transcript.empty() && transcript.back() == '\n') transcript.pop_back();
  const size_t start = transcript.rfind('\n');
  const std::string line = transcript.substr(start == std::string::npos ? 0 : start + 1);
  return error_line_message(line).value_or("");
}

}  // namespace football

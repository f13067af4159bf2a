#pragma once
// For tests of operations that must end the run through fatal_error: runs the
// operation and gives back the message of the error line it left on screen.

#include <gtest/gtest.h>

#include <string>

#include "console/memory_device.h"
#include "console/run_end.h"
#include "error_line.h"

namespace football {

// The message before " at address XXXX:XXXX" on the last screen line, or a
// text saying what happened instead, which no expected message equals.
template <typename Action>
std::string fatal_message(MemoryConsole& m, Action&& action) {
  try {
    action();
  } catch (const RunEnd& end) {
    EXPECT_EQ(end.status, kExitFatal);
    std::string transcript = m.device.transcript();
    if (!transcript.empty() && transcript.back() == '\n') transcript.pop_back();
    const std::string line = transcript.substr(transcript.rfind('\n') + 1);
    if (const auto message = error_line_message(line)) return *message;
    return "<no error line, last line: " + line + ">";
  }
  return "<the run went on>";
}

}  // namespace football

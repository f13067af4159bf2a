#pragma once
// How a run ends early. Thrown from deep inside a dialogue or a report and
// caught by the flow, which shows the failure (if any) as the run's error
// line, gives the terminal back and exits with `status`.

#include <string>
#include <utility>

#include "console/status.h"

namespace football {

constexpr int kExitNormal = 0;
constexpr int kExitFatal = 1;
constexpr int kExitBreak = 130;

struct RunEnd {
  int status;        // 0 normal end, 1 fatal error, 130 break key or end of
                     // input, 128 + signal number for SIGTERM and SIGHUP
  Status failure{};  // what ended a fatal run, shown by the flow; may be empty
};

// Ends the run as a fatal one because of `failure`.
[[noreturn]] inline void end_run(Status failure) { throw RunEnd{kExitFatal, std::move(failure)}; }

[[noreturn]] inline void end_run(std::string message, SourceLine where = SourceLine::here()) {
  end_run(Status::failure(std::move(message), where));
}

// Ends the run when `result` is a failure.
inline void must(Status result) {
  if (!result.ok()) end_run(std::move(result));
}

}  // namespace football

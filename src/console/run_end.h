#pragma once
// How a run ends early. Thrown from deep inside a dialogue and caught by main,
// which restores the terminal and exits with `status`.

namespace football {

struct RunEnd {
  int status;  // 0 normal end, 1 fatal error, 130 break key or end of input,
               // 128 + signal number for SIGTERM and SIGHUP
};

constexpr int kExitNormal = 0;
constexpr int kExitFatal = 1;
constexpr int kExitBreak = 130;

}  // namespace football

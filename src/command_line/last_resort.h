#pragma once
// The last resort of a tool's command: every failure a tool knows of is a
// message of its own; what it does not know of (memory running out, a bug)
// still ends as one line on standard error and a failed status, not an
// abort.

#include <functional>

namespace football {

// `tool`'s status; where it throws, "NAME: out of memory", "NAME: internal
// error: WHAT" or "NAME: internal error" on standard error and `failed`.
// The line is written without building a string, which could fail again.
int with_last_resort(const char* name, int failed, const std::function<int()>& tool);

}  // namespace football

/*
 * Runs a command's body and turns an exception that leaves it into one line on standard error and
 * the caller's failure status.
 */
#include "command_line/last_resort.h"

#include <cstdio>
#include <exception>
#include <new>

namespace football {

int with_last_resort(const char* name, int failed, const std::function<int()>& tool) {
  try {
    return tool();
  } catch (const std::bad_alloc&) {
    // bad_alloc is itself a std::exception, so its handler must come first.
    std::fprintf(stderr, "%s: out of memory\n", name);
  } catch (const std::exception& e) {
    std::fprintf(stderr, "%s: internal error: %s\n", name, e.what());
  } catch (...) {
    std::fprintf(stderr, "%s: internal error\n", name);
  }
  return failed;
}

}  // namespace football

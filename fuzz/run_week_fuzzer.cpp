/*
 * Traps when check_run_week returns false, so the fuzzer saves that input.
 */
#include "support/run_week_target.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (!football::check_run_week(data, size)) __builtin_trap();
  return 0;
}

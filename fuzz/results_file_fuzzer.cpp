/*
 * Traps when check_results_file returns false, so the fuzzer saves that input.
 */
#include "support/results_file_target.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (!football::check_results_file(data, size)) __builtin_trap();
  return 0;
}

/*
 * Passes each fuzzer input to check_league_files and traps on false.
 */
#include "support/league_files_target.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (!football::check_league_files(data, size)) __builtin_trap();
  return 0;
}

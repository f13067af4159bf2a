/*
 * Traps when check_replies returns false, so the fuzzer saves that input.
 */
#include "support/reply_target.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (!football::check_replies(data, size)) __builtin_trap();
  return 0;
}

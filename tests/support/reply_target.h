#pragma once
// Fuzz target: the reading of typed replies, alone and through the console's
// questions with their retries.

#include <cfloat>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "console/memory_device.h"
#include "console/run_end.h"
#include "support/fuzz_input.h"
#include "text/reply.h"

namespace football {

inline bool number_reply_sound(const NumberReply& reply) {
  if (reply.status != NumberReplyStatus::ok) return reply.value == 0;
  if (!reply.digits) return reply.value == 0;
  // A value too small for single precision becomes 0; none is infinite.
  return std::isfinite(reply.value) && (reply.value == 0 || std::fabs(reply.value) >= FLT_MIN);
}

// False when a property of the reply reader does not hold.
inline bool check_replies(const uint8_t* data, size_t size) {
  const std::string_view whole(reinterpret_cast<const char*>(data), size);
  if (!number_reply_sound(parse_number_reply(whole))) return false;
  if (const auto text = parse_text_reply(whole)) {
    if (text->size() > size) return false;
  }

  // The same bytes as typed lines, asked as numbers and texts in turn (the
  // first byte of the input chooses which comes first).
  MemoryConsole m;
  m.device.add_replies(fuzz_lines(data, size, 200, 300));
  bool ask_number = size > 0 && (data[0] & 1) != 0;
  try {
    for (;;) {
      if (ask_number) {
        const float value = m.console.ask_number("Number");
        if (!std::isfinite(value)) return false;
      } else {
        const std::string text = m.console.ask_text("Text");
        if (text.size() > 255) return false;
      }
      ask_number = !ask_number;
    }
  } catch (const RunEnd& end) {
    // Only the end of the input or the break key ends these questions.
    if (end.status != kExitBreak) return false;
  }
  // Each question takes one reply, so only the break key leaves any.
  return m.device.replies_left() == 0 || whole.find('\x03') != std::string_view::npos;
}

}  // namespace football

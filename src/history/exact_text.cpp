/*
 * Writes floats with to_chars and no precision, which picks the shortest round-trip digits; zero
 * is caught first because -0.0 would print as "-0".
 */
#include "history/exact_text.h"

#include <charconv>
#include <system_error>

namespace football {

std::string exact_text(float value) {
  if (value == 0) return "0";
  char buffer[32];
  const std::to_chars_result result = std::to_chars(buffer, buffer + sizeof buffer, value);
  if (result.ec != std::errc{}) return "nan";  // the buffer fits every float
  return std::string(buffer, result.ptr);
}

}  // namespace football

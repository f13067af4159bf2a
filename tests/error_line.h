#pragma once
// Reads a fatal error line: "<message> at address XXXX:XXXX".

#include <optional>
#include <string>
#include <string_view>

namespace football {

// The message of an error line, or nothing when `line` is not one.
inline std::optional<std::string> error_line_message(std::string_view line) {
  constexpr std::string_view kAt = " at address ";
  constexpr size_t kCode = 9;  // four hex digits, a colon, four hex digits
  if (line.size() < kAt.size() + kCode) return std::nullopt;
  const size_t at = line.size() - kCode - kAt.size();
  if (line.substr(at, kAt.size()) != kAt) return std::nullopt;
  const std::string_view code = line.substr(line.size() - kCode);
  for (size_t i = 0; i < kCode; ++i) {
    const char c = code[i];
    const bool hex = (c >= '0' && c <= '9') || (c >= 'A' && c <= 'F');
    if (i == 4 ? c != ':' : !hex) return std::nullopt;
  }
  return std::string(line.substr(0, at));
}

}  // namespace football

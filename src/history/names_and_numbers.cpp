/*
 * Makes label text: team names without their trailing blanks, floats as shortest exact decimals.
 */
#include "history/names_and_numbers.h"

#include <charconv>
#include <system_error>

#include "model/teams.h"

namespace football {

std::string_view team_label(int k) {
  // A negative k becomes a huge index in the cast, so at() rejects it like any other outside the
  // table.
  std::string_view name = team_names.at(static_cast<std::size_t>(k));
  const auto last = name.find_last_not_of(' ');
  return last == std::string_view::npos ? std::string_view{} : name.substr(0, last + 1);
}

std::string exact_text(float value) {
  if (value == 0) return "0";
  char buffer[32];
  const std::to_chars_result result = std::to_chars(buffer, buffer + sizeof buffer, value);
  if (result.ec != std::errc{}) return "nan";  // the buffer fits every float
  return std::string(buffer, result.ptr);
}

}  // namespace football

#pragma once
// Letters told apart without their case, A to Z only: team names, the
// results file's header and the season's file names are ASCII, and the C
// library's tolower would bring its locale tables along for them.

#include <algorithm>
#include <string_view>

namespace football {

constexpr char ascii_lower(char c) {
  return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

constexpr bool same_ignoring_case(std::string_view a, std::string_view b) {
  return std::equal(a.begin(), a.end(), b.begin(), b.end(),
                    [](char x, char y) { return ascii_lower(x) == ascii_lower(y); });
}

}  // namespace football

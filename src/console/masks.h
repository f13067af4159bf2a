#pragma once
// Fixed-width numeric fields: "###.##", "###", "####     ####     ", ...
// Each run of '#' (with at most one '.') is a field; other characters are
// written as they stand.

#include <initializer_list>
#include <string>
#include <string_view>

namespace football {

// The text that `mask` gives the values, one value per field.
std::string format_masked(std::string_view mask, std::initializer_list<float> values);

}  // namespace football

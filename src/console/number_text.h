#pragma once
// The free-form text of a number: a sign position, then up to seven
// significant digits in fixed or exponent notation (" 1985", "-.004",
// " 1.234568E+07").

#include <string>

namespace football {

std::string number_text(float value);

// The same text appended to `out`: a statistics file is hundreds of them.
void append_number_text(std::string& out, float value);

}  // namespace football

#pragma once
// The free-form text of a number: a sign position, then up to seven
// significant digits in fixed or exponent notation (" 1985", "-.004",
// " 1.234568E+07").

#include <string>

namespace football {

std::string number_text(float value);

// The same text appended to `out`: a statistics file is hundreds of them.
void append_number_text(std::string& out, float value);

// The longest text of a whole number put_whole_number_text writes.
inline constexpr int kLongestWholeText = 8;

// The text of a whole value of at most seven digits written at `at`, which
// has room for kLongestWholeText characters; where it ends, or nullptr for
// any other value (append_number_text has its text).
char* put_whole_number_text(char* at, float value);

}  // namespace football

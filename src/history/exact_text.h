#pragma once
// The exact text of a rating in the history tool's outputs.

#include <string>

namespace football {

// The shortest decimal text that reads back as exactly `value` ("10.05",
// "-3", "1e+20"); a zero of either sign is "0".
std::string exact_text(float value);

}  // namespace football

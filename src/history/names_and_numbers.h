#pragma once
// The texts of team names and of exact numbers, shared by the outputs of
// the history tool.

#include <string>
#include <string_view>

namespace football {

// The name of team k (1..28) without the blanks that pad it to 15 characters.
std::string_view team_label(int k);

// The shortest decimal text that reads back as exactly `value` ("10.05",
// "-3", "1e+20"); a zero of either sign is "0".
std::string exact_text(float value);

}  // namespace football

#include "league/teams.h"

#include <algorithm>
#include <cstddef>

#include "console/output.h"
#include "console/run_end.h"
#include "text/ascii_case.h"

namespace football {

const std::array<Division, 6> divisions = {{
    {"AFC East", 1, 5},
    {"AFC Central", 6, 9},
    {"AFC West", 10, 14},
    {"NFC East", 15, 19},
    {"NFC Central", 20, 24},
    {"NFC West", 25, 28},
}};

std::string_view plain_team_name(int k) { return plain_team_names.at(static_cast<std::size_t>(k)); }

int team_named(std::string_view text) {
  const auto blank = [](char c) { return c == ' ' || c == '\t'; };
  while (!text.empty() && blank(text.front())) text.remove_prefix(1);
  while (!text.empty() && blank(text.back())) text.remove_suffix(1);
  if (!text.empty() && text.size() <= 2 &&
      std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; })) {
    const int index = text.size() == 1 ? text[0] - '0' : (text[0] - '0') * 10 + (text[1] - '0');
    return index >= 1 && index <= kTeams ? index : 0;
  }
  for (int k = 1; k <= kTeams; ++k) {
    if (same_ignoring_case(plain_team_names[static_cast<std::size_t>(k)], text)) return k;
  }
  return 0;
}

void write_team_name(Output& out, int k) {
  constexpr int kNameSlots = 255;
  if (k <= 0 || k > kNameSlots) end_run("Illegal function call");
  if (k > kTeams) return;
  out.text(team_names[k]);
}

}  // namespace football

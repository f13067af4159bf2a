#pragma once
// The built-in season schedule, and the built-in list it begins.

#include <string_view>

#include "flow/season_state.h"

namespace football {

// The built-in list: 448 schedule numbers (team by team, weeks 1..16), then
// the parameter list.
extern const std::string_view built_in_list;
// Where the parameter list starts within built_in_list.
std::string_view built_in_parameter_list();

void load_schedule(SeasonState& s);

}  // namespace football

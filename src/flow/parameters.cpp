/*
 * Fills the fields by position from a sequential reader, then builds the file names from the texts
 * just read.
 */
#include "flow/parameters.h"

#include "league/built_in_list.h"
#include "league/schedule.h"

namespace football {

void load_parameters(SeasonState& s) {
  BuiltInListReader list(built_in_parameter_list());
  // Each call takes the next entry, so these reads must stay in the list's order: four numbers,
  // then four texts.
  s.home_advantage = list.next_number();
  s.adjustment_rate = list.next_number();
  s.margin_limit = list.next_number();
  s.season_year = list.next_number();
  s.season_tag = list.next_text();
  s.next_season_tag = list.next_text();
  s.ratings_prefix = list.next_text();
  s.cumulative_prefix = list.next_text();

  s.cumulative_file_name = s.cumulative_prefix + s.season_tag + ".DAT";
  s.ratings_file_name = s.ratings_prefix + s.season_tag + ".DAT";
  s.next_ratings_file_name = s.ratings_prefix + s.next_season_tag + ".DAT";
  s.season_rolled_over = 0;
}

}  // namespace football

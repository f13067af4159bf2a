/*
 * Shows a fixed page of text with the ratings file's name filled in, then offers the numbered team
 * list. A yes leads to the choice of device, and that choice sets the Output through which the
 * names go. The numbers are written to the screen in either case, while the pause between pages
 * belongs to the screen list alone.
 */
#include "dialogue/instructions.h"

#include <string>
#include <string_view>

#include "console/console.h"
#include "console/output.h"
#include "league/league.h"
#include "league/teams.h"
#include "text/reply.h"

namespace football {

namespace {

constexpr std::string_view kInstructions[] = {
    "*** Read the README.DOC file before using this program ***",
    "",
    "This program will predict point spreads for the NFL",
    "requiring the input of only the points scored by each",
    "team each week.  The model provides a 'Dunkel' like",
    "rating on each team and updates this rating based on",
    "each weeks results.",
    "",
    "If you have no %s file with initial ratings, you may",
    "enter ratings based on your best judgement for each team.  Your",
    "ratings should range from a low of 2 or 3 to a high of around 20.",
    "Weak teams should have a low rating, strong teams should have",
    "a higher rating.  If you have no idea how to set the ratings,",
    "give all teams the same rating of 10.  The ratings over time",
    "will fix themselves and become accurate.  This programs does",
    "predict for playoffs and the superbowl, you must manually",
    "calculate the predications as the first teams rating minus",
    "the second teams rating after adding 1.5 points to the home team.",
    "",
};

void pause_for_enter(Console& con) {
  con.end_line(Channel::screen);
  con.ask_text("Press enter to continue");
}

// "P" for the printer or "C" for the screen, asked until one of them.
char ask_device(Console& con) {
  for (;;) {
    con.clear_screen();
    const std::string reply = con.ask_text("Do you want the list on your (P)rinter or (C)RT");
    // An empty reply becomes 0, which matches neither letter, so the question comes again.
    const char first = reply.empty() ? 0 : reply[0];
    if (first == 'P' || first == 'p') return 'P';
    if (first == 'C' || first == 'c') return 'C';
  }
}

}  // namespace

void show_instructions(Console& con, const League& league, std::string_view ratings_file) {
  for (const std::string_view line : kInstructions) {
    std::string shown(line);
    // Only the first %s of a line is replaced; a second one would be shown as it stands.
    if (const auto at = shown.find("%s"); at != std::string::npos) {
      shown.replace(at, 2, ratings_file);
    }
    con.write_text(Channel::screen, shown);
    con.end_line(Channel::screen);
  }
  con.write_text(Channel::screen, "Would you like a listing of the NFL teams for a reference");
  if (!means_yes(con.ask_text(""))) return;

  // The device is asked for before the clear below, which then wipes the question off the screen.
  Output out(con, ask_device(con) == 'P');
  con.clear_screen();
  // Rounding up gives the first page the odd team: 28 teams make (28 + 1) / 2 + 1 = 15, so 14 and
  // 14; 27 teams also make 15, so 14 and 13. A single team makes 2, which the loop never reaches,
  // so there is no pause.
  const int second_page = (league.team_count() + 1) / 2 + 1;
  for (int j = 1; j <= league.team_count(); ++j) {
    if (!out.printing() && j == second_page) {
      pause_for_enter(con);
      con.clear_screen();
    }
    // The number and its column on the screen, then on the printer.
    const auto number = static_cast<float>(j);
    con.write_number(Channel::screen, number);
    con.advance_to_column(Channel::screen, 10);
    out.printer_number(number);
    if (out.printing()) con.advance_to_column(Channel::printer, 10);
    write_team_name(out, league, j);
    out.end_line();
  }
  if (out.printing()) con.send_byte(140);
  pause_for_enter(con);
}

}  // namespace football

/*
 * Writes a finished chain tuning out as two texts: a fixed-width table for reading and a CSV of
 * the grid. Nothing is run here; both read the ChainTuning as it stands. A grid point whose
 * `seasons` is shorter than `walk` did not get through the whole chain, and gets a phrase or empty
 * fields in place of figures. The table's rows are built from point_cells and sums_cells, with
 * chain_sums totalling a point's seasons first.
 */
#include "backtest/walk_forward_text.h"

#include <cstddef>

#include "storage/results_file.h"
#include "text/fixed_text.h"

namespace football {

namespace {

// Aligns to the right. A text as wide as its column or wider comes back whole, which also keeps
// the unsigned subtraction from wrapping round.
std::string padded(const std::string& text, std::size_t width) {
  return text.size() >= width ? text : std::string(width - text.size(), ' ') + text;
}

// The widths add up to 27, the run of spaces that stands in for these cells in the walk-forward
// row of chain_tuning_table; change them together, and the header lines with them.
std::string point_cells(const ChainPoint& p) {
  return padded(points_text(p.home_advantage), 7) + padded(points_text(p.rate), 7) +
         padded(points_text(p.cap), 6) + padded(points_text(p.carry), 7);
}

std::string sums_cells(const ModelSums& s) {
  return padded(std::to_string(s.games), 7) + padded(std::to_string(s.called), 8) +
         padded(fixed_text(s.mean_absolute_error(), 3), 8) +
         padded(fixed_text(s.mean_brier(), 3), 8);
}

}  // namespace

std::string_view tune_by_word(TuneBy by) {
  switch (by) {
    case TuneBy::error:
      return "error";
    case TuneBy::brier:
      return "brier";
    case TuneBy::winners:
      return "winners";
  }
  // Reached only by a value that is none of the enumerators.
  return {};
}

std::string_view ranked_by(TuneBy by) {
  switch (by) {
    case TuneBy::error:
      return "the lowest mean absolute error";
    case TuneBy::brier:
      return "the lowest Brier score";
    case TuneBy::winners:
      return "the most winners called";
  }
  return {};
}

std::string chain_tuning_table(const ChainTuning& t) {
  // What follows reads the first season, so an empty walk has to leave here.
  if (t.walk.empty()) return {};
  const std::string first = std::to_string(t.walk.front().year);
  const std::size_t seasons = t.walk.size();
  std::string out = "Tuning of the chain: " + std::to_string(t.points.size()) +
                    " points (home advantage x rate x cap x carry),\n"
                    "the whole chain run at each; the best has " +
                    std::string(ranked_by(t.by)) +
                    ".\n"
                    "Ties go to the point nearest the built-in values (home advantage 1.5, rate\n"
                    "0.05, cap 20, carry 1), counted in each axis's steps, the squares summed;\n"
                    "then to the first point of the grid.\n";
  // With one season there is no walk[1] for the other wording to name.
  if (t.walk.size() == 1) {
    out += "\nWalk-forward: " + first +
           ", the chain's one season, is predicted with the built-in values.\n";
  } else {
    out += "\nWalk-forward: " + first +
           " is predicted with the built-in values; each season from " +
           std::to_string(t.walk[1].year) +
           "\non with the point best on the seasons before it, out of sample.\n";
  }
  out += "  season   home   rate   cap  carry  games  called   error   Brier\n";
  for (const WalkSeason& w : t.walk) {
    out += padded(std::to_string(w.year), 8);
    // Without a run there are no figures to show, so the phrase takes the place of all the cells
    // after the year.
    if (!w.ran) {
      out += "  no point ran through the season\n";
      continue;
    }
    out += point_cells(w.used) + sums_cells(w.figures) + (w.built_in ? "  built in" : "") + "\n";
  }
  out += "\nOver every season:\n";
  out += "                    home   rate   cap  carry  games  called   error   Brier\n";
  out += "  walk-forward    " + std::string(27, ' ') + sums_cells(t.walk_all) + "\n";
  out += "  in-sample best  ";
  // A negative index means no best point. It has to be caught before the cast to size_t, which
  // would turn it into a huge index.
  if (t.best < 0) {
    out += "  no point ran the whole chain\n";
  } else {
    const ChainGridPoint& best = t.points[static_cast<std::size_t>(t.best)];
    out += point_cells(best.point) + sums_cells(chain_sums(best)) + "\n";
  }
  out += "  built-in values ";
  // The number of seasons finished is also the index of the one that failed: with 3 finished out
  // of 5, walk[3] is the fourth season, and its year is named.
  if (t.built_in.seasons.size() < seasons) {
    out += "  a value went beyond single precision in " +
           std::to_string(t.walk[t.built_in.seasons.size()].year) + "\n";
  } else {
    out += point_cells(t.built_in.point) + sums_cells(chain_sums(t.built_in)) + "\n";
  }
  out +=
      "The in-sample best is judged on the games it was tuned on, and flatters\n"
      "itself; the walk-forward's seasons after the first are predicted out of sample.\n";
  return out;
}

std::string chain_grid_csv(const ChainTuning& t) {
  std::string out =
      "home_advantage,rate,cap,carry,games,winners_called,mean_absolute_error,brier\r\n";
  const std::size_t seasons = t.walk.size();
  for (const ChainGridPoint& p : t.points) {
    out += points_text(p.point.home_advantage) + "," + points_text(p.point.rate) + "," +
           points_text(p.point.cap) + "," + points_text(p.point.carry) + ",";
    // The comma already written after carry and the three here make four empty fields, so the row
    // still has the header's eight columns.
    if (p.seasons.size() < seasons) {
      out += ",,,\r\n";
      continue;
    }
    const ModelSums all = chain_sums(p);
    out += std::to_string(all.games) + "," + std::to_string(all.called) + "," +
           fixed_text(all.mean_absolute_error(), 6) + "," + fixed_text(all.mean_brier(), 6) +
           "\r\n";
  }
  return out;
}

}  // namespace football

/*
 * Turns finished backtest results into strings: column tables and notes for reading, and CSV with
 * CRLF line ends for other programs. Small helpers in unnamed namespaces make a cell, a row or a
 * wrapped paragraph, and the public functions join these under headings and explanatory notes.
 * Nearly all the figures arrive already computed; the work here is choosing decimals, signs and
 * widths, and deciding what stands in for a missing or infinite value. The functions read their
 * arguments, return a new string and keep no state between calls, so they can be called in
 * whatever order suits the report.
 */
#include "backtest/report_text.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

#include "backtest/calibration.h"
#include "backtest/chain_differences.h"
#include "league/league.h"
#include "storage/csv_reader.h"
#include "storage/results_file.h"
#include "text/fixed_text.h"

namespace football {

namespace {

// Right-aligns by adding spaces in front. Text already as wide as the column comes back whole, so
// a large number pushes its row out instead of losing digits. The size test also has to come
// before the subtraction, which is unsigned and would wrap to a huge count.
std::string padded(const std::string& text, std::size_t width) {
  return text.size() >= width ? text : std::string(width - text.size(), ' ') + text;
}

// The week rows and the closing season row both come from here, so their columns agree; the label
// "season" fills its six columns exactly.
std::string figures_row(const std::string& label, const Figures& f) {
  return padded(label, 6) + padded(std::to_string(f.games), 7) +
         padded(std::to_string(f.called), 8) + padded(fixed_text(f.mean_absolute_error, 2), 8) +
         padded(std::to_string(f.favourites), 11) + padded(std::to_string(f.covered), 9) +
         padded(fixed_text(f.brier, 3), 8) + padded(fixed_text(f.margin_spread, 2), 10) + "\n";
}

// The widths 5, 7, 7, 6, 8, 8, 8 repeat those of the header string in tuning_table, so a change to
// one needs the same change in the other. The error is shown to three decimals here, against two
// in the week table, as neighbouring grid points can differ by little.
std::string point_row(std::size_t rank, const GridPoint& p) {
  return padded(std::to_string(rank), 5) + padded(points_text(p.parameters.home_advantage), 7) +
         padded(points_text(p.parameters.adjustment_rate), 7) +
         padded(points_text(p.parameters.margin_limit), 6) +
         padded(fixed_text(p.score.mean_absolute_error, 3), 8) +
         padded(std::to_string(p.score.called), 8) + padded(fixed_text(p.score.brier, 3), 8) + "\n";
}

// A count or a figure in a column; a dash where there are no games.
std::string figure(double value, int decimals, bool any) {
  return any ? fixed_text(value, decimals) : "-";
}

// Takes ready-made text instead of numbers, so one function lays out the heading, the counts, the
// Brier scores and the row of dashes, and they line up by construction.
std::string baselines_row(const std::string& label, const std::string& model,
                          const std::array<std::string, 3>& baselines) {
  std::string row = padded(label, 6) + padded(model, 7);
  // One width for each of the three baselines, in their order. The loop runs over the size of the
  // array, so a fourth baseline would need a fourth width here.
  const std::size_t widths[] = {7, 8, 7};
  for (std::size_t n = 0; n < baselines.size(); ++n) row += padded(baselines[n], widths[n]);
  return row + "\n";
}

std::string calibration_cells(const CalibrationBin& bin) {
  // An empty bin has no mean forecast and no share won, so both become dashes while its count
  // still shows as 0.
  const bool any = bin.games > 0;
  return padded(std::to_string(bin.games), 8) + padded(figure(bin.forecast, 3, any), 10) +
         padded(figure(bin.won, 3, any), 7);
}

// A mean log loss, "inf" once a forecast was certain and wrong.
std::string log_loss_text(double value, int decimals) {
  return std::isinf(value) ? "inf" : fixed_text(value, decimals);
}

// With `margins` false, the three columns that depend on a predicted margin are dashes even when
// games were played. With no games, the averages are dashes but the counts print as 0. The widths
// repeat those of the header line in seasons_table.
std::string score_row(const std::string& label, const ForecastScore& s, bool margins) {
  const bool any = s.games > 0;
  return padded(label, 8) + padded(std::to_string(s.games), 7) +
         padded(std::to_string(s.called), 8) +
         padded(margins ? figure(s.absolute_error, 2, any) : "-", 8) +
         padded(margins ? std::to_string(s.favourites) : "-", 12) +
         padded(margins ? std::to_string(s.covered) : "-", 9) + padded(figure(s.brier, 3, any), 8) +
         padded(any ? log_loss_text(s.log_loss, 3) : "-", 10) + "\n";
}

// Writes one CSV record of nine fields, whichever forecast it is for. Unlike the table, which
// shows a dash, a figure that does not exist is left as an empty field. The log loss can still be
// the word "inf", which a reader of the file has to accept.
std::string score_fields(const std::string& season, Forecast f, const ForecastScore& s) {
  const bool margins = f == Forecast::model;
  const bool any = s.games > 0;
  std::string out = season + "," + std::string(forecast_column(f)) + "," + std::to_string(s.games) +
                    "," + std::to_string(s.called) + ",";
  if (margins) {
    out += (any ? fixed_text(s.absolute_error, 6) : "") + "," + std::to_string(s.favourites) + "," +
           std::to_string(s.covered);
  } else {
    // Two commas part three empty fields: the error, the favourites and the covered count. The
    // comma that opens the next append then ends the third, so Brier and log loss stay in their
    // columns.
    out += ",,";
  }
  out += "," + (any ? fixed_text(s.brier, 6) : "") + "," +
         (any ? log_loss_text(s.log_loss, 6) : "") + "\r\n";
  return out;
}

// `text` broken at spaces into lines of at most `width` columns.
std::string wrapped(const std::string& text, std::size_t width) {
  std::string out;
  // Columns used so far on the current line; 0 also means that the next word needs neither a break
  // nor a space before it.
  std::size_t line = 0;
  std::size_t start = 0;
  while (start < text.size()) {
    std::size_t end = text.find(' ', start);
    if (end == std::string::npos) end = text.size();
    const std::string word = text.substr(start, end - start);
    // The 1 is the space that would join the word to the line. At width 78, a line of 75 takes a
    // word of two letters (75 + 1 + 2 = 78) but breaks before one of three. A word longer than the
    // width gets a line to itself and is not split.
    if (line > 0 && line + 1 + word.size() > width) {
      out += "\n";
      line = 0;
    } else if (line > 0) {
      out += ' ';
      ++line;
    }
    out += word;
    line += word.size();
    // Steps over the space. After the last word `end` is the text's size, so `start` passes it and
    // the loop ends.
    start = end + 1;
  }
  return out + "\n";
}

// A signed difference: "+0.012", "-3", "-inf".
std::string signed_text(double value, int decimals) {
  // Infinities are dealt with first, and a positive one takes no plus sign. NaN is not dealt with,
  // so a caller that may have one tests for it beforehand, as calibrated_text does.
  if (std::isinf(value)) return value > 0 ? "inf" : "-inf";
  std::string text = fixed_text(value, decimals);
  // Zero as shown takes no sign.
  if (text.find_first_of("123456789") == std::string::npos) {
    // The test is on the rounded text, not the value: -0.0004 at three decimals may come as
    // "-0.000" and is shown as "0.000", so a difference too small to see claims no direction.
    return text[0] == '-' ? text.substr(1) : text;
  }
  return text[0] == '-' ? text : "+" + text;
}

std::string interval_text(const Interval& i, int decimals) {
  // The flag is read before the bounds, which are not looked at for an undefined interval.
  if (!i.defined) return "(no interval: both sides infinite)";
  return "(" + signed_text(i.low, decimals) + " to " + signed_text(i.high, decimals) + ")";
}

}  // namespace

// Builds a sentence such as "The model called 170 of 256 winners, 5 more than Elo (95% interval -3
// to 12): no better than Elo." The sign of `of.called` chooses "fewer" or "more", and the count is
// then printed without it. The two views point at string literals, so they stay valid after the
// switch.
std::string baseline_sentence(const ChainDifferences& d, const Difference& of) {
  // The starting values serve the home baseline, the one case where the comparison and the closing
  // verdict use different words. The named cases set both views to the same phrase.
  std::string_view against = "always picking the home team";
  std::string_view rule = "the rule";
  switch (of.baseline) {
    case Forecast::record:
      against = rule = "the better record";
      break;
    case Forecast::elo:
      against = rule = "Elo";
      break;
    case Forecast::home_share:
      against = rule = "the home win share";
      break;
    default:
      break;
  }
  std::string text = "The model called " + std::to_string(d.model_called) + " of " +
                     std::to_string(d.games) + " winners, " +
                     (of.called == 0 ? "as many as "
                                     : std::to_string(of.called < 0 ? -of.called : of.called) +
                                           (of.called < 0 ? " fewer than " : " more than ")) +
                     std::string(against) + " (95% interval " +
                     fixed_text(of.called_interval.low, 0) + " to " +
                     fixed_text(of.called_interval.high, 0) + ")";
  // The verdict is added when the interval contains zero, ends included. It tests the bounds as
  // stored, not as printed: a low bound of 0.3 prints as 0 at no decimals, yet does not bring the
  // verdict.
  if (of.called_interval.low <= 0 && of.called_interval.high >= 0) {
    text += ": no better than " + std::string(rule);
  }
  return text + ".";
}

// Goes through the baselines twice, first for the plain sentences and then for the detailed
// figures, so the conclusions stand together at the top. The resample count and the seed are
// printed from their constants so that the text follows a change to either.
std::string differences_text(const ChainDifferences& d) {
  std::string out;
  for (const Difference& of : d.of) out += wrapped(baseline_sentence(d, of), 78);
  out +=
      "\n"
      "Differences from each baseline (model minus baseline; 95% bootstrap intervals\n"
      "over weeks within seasons, " +
      std::string(kBootstrapResamples == 2000 ? "2,000" : std::to_string(kBootstrapResamples)) +
      " resamples, seed " + std::to_string(kBootstrapSeed) + "):\n";
  for (const Difference& of : d.of) {
    const std::string name(forecast_name(of.baseline));
    out += "  " + name + ":\n";
    out += "    called    " + signed_text(of.called, 0) + " " +
           interval_text(of.called_interval, 0) + "\n";
    out += "    Brier     " + signed_text(of.brier, 3) + " " + interval_text(of.brier_interval, 3) +
           "\n";
    // The difference and its interval have separate flags, so one can be missing while the other
    // is shown.
    out += "    log loss  " + (of.log_loss_defined ? signed_text(of.log_loss, 3) : "-") + " " +
           interval_text(of.log_loss_interval, 3) + "\n";
    // Games that both or neither called say nothing about which is better, so the total is the sum
    // of the two counts: 12 for the model and 9 for Elo print as "of 21".
    out += "    sign test, games just one called: model " + std::to_string(of.split.model) + ", " +
           name + " " + std::to_string(of.split.baseline) + " of " +
           std::to_string(of.split.model + of.split.baseline) + ", p " + fixed_text(of.sign_p, 4) +
           "\n";
  }
  return out;
}

namespace {

// Which of the model's two probabilities a block's Brier and log loss are of.
std::string_view probability_note(Forecast f) {
  if (f == Forecast::model) return " (its own probability, from a normal error of the margin)";
  if (f == Forecast::model_fit) return " (a logistic fit of the margin on the games before)";
  return "";
}

// The calibrated probability against the model's own, as a plain
// difference: the intervals are of the baselines, against the model's own.
std::string calibrated_text(const ChainRun& run) {
  const ForecastScore& model = run.all.of[index(Forecast::model)];
  const ForecastScore& fitted = run.all.of[index(Forecast::model_fit)];
  int unfitted = 0;
  // week_fits has one entry a week, while week_sums is flat with kForecasts entries a week, so w *
  // kForecasts is where week w begins and index() picks the forecast within it. The sum is of
  // games, not of weeks without a fit.
  for (std::size_t w = 0; w < run.week_fits.size(); ++w) {
    if (!run.week_fits[w]) {
      unfitted += run.week_sums[(w * kForecasts) + index(Forecast::model_fit)].games;
    }
  }
  // If just one side is infinite the difference is an infinity with a sign, which signed_text can
  // show; infinity less infinity has no value, hence the NaN test below.
  const double log_loss = fitted.log_loss - model.log_loss;  // NaN where both are infinite
  const std::string against =
      "The model, calibrated, against its own probability over the same games: called " +
      signed_text(fitted.called - model.called, 0) + ", Brier " +
      signed_text(fitted.brier - model.brier, 4) + ", log loss " +
      (std::isnan(log_loss) ? "infinite for both" : signed_text(log_loss, 4)) + " (no interval).";
  std::string fits = "No fit stood for " + std::to_string(unfitted) + " of the " +
                     std::to_string(fitted.games) + " games, which took the model's own";
  // The empty test must come first, as back() on an empty vector is undefined. If the last week
  // has no fit, the sentence ends without coefficients instead of quoting an older fit.
  if (!run.week_fits.empty() && run.week_fits.back()) {
    const MarginFit& last = *run.week_fits.back();
    fits += "; the last week's fit: a " + signed_text(last.intercept, 3) + ", b " +
            fixed_text(last.slope, 4) + " per point";
  }
  return "\n" + wrapped(against, 78) + wrapped(fits + ".", 78);
}

// `title` in the middle of a rule of dashes 21 columns wide.
std::string dashed(std::string_view title) {
  // Two columns go to the spaces around the title. "model" leaves 14 dashes, 7 on each side; where
  // the number is odd, the extra one goes to the right. A title may have at most 19 characters,
  // because the subtraction is unsigned.
  const std::size_t dashes = 21 - (title.size() + 2);
  return std::string(dashes / 2, '-') + " " + std::string(title) + " " +
         std::string(dashes - (dashes / 2), '-');
}

// The calibration of every probabilistic forecast over the chain, two
// side by side; the certain picks by the share won at 1 and at 0.
std::string chain_calibration_text(const ChainRun& run) {
  const auto bins_of = [&run](Forecast f) { return chain_calibration(run, f); };
  std::string out =
      "\n"
      "Calibration over every game of the chain: the home team's win probability in\n"
      "bins of 10%, against the share of the bin's games the home team won (a tie\n"
      "half):\n";
  const std::pair<Forecast, Forecast> pairs[] = {{Forecast::model, Forecast::model_fit},
                                                 {Forecast::elo, Forecast::home_share}};
  for (const auto& [left, right] : pairs) {
    const Calibration a = bins_of(left);
    const Calibration b = bins_of(right);
    out += "              " + dashed(forecast_name(left)) + "    " + dashed(forecast_name(right)) +
           "\n" + "  bin           games  forecast    won    games  forecast    won\n";
    // Both sides have the same type and the same bins, so one index serves for both. Labels run
    // from "0-10%" upward and are filled with spaces to ten columns, the longest, "90-100%",
    // taking three.
    for (std::size_t i = 0; i < a.size(); ++i) {
      const std::string bin = std::to_string(i * 10) + "-" + std::to_string(i * 10 + 10) + "%";
      out += "  " + bin + std::string(10 - bin.size(), ' ') + calibration_cells(a[i]) + " " +
             calibration_cells(b[i]) + "\n";
    }
  }
  std::string certain = "Taken as certain:";
  // These two give probabilities of just 1 or 0, so a table of ten bins would be nearly empty.
  // Only the last bin, which holds the 1s, and the first, which holds the 0s, are read.
  for (const Forecast f : {Forecast::home, Forecast::record}) {
    const Calibration bins = bins_of(f);
    const auto at = [](const char* p, const CalibrationBin& bin) {
      // An empty bin has no share won to quote, so it reads "in none". Both returns must be
      // std::string, since the lambda's return type is deduced from them.
      if (bin.games == 0) return std::string(" at ") + p + " in none";
      return std::string(" at ") + p + " in " + std::to_string(bin.games) +
             (bin.games == 1 ? " game" : " games") + ", won " + fixed_text(bin.won, 3);
    };
    certain += std::string(f == Forecast::home ? "" : ";") + " " + std::string(forecast_name(f)) +
               at("1", bins.back()) + "," + at("0", bins.front());
  }
  return out + wrapped(certain + " (the share the home team won).", 78);
}

}  // namespace

// Puts the conclusions first: the differences from the baselines, then the calibrated model
// against its own probability, then a block of seasons for each forecast, the calibration and the
// notes. The notes describe the methods in fixed words, so a change to how a forecast or an
// interval is computed needs a matching change there.
std::string seasons_table(const ChainRun& run, const ChainDifferences& d,
                          const std::string& title) {
  std::string out = title + "\n\n" + differences_text(d) + calibrated_text(run);
  for (const Forecast forecast : kForecastOrder) {
    const std::size_t f = index(forecast);
    out += "\n" + std::string(forecast_name(forecast)) + std::string(probability_note(forecast)) +
           (forecast_is_certain(forecast) ? " (its pick taken as certain)*" : "") + ":\n";
    out += "  season  games  called   error  favourites  covered   Brier  log loss\n";
    // The calibrated model gets dashes here too, though it starts from the same margin, since its
    // error and covered counts would only repeat the model's.
    const bool margins = forecast == Forecast::model;
    for (const SeasonScores& season : run.seasons) {
      out += score_row(std::to_string(season.year), season.of[f], margins);
    }
    // The closing row comes from the chain's own totals and is not added up from the season rows
    // above.
    out += score_row("all", run.all.of[f], margins);
  }
  out += chain_calibration_text(run);
  out +=
      "\n"
      "called: winners called (the model's as the week's results report counts them;\n"
      "a baseline's pick called when the picked team won); error: mean absolute error\n"
      "of the predicted margin; covered: the favourite won by more than its predicted\n"
      "margin, of the games with one. Only the model predicts a margin. Brier and log\n"
      "loss (natural) are of the home team's win probability, a tie half a win.\n"
      "home team: always the team the schedule lists as home; better record: the\n"
      "team with the better win share in the season so far, ties to the home team;\n"
      "Elo: carried from season to season, moved toward 1505 between them; home win\n"
      "share: the home teams' win share in all earlier games of the chain, counted as\n"
      "if a tie came first (1/2 before any game), the home team picked at 1/2 or more.\n"
      "model: its probability from a normal error of the predicted margin, the error\n"
      "SD fitted on the season's games before the week; model, calibrated: the same\n"
      "margin m as 1 / (1 + exp(-(a + b m))), a and b of greatest likelihood on every\n"
      "game of the chain before the week, the home team picked at 1/2 or more. Where\n"
      "no fit stands (before any game; games all won alike, margins all equal, or\n"
      "every favourite winning, which leave the fit without end), the model's own.\n"
      "The differences from the baselines are of the model's own probability.\n"
      "* Takes its pick as certain (probability 1 or 0): a single miss makes its log\n"
      "loss infinite, shown as inf.\n"
      "Differences: a resample draws, season by season, as many of its weeks as it\n"
      "has, with replacement. A log loss difference is -inf where only the baseline's\n"
      "loss is infinite. The sign test: of the games where just one of the two called\n"
      "the winner, how many each called, and the two-sided exact binomial p (1/2).\n";
  return out;
}

// Lists the forecasts season by season in kForecastOrder, then once more for the whole chain.
// Those last records have "all" in the season field, so a reader cannot take that column as a
// number throughout.
std::string seasons_csv(const ChainRun& run) {
  std::string out =
      "season,forecast,games,called,mean_absolute_error,favourites,covered,brier,log_loss\r\n";
  for (const SeasonScores& season : run.seasons) {
    for (const Forecast f : kForecastOrder) {
      out += score_fields(std::to_string(season.year), f, season.of[index(f)]);
    }
  }
  for (const Forecast f : kForecastOrder) out += score_fields("all", f, run.all.of[index(f)]);
  return out;
}

// Shows the model beside the three baselines week by week, then over the season. The arrays in
// `baselines` are read by position, so their order has to be that of the headings: home, record,
// Elo.
std::string baselines_table(const Backtest& b, const BaselineRun& baselines) {
  const EloSettings& elo = baselines.elo_settings;
  std::string out = "The model against baselines over the same " + std::to_string(b.season.games) +
                    " games, winners called:\n";
  out += baselines_row("week", "model", {"home", "record", "Elo"});
  for (std::size_t w = 0; w < b.weeks.size(); ++w) {
    std::array<std::string, 3> called;
    for (std::size_t n = 0; n < called.size(); ++n) {
      // A baseline may have fewer weeks than the backtest; the bound is tested before the element
      // is read, and a missing week shows a dash.
      called[n] =
          w < baselines.weeks[n].size() ? std::to_string(baselines.weeks[n][w].called) : "-";
    }
    out +=
        baselines_row(std::to_string(b.weeks[w].week), std::to_string(b.weeks[w].called), called);
  }
  std::array<std::string, 3> called, brier, error;
  for (std::size_t n = 0; n < called.size(); ++n) {
    called[n] = std::to_string(baselines.season[n].called);
    brier[n] = figure(baselines.season[n].brier, 3, baselines.season[n].games > 0);
    error[n] = "-";
  }
  const bool any = b.season.games > 0;
  out += baselines_row("season", std::to_string(b.season.called), called);
  out += baselines_row("Brier", figure(b.season.brier, 3, any), brier);
  out += baselines_row("error", figure(b.season.mean_absolute_error, 2, any), error);
  out +=
      "\n"
      "home: always the home team; record: the team with the better win share so far\n"
      "(a tie half a win), ties to the home team; Elo: a rating moved by each game's\n"
      "result, its margin weighing as ln(margin + 1). Only the model predicts a\n"
      "margin, so only it has an error. The Brier score of home and record takes\n"
      "their pick as certain; Elo's is of its win probability.\n"
      "Elo: every team from " +
      points_text(static_cast<float>(elo.start)) + ", home " +
      points_text(static_cast<float>(elo.home)) + ", K " + points_text(static_cast<float>(elo.k)) +
      ".\n";

  // The pair is unpacked by position, the model's bins first, which must agree with the headings
  // printed below.
  const auto [model, elo_bins] = calibrations(b, baselines);
  out +=
      "\n"
      "Calibration: the home team's win probability in bins of 10%, against the share\n"
      "of the bin's games the home team won (a tie half):\n"
      "              ------- model -------    -------- Elo --------\n"
      "  bin           games  forecast    won    games  forecast    won\n";
  for (std::size_t i = 0; i < model.size(); ++i) {
    const std::string bin = std::to_string(i * 10) + "-" + std::to_string(i * 10 + 10) + "%";
    out += "  " + bin + std::string(10 - bin.size(), ' ') + calibration_cells(model[i]) + " " +
           calibration_cells(elo_bins[i]) + "\n";
  }
  return out;
}

std::string parameters_text(const Parameters& p) {
  return "home advantage " + points_text(p.home_advantage) + ", rate " +
         points_text(p.adjustment_rate) + ", cap " + points_text(p.margin_limit);
}

std::string figures_table(const Backtest& b, const std::string& title) {
  std::string out = title + "\n" + parameters_text(b.parameters) + "\n\n";
  out += "  week  games  called   error  favourites  covered   Brier  error SD\n";
  for (const Figures& f : b.weeks) out += figures_row(std::to_string(f.week), f);
  out += figures_row("season", b.season);
  out +=
      "\n"
      "called: winners called, as the week's results report counts them; error: mean\n"
      "absolute error of the predicted margin; covered: the favourite won by more than\n"
      "its predicted margin (of the games with a favourite); Brier: of the home team's\n"
      "win probability, from a normal error of the margin whose standard deviation\n"
      "(error SD, in points) is fitted on the games before the week, " +
      fixed_text(kPriorMarginSpread, 1) + " before any.\n";
  return out;
}

// Sets the best grid point, chosen with the whole season's results known, against predictions
// whose parameters were chosen from earlier weeks alone. The first figure flatters the model, and
// the gap between the two shows by how much.
std::string rolling_table(const Tuning& t) {
  const RollingTuning& r = t.rolling;
  const Figures& season = r.predictions.season;
  std::string out =
      "\nOut of sample: each week predicted with the point of lowest error on the weeks\n"
      "before it, its season rebuilt from week 1 (week 1 with the built-in parameters):\n";
  if (!t.by_error.empty()) {
    // by_error holds positions in t.points, not scores, with the best first. The enclosing test
    // covers an empty ranking, where there is no first entry to read.
    const Score& best = t.points[static_cast<std::size_t>(t.by_error[0])].score;
    out += "  in sample, the best point:  error " + fixed_text(best.mean_absolute_error, 3) + ", " +
           std::to_string(best.called) + " winners called, Brier " + fixed_text(best.brier, 3) +
           "\n";
  }
  out += "  out of sample, week by week: error " + fixed_text(season.mean_absolute_error, 3) +
         ", " + std::to_string(season.called) + " winners called, Brier " +
         fixed_text(season.brier, 3) +
         (r.ok ? "" : " (the weeks before a value went beyond single precision)") + "\n";
  out += "  week   home   rate   cap   error  called   Brier\n";
  // The parameters and the predictions are matched by position, so the loop stops at the end of
  // the shorter list.
  for (std::size_t w = 0; w < r.used.size() && w < r.predictions.weeks.size(); ++w) {
    const Parameters& p = r.used[w];
    const Figures& f = r.predictions.weeks[w];
    out += padded(std::to_string(f.week), 6) + padded(points_text(p.home_advantage), 7) +
           padded(points_text(p.adjustment_rate), 7) + padded(points_text(p.margin_limit), 6) +
           padded(fixed_text(f.mean_absolute_error, 3), 8) + padded(std::to_string(f.called), 8) +
           padded(fixed_text(f.brier, 3), 8) + "\n";
  }
  return out;
}

std::string tuning_table(const Tuning& t, std::size_t best) {
  std::string out = "Tuning: " + std::to_string(t.points.size()) + " seasons\n";
  const std::string header = " rank   home   rate   cap   error  called   Brier\n";
  out += "\nLowest mean absolute error:\n" + header;
  // `best` is the most rows to show; a smaller grid gives fewer. Ranks here are places in the
  // list, so points with equal scores still get different numbers, unlike the rank of the built-in
  // parameters below.
  for (std::size_t i = 0; i < std::min(best, t.by_error.size()); ++i) {
    out += point_row(i + 1, t.points[static_cast<std::size_t>(t.by_error[i])]);
  }
  out += "\nMost winners called:\n" + header;
  for (std::size_t i = 0; i < std::min(best, t.by_called.size()); ++i) {
    out += point_row(i + 1, t.points[static_cast<std::size_t>(t.by_called[i])]);
  }
  // A rank is one more than the grid's points that do better.
  out += "\nBuilt-in parameters (" + parameters_text(kBuiltInParameters) + "):\n  error " +
         fixed_text(t.builtin.mean_absolute_error, 3) + ", rank " +
         std::to_string(t.builtin_rank_by_error) + " of the grid's " +
         std::to_string(t.points.size()) + "; " + std::to_string(t.builtin.called) +
         " winners called, rank " + std::to_string(t.builtin_rank_by_called) + "\n";
  out += rolling_table(t);
  return out;
}

std::string games_csv(const Backtest& b, const BaselineRun& baselines) {
  std::string out =
      "week,home,away,predicted_margin,home_win_probability,real_margin,called,covered";
  // The header takes its baseline columns from kBaselines, while the rows below follow the order
  // of baselines.games[i]; the two orders must agree or the values land under the wrong names.
  for (const Baseline base : kBaselines) out += "," + std::string(baseline_column(base));
  out += ",elo_probability\r\n";
  for (std::size_t i = 0; i < b.games.size(); ++i) {
    const GameForecast& g = b.games[i];
    // Team names go through csv_field because a name could hold a comma or a quote; the numeric
    // fields need no such care.
    out += std::to_string(g.week) + "," + csv_field(b.league->team(g.home).name) + "," +
           csv_field(b.league->team(g.away).name) + "," + points_text(g.predicted) + "," +
           fixed_text(g.probability, 4) + "," + points_text(g.actual) + "," +
           (g.called ? "1" : "0") + "," + (g.covered ? "1" : "0");
    if (i < baselines.games.size()) {
      for (const BaselineCall& c : baselines.games[i]) out += c.called ? ",1" : ",0";
      out += "," + fixed_text(baselines.games[i][index(Baseline::elo)].probability, 4);
    } else {
      // Four empty fields, for the three baselines and Elo's probability, keep the record as long
      // as the header. Another baseline would need another comma here.
      out += ",,,,";
    }
    out += "\r\n";
  }
  return out;
}

// Lists the points in the grid's own order, not by rank. A point whose score is not ok keeps its
// parameters but has its three results left empty, so it cannot be taken for a score of zero.
std::string grid_csv(const Tuning& t) {
  std::string out = "home_advantage,rate,cap,winners_called,mean_absolute_error,brier\r\n";
  for (const GridPoint& p : t.points) {
    out +=
        points_text(p.parameters.home_advantage) + "," + points_text(p.parameters.adjustment_rate) +
        "," + points_text(p.parameters.margin_limit) + "," +
        (p.score.ok
             ? std::to_string(p.score.called) + "," + fixed_text(p.score.mean_absolute_error, 6) +
                   "," + fixed_text(p.score.brier, 6)
             : std::string(",,")) +
        "\r\n";
  }
  return out;
}

}  // namespace football

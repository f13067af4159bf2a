/* The floor of the tuning: the arithmetic of a grid over a chain of
 * seasons and nothing else, as plainly as C has it, for the benchmark to
 * set football-backtest's --seasons --tune beside.
 *
 *   grid_floor GAMES.TXT
 *
 * GAMES.TXT is what make_seasons writes: a line a game, "season week home
 * away home_margin neutral". Every point of the default grid (home advantage
 * 0 to 6 by 0.5, rate 0.01 to 0.2 by 0.01, cap 5 to 40 by 5, carry 0.1 to 1
 * by 0.1) runs the whole chain from ratings of 10: each season's ratings
 * carried toward their mean by the carry, each week's predictions from the
 * ratings at its start with the home advantage, each game's rating update
 * and its error and winner called, summed per season. It prints the point
 * of lowest error and a checksum of every sum, so that nothing can be left
 * out by the compiler. One thread: the figure is one core's. */

#include <math.h>
#include <stdio.h>
#include <stdlib.h>

#define MAX_TEAMS 33
#define MAX_SEASONS 64

struct game {
  int season, week, home, away, neutral;
  float margin;
};

static float sign_of(float v) { return v > 0 ? 1.0f : (v < 0 ? -1.0f : 0.0f); }

int main(int argc, char **argv) {
  if (argc != 2) {
    fprintf(stderr, "usage: %s GAMES.TXT\n", argv[0]);
    return 2;
  }
  FILE *in = fopen(argv[1], "r");
  if (!in) {
    perror(argv[1]);
    return 1;
  }
  size_t count = 0, room = 1024;
  struct game *games = malloc(room * sizeof *games);
  struct game g;
  int margin;
  while (games &&
         fscanf(in, "%d %d %d %d %d %d", &g.season, &g.week, &g.home, &g.away, &margin,
                &g.neutral) == 6) {
    if (g.season < 0 || g.season >= MAX_SEASONS || g.home < 1 || g.home >= MAX_TEAMS ||
        g.away < 1 || g.away >= MAX_TEAMS) {
      fprintf(stderr, "%s: a game out of range\n", argv[1]);
      return 1;
    }
    g.margin = (float)margin;
    if (count == room) games = realloc(games, (room *= 2) * sizeof *games);
    if (games) games[count++] = g;
  }
  fclose(in);
  if (!games || count == 0) {
    fprintf(stderr, "%s: no games\n", argv[1]);
    return 1;
  }
  const int seasons = games[count - 1].season + 1;
  int teams = 0;
  for (size_t i = 0; i < count; ++i) {
    if (games[i].home > teams) teams = games[i].home;
    if (games[i].away > teams) teams = games[i].away;
  }

  double best_error = 0, checksum = 0;
  long best = -1, point = 0;
  double error[MAX_SEASONS];
  int called[MAX_SEASONS];
  for (int h = 0; h <= 12; ++h) {
    const float home = (float)(h * 0.5);
    for (int r = 1; r <= 20; ++r) {
      const float rate = (float)(r * 0.01);
      for (int c = 1; c <= 8; ++c) {
        const float cap = (float)(c * 5.0);
        for (int k = 1; k <= 10; ++k, ++point) {
          const float carry = (float)(k * 0.1);
          float rating[MAX_TEAMS], start[MAX_TEAMS];
          for (int t = 1; t <= teams; ++t) rating[t] = 10;
          int season = -1, week = -1;
          for (size_t i = 0; i < count; ++i) {
            const struct game *x = &games[i];
            if (x->season != season) {
              season = x->season;
              week = -1;
              error[season] = 0;
              called[season] = 0;
              if (season > 0) {
                float mean = 0;
                for (int t = 1; t <= teams; ++t) mean += rating[t];
                mean /= (float)teams;
                for (int t = 1; t <= teams; ++t) rating[t] += (1 - carry) * (mean - rating[t]);
              }
            }
            if (x->week != week) {
              week = x->week;
              for (int t = 1; t <= teams; ++t) start[t] = rating[t];
            }
            const float predicted = (start[x->home] + (x->neutral ? 0 : home)) - start[x->away];
            float capped = x->margin;
            if (capped < -cap) capped = -cap;
            if (capped > cap) capped = cap;
            called[season] += sign_of(x->margin) == sign_of(predicted);
            error[season] += fabs((double)x->margin - predicted);
            rating[x->home] += (capped - predicted) * rate;
            rating[x->away] += (predicted - capped) * rate;
          }
          double total = 0;
          for (int s = 0; s < seasons; ++s) {
            total += error[s];
            checksum += error[s] + called[s];
          }
          if (best < 0 || total < best_error) {
            best = point;
            best_error = total;
          }
        }
      }
    }
  }
  printf("%ld points x %d seasons: best point %ld, error %.3f, checksum %.6g\n", point, seasons,
         best, best_error / (double)count, checksum);
  free(games);
  return 0;
}

// Prints the replies of one week's run, one per line, for the benchmark.
// The same replies the whole-run tests type, so the benchmark drives the
// program along a path the tests know to work.
//
//   make_script WEEK [--init] [--copy NAME]...
//
// --init answers yes to typing the first ratings (week 1 only); every
// --copy asks for one printed copy under NAME; without one it is a screen
// run with its pauses.

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "season_script.h"

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: %s WEEK [--init] [--copy NAME]...\n", argv[0]);
    return 2;
  }
  football::WeekOptions o = football::week_options(std::atoi(argv[1]));
  for (int i = 2; i < argc; ++i) {
    if (std::strcmp(argv[i], "--init") == 0) {
      o.initialise = true;
    } else if (std::strcmp(argv[i], "--copy") == 0 && i + 1 < argc) {
      o.copy_names.push_back(argv[++i]);
    } else {
      std::fprintf(stderr, "%s: unknown argument %s\n", argv[0], argv[i]);
      return 2;
    }
  }
  for (const std::string& reply : football::week_script(o)) std::printf("%s\n", reply.c_str());
  return 0;
}

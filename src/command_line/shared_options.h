#pragma once
// The options several commands share, recognised, read and checked here
// alone, so that each means the same and says the same wherever it is
// taken: --dir DIR, --season YEAR, --first-rating R, --first-ratings FILE,
// --new-team-rating R. Each takes a value (command_line/command_line.h).

#include <optional>
#include <string>
#include <string_view>

namespace football {

// Where a command keeps the shared options it takes; nullptr for one it
// does not take, which is then an unknown option to it.
struct SharedOptions {
  std::string* dir = nullptr;                    // the season's files; not empty
  std::optional<float>* first_rating = nullptr;  // a number as a typed reply reads it
  std::string* first_ratings_file = nullptr;     // not empty
  int* season = nullptr;                         // a year of four digits, 1000 to 9998
  // The rating a team new to the league starts from, where ratings are
  // carried from the season before.
  std::optional<float>* new_team_rating = nullptr;
};

// Whether `name` ("--dir") is a shared option the command takes.
bool takes_shared_option(const SharedOptions& options, std::string_view name);

// Sets the shared option `name`, one the command takes, to `value`; the
// reason it cannot be ("--dir wants a directory"), or "".
std::string set_shared_option(const SharedOptions& options, std::string_view name,
                              const std::string& value);

// The reason the shared options given cannot go together ("give
// --first-rating or --first-ratings, not both"), or "".
std::string check_shared_options(const SharedOptions& options);

// Why the directory of --dir cannot be worked in, or "" when it can, as
// every command says it: "cannot use the directory DIR: there is no such
// directory" (or "...: it is a file, not a directory", or the system's
// words).
std::string directory_refusal(const std::string& dir);

}  // namespace football

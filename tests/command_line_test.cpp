/*
 * Checks how a command's arguments become flags, option values and operands, and what is said of a
 * line that cannot be taken. walk() builds rules that write into a Line, lets walk_command_line
 * read the arguments and, if that found no fault, has check_shared_options look at the shared
 * values. The tests compare the Line it returns, with a Kind choosing which rules differ from the
 * usual ones. The last test needs no command line: it asks directory_refusal about paths in and
 * outside a scratch directory.
 */
#include "command_line/command_line.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "command_line/shared_options.h"
#include "temp_dir.h"

namespace football {
namespace {

// A made-up command: the flag --all, its own --name, the shared options,
// and the rules a case asks for.
struct Line {
  bool all = false;
  std::string name;
  std::string dir = ".";
  // Optional, so that a line without the option can be told from one that gives a rating of 0.
  std::optional<float> first_rating;
  std::string first_ratings_file;
  std::vector<std::string> operands;
  // Empty when the line was accepted; otherwise the message of the first check that failed.
  std::string error;
};

// usual leaves the rules as walk() first builds them; each of the others switches some of them.
enum class Kind { usual, no_operands, program, no_first_ratings };

// The rules point into the local Line and the setter captures it by reference, so they must not be
// used after this function returns.
Line walk(const std::vector<std::string>& args, Kind kind = Kind::usual) {
  Line line;
  CommandLineRules rules{.flags = {{"--all", &line.all}},
                         .shared = {.dir = &line.dir,
                                    .first_rating = &line.first_rating,
                                    .first_ratings_file = &line.first_ratings_file},
                         .takes_value = [](std::string_view name) { return name == "--name"; },
                         .set =
                             [&](std::string_view, const std::string& value) {
                               // The returned text is the error, and an empty one means the value
                               // was taken. The option's name can be ignored because takes_value
                               // accepts --name alone, and the shared options are stored through
                               // their pointers.
                               if (value == "bad") return std::string("--name is bad");
                               line.name = value;
                               return std::string();
                             }};
  if (kind == Kind::no_operands) {
    rules.takes_operands = false;
    // Makes "--name=" fail in the same words as a "--name" with nothing after it.
    rules.empty_value_is_missing = true;
  } else if (kind == Kind::program) {
    rules.takes_operands = false;
    rules.double_dash_ends_options = false;
    // An option at the end of the line gets an empty value instead of an error. A last "--name"
    // therefore passes, while a last "--dir" is refused afterwards by the shared check, with
    // "wants a directory".
    rules.missing_value_is_empty = true;
  } else if (kind == Kind::no_first_ratings) {
    // A null pointer takes the option out of the command, so it is then refused as unknown.
    rules.shared.first_rating = nullptr;
    rules.shared.first_ratings_file = nullptr;
  }
  line.error = walk_command_line(args, rules, line.operands);
  // Run only after a clean walk: otherwise its result, empty when the shared values are fine,
  // would replace the walk's error.
  if (line.error.empty()) line.error = check_shared_options(rules.shared);
  return line;
}

TEST(CommandLine, OptionsAnywhereValuesInBothFormsOperandsInOrder) {
  // A lone "-" is an operand wherever it stands. After "--" everything is one, so the second
  // "--name" is not read as an option that lacks its value.
  const Line line = walk({"a", "--name=x", "--all", "-", "--dir", "d", "--", "--name", "-"});
  EXPECT_EQ(line.error, "");
  EXPECT_TRUE(line.all);
  EXPECT_EQ(line.name, "x");
  EXPECT_EQ(line.dir, "d");
  EXPECT_EQ(line.operands, (std::vector<std::string>{"a", "-", "--name", "-"}));
  // A value may look like an option, and "=" splits at the first one only.
  EXPECT_EQ(walk({"--name", "--all"}).name, "--all");
  // The word was used up as the value of --name, so the flag must stay unset.
  EXPECT_FALSE(walk({"--name", "--all"}).all);
  EXPECT_EQ(walk({"--dir=a=b"}).dir, "a=b");
}

// Only the first fault is reported: in "--bogus=1 --name" the missing value further on goes
// unmentioned. An unknown option is named without its "=value", and a flag given a value, as in
// "--all=1", counts as unknown too.
TEST(CommandLine, ABadLineSaysWhyAtTheFirstFault) {
  const struct {
    std::vector<std::string> args;
    Kind kind;
    std::string error;
  } cases[] = {
      {{"--bogus=1", "--name"}, Kind::usual, "unknown option '--bogus'"},
      {{"-x"}, Kind::usual, "unknown option '-x'"},
      {{"--all=1"}, Kind::usual, "unknown option '--all'"},
      {{"--name"}, Kind::usual, "--name wants a value"},
      {{"--name=bad", "--bogus"}, Kind::usual, "--name is bad"},
      {{"--name="}, Kind::usual, ""},
      // A command without operands refuses one where it stands.
      {{"a", "--bogus"}, Kind::no_operands, "unexpected argument 'a'"},
      {{"--", "-"}, Kind::no_operands, "unexpected argument '-'"},
      {{"--"}, Kind::no_operands, ""},
      {{"--name="}, Kind::no_operands, "--name wants a value"},
      {{"--dir", ""}, Kind::no_operands, "--dir wants a value"},
      // The program's own line: "--" is an option it does not know.
      {{"--", "a"}, Kind::program, "unknown option '--'"},
      {{"--dir"}, Kind::program, "--dir wants a directory"},
      {{"--name"}, Kind::program, ""},
  };
  for (const auto& c : cases) {
    // The arguments joined again, so that a failure shows which line it was.
    std::string line;
    for (const std::string& a : c.args) line += " " + a;
    EXPECT_EQ(walk(c.args, c.kind).error, c.error) << line;
  }
}

// The accepted forms follow from how the number is read: "1 0" loses its blank and gives 10, &H10
// is hexadecimal for 16, and 1D1 is 1 times 10 to the first. 1e39 is well formed but beyond the
// largest float, about 3.4e38, and is refused as no number.
TEST(SharedOptions, EachIsReadAndCheckedTheSameWherever) {
  const struct {
    std::vector<std::string> args;
    Kind kind;
    std::string error;
    // Left empty in the rows of refused lines, where it is not compared.
    std::optional<float> first_rating;
  } cases[] = {
      {{"--dir"}, Kind::usual, "--dir wants a value", {}},
      {{"--dir="}, Kind::usual, "--dir wants a directory", {}},
      {{"--dir", ""}, Kind::usual, "--dir wants a directory", {}},
      {{"--first-rating", "12.5"}, Kind::usual, "", 12.5f},
      {{"--first-rating=-3"}, Kind::usual, "", -3.0f},
      // As a typed reply reads it: blanks ignored, hex, an exponent.
      {{"--first-rating", " 1 0 "}, Kind::usual, "", 10.0f},
      {{"--first-rating=&H10"}, Kind::usual, "", 16.0f},
      {{"--first-rating", "1D1"}, Kind::usual, "", 10.0f},
      {{"--first-rating", "ten"}, Kind::usual, "--first-rating wants a number, not 'ten'", {}},
      {{"--first-rating", "1,5"}, Kind::usual, "--first-rating wants a number, not '1,5'", {}},
      {{"--first-rating", "1e39"}, Kind::usual, "--first-rating wants a number, not '1e39'", {}},
      // An empty reply reads as 0; an empty value is no number.
      {{"--first-rating="}, Kind::usual, "--first-rating wants a number, not ''", {}},
      {{"--first-rating"}, Kind::usual, "--first-rating wants a value", {}},
      {{"--first-ratings="}, Kind::usual, "--first-ratings wants a file", {}},
      {{"--first-rating", "1", "--first-ratings", "f"},
       Kind::usual,
       "give --first-rating or --first-ratings, not both",
       {}},
      {{"--first-ratings=f", "--first-rating=1"},
       Kind::usual,
       "give --first-rating or --first-ratings, not both",
       {}},
      {{"--first-rating", "1"}, Kind::no_first_ratings, "unknown option '--first-rating'", {}},
      {{"--first-ratings", "f"}, Kind::no_first_ratings, "unknown option '--first-ratings'", {}},
  };
  for (const auto& c : cases) {
    std::string line;
    for (const std::string& a : c.args) line += " " + a;
    const Line parsed = walk(c.args, c.kind);
    EXPECT_EQ(parsed.error, c.error) << line;
    // What a refused line leaves in the rating is not checked: where both options are given, the
    // number itself is valid and only the pair is refused.
    if (c.error.empty()) {
      EXPECT_EQ(parsed.first_rating, c.first_rating) << line;
    }
  }
  // Neither the file nor the directory is made here, yet the line is accepted: the names are kept
  // as given, and whether they can be used is a separate question.
  const Line file = walk({"--first-ratings", "f.csv", "--dir=season"});
  EXPECT_EQ(file.error, "");
  EXPECT_EQ(file.first_ratings_file, "f.csv");
  EXPECT_EQ(file.dir, "season");
  EXPECT_FALSE(file.first_rating.has_value());
}

}  // namespace
}  // namespace football

namespace football {
namespace {

// Every command that takes --dir says the same of a directory it cannot
// work in: the directory as given, and what is in its place.
TEST(SharedOptions, ADirectoryThatCannotBeUsedIsNamedWithWhatItIs) {
  const ScratchDir dir;
  // A plain file, used both as the directory itself and as a step on the way to a deeper one.
  write_bytes(dir / "file", "x");
  const std::string d = dir.path().string();
  struct Case {
    std::string dir;
    // Empty for a directory that can be used.
    std::string refusal;
  };
  // A missing step on the path reads the same as a missing last name. A path that leads through a
  // file instead ends in the system's own words, "Not a directory". /dev/null exists but is
  // neither a directory nor a regular file, so it gets a sentence of its own.
  const Case cases[] = {
      {d, ""},
      {d + "/file", "cannot use the directory " + d + "/file: it is a file, not a directory"},
      {d + "/none", "cannot use the directory " + d + "/none: there is no such directory"},
      {d + "/none/deeper",
       "cannot use the directory " + d + "/none/deeper: there is no such directory"},
      {d + "/file/deeper", "cannot use the directory " + d + "/file/deeper: Not a directory"},
      {"/dev/null", "cannot use the directory /dev/null: it is not a directory"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(directory_refusal(c.dir), c.refusal) << c.dir;
  }
}

}  // namespace
}  // namespace football

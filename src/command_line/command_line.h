#pragma once
// The command line conventions every command shares: options before or
// after the operands, a value as the next argument or after "="
// (--dir=DIR), "--" ends the options, "-" alone is an operand. A command
// names its flags and its own options that take a value; the options
// several commands share are read here for it (command_line/shared_options.h).

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "command_line/shared_options.h"

namespace football {

// A flag's name ("--help") and what it sets.
struct CommandLineFlag {
  std::string_view name;
  bool* set;
};

struct CommandLineRules {
  std::vector<CommandLineFlag> flags = {};
  // The shared options the command takes, and where they go.
  SharedOptions shared = {};
  // Whether one of the command's own options takes a value; unset: it has
  // none.
  std::function<bool(std::string_view name)> takes_value = {};
  // Sets one of them to its value; the reason it cannot be, or "".
  std::function<std::string(std::string_view name, const std::string& value)> set = {};
  // A command that takes no operand refuses the first one where it stands
  // ("unexpected argument 'x'"), before the options after it are read.
  bool takes_operands = true;
  // Where "--" does not end the options, it is an unknown option.
  bool double_dash_ends_options = true;
  // An option last on the line is refused for want of its value ("--x
  // wants a value"); where this is set, it is given "" instead, and its own
  // check says what it wants.
  bool missing_value_is_empty = false;
  // Where this is set, an empty value ("--x=") is refused as a missing one.
  bool empty_value_is_missing = false;
};

// Walks `args`, the arguments after the program name, putting the operands
// in `operands`. The first reason the line is wrong ("unknown option
// '--x'"), or "".
std::string walk_command_line(const std::vector<std::string>& args, const CommandLineRules& rules,
                              std::vector<std::string>& operands);

}  // namespace football

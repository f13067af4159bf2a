#pragma once
// The command line conventions every command shares: options before or
// after the operands, a value as the next argument or after "="
// (--dir=DIR), "--" ends the options, "-" alone is an operand.

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace football {

// A flag's name ("--help") and what it sets.
struct CommandLineFlag {
  std::string_view name;
  bool* set;
};

struct CommandLineRules {
  std::vector<CommandLineFlag> flags;
  // Whether the option takes a value.
  std::function<bool(std::string_view name)> takes_value;
  // Sets the option to its value; the reason it cannot be, or "".
  std::function<std::string(std::string_view name, const std::string& value)> set;
};

// Walks `args`, the arguments after the program name, putting the operands
// in `operands`. The first reason the line is wrong ("unknown option
// '--x'"), or "".
std::string walk_command_line(const std::vector<std::string>& args, const CommandLineRules& rules,
                              std::vector<std::string>& operands);

}  // namespace football

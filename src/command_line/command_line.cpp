/*
 * Reads the arguments once from left to right and returns at the first error, with the operands
 * and options before it already stored. Each argument is tried as an operand, then as "--", as a
 * flag, and last as an option with a value.
 */
#include "command_line/command_line.h"

#include <algorithm>
#include <cstddef>
#include <optional>

namespace football {

std::string walk_command_line(const std::vector<std::string>& args, const CommandLineRules& rules,
                              std::vector<std::string>& operands) {
  bool options_end = false;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& arg = args[i];
    if (options_end || arg == "-" || !arg.starts_with("-")) {
      if (!rules.takes_operands) return "unexpected argument '" + arg + "'";
      operands.push_back(arg);
      continue;
    }
    if (arg == "--" && rules.double_dash_ends_options) {
      options_end = true;
      continue;
    }
    // The whole argument is compared, so "--help=x" does not match the flag "--help" and is looked
    // up as an option with a value.
    const auto flag = std::find_if(rules.flags.begin(), rules.flags.end(),
                                   [&](const CommandLineFlag& f) { return f.name == arg; });
    if (flag != rules.flags.end()) {
      *flag->set = true;
      continue;
    }
    const std::size_t equals = arg.find('=');
    // Split at the first "=": "--dir=a=b" gives the value "a=b". Without one, the count is npos
    // and the name is the whole argument.
    const std::string name = arg.substr(0, equals);
    const bool shared = takes_shared_option(rules.shared, name);
    // The function is tested before the call because calling an empty std::function throws.
    if (!shared && !(rules.takes_value && rules.takes_value(name))) {
      return "unknown option '" + name + "'";
    }
    std::optional<std::string> value;
    if (equals != std::string::npos) {
      value = arg.substr(equals + 1);
    } else if (i + 1 < args.size()) {
      // The next argument is taken whatever it looks like, even with a leading "-", and the loop
      // then skips it.
      value = args[++i];
    } else if (rules.missing_value_is_empty) {
      value = "";
    }
    if (!value || (value->empty() && rules.empty_value_is_missing)) return name + " wants a value";
    const std::string error =
        shared ? set_shared_option(rules.shared, name, *value) : rules.set(name, *value);
    if (!error.empty()) return error;
  }
  return {};
}

}  // namespace football

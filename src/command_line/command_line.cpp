#include "command_line/command_line.h"

#include <algorithm>
#include <cstddef>

namespace football {

std::string walk_command_line(const std::vector<std::string>& args, const CommandLineRules& rules,
                              std::vector<std::string>& operands) {
  bool options_end = false;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& arg = args[i];
    if (options_end || arg == "-" || !arg.starts_with("-")) {
      operands.push_back(arg);
      continue;
    }
    if (arg == "--") {
      options_end = true;
      continue;
    }
    const auto flag = std::find_if(rules.flags.begin(), rules.flags.end(),
                                   [&](const CommandLineFlag& f) { return f.name == arg; });
    if (flag != rules.flags.end()) {
      *flag->set = true;
      continue;
    }
    const std::size_t equals = arg.find('=');
    const std::string name = arg.substr(0, equals);
    std::string error;
    if (!rules.takes_value(name)) {
      error = "unknown option '" + name + "'";
    } else if (equals != std::string::npos) {
      error = rules.set(name, arg.substr(equals + 1));
    } else if (i + 1 < args.size()) {
      error = rules.set(name, args[++i]);
    } else {
      error = name + " wants a value";
    }
    if (!error.empty()) return error;
  }
  return {};
}

}  // namespace football

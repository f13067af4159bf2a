#pragma once
// The golden files in tests/golden: what the reports make of the processed
// week 1 of report_fixture.h, on the screen at each pause and in a printed
// copy.

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace football {

inline std::string read_golden(const std::string& name) {
  std::ifstream in(std::string(FOOTBALL_SOURCE_DIR) + "/tests/golden/" + name);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// The screens of a golden file, each introduced by a line "=== screen n".
inline std::vector<std::string> golden_screens(const std::string& name) {
  std::vector<std::string> screens;
  std::istringstream in(read_golden(name));
  std::string line;
  bool first_row = true;
  while (std::getline(in, line)) {
    if (line.rfind("=== ", 0) == 0) {
      screens.emplace_back();
      first_row = true;
    } else if (!screens.empty()) {
      if (!first_row) screens.back() += '\n';
      screens.back() += line;
      first_row = false;
    }
  }
  return screens;
}

// Printer bytes in the readable form of the golden files: "|" and a new line
// for each carriage return and line feed, "<FF>" for a form feed.
inline std::string readable_printer(const std::string& bytes) {
  std::string out;
  for (size_t i = 0; i < bytes.size(); ++i) {
    if (bytes[i] == '\r' && i + 1 < bytes.size() && bytes[i + 1] == '\n') {
      out += "|\n";
      ++i;
    } else if (bytes[i] == '\f') {
      out += "<FF>\n";
    } else {
      out += bytes[i];
    }
  }
  return out;
}

}  // namespace football

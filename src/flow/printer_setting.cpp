#include "flow/printer_setting.h"

#include <sys/stat.h>

#include <vector>

#include "league/parameters.h"
#include "storage/output_file.h"

namespace football {

std::string season_file_named_by(const char* printer_setting) {
  const std::string setting = printer_setting ? printer_setting : "";
  if (setting.empty() || setting.front() == '|') return {};
  const SeasonFiles names = season_files();
  std::vector<std::string> taken = names.save_targets();
  taken.push_back(names.journal);
  const auto slash = setting.find_last_of('/');
  const std::string directory = slash == std::string::npos ? "." : setting.substr(0, slash + 1);
  const std::string base = slash == std::string::npos ? setting : setting.substr(slash + 1);
  // A printer file that is not there yet can be a season's file only by
  // its name; one that is there is looked at once, not once per file.
  struct stat printer {};
  const bool there = ::stat(setting.c_str(), &printer) == 0;
  for (const std::string& name : taken) {
    struct stat file {};
    if (there && ::stat(name.c_str(), &file) == 0 && file.st_dev == printer.st_dev &&
        file.st_ino == printer.st_ino) {
      return name;
    }
    if (base == name && same_file(directory, ".")) return name;
  }
  return {};
}

}  // namespace football

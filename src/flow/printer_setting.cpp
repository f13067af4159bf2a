/*
 * Resolves the printer setting to a file name and asks the season file guard about it.
 */
#include "flow/printer_setting.h"

#include "console/printer_ports.h"
#include "storage/file_ops.h"
#include "storage/season_file_guard.h"

namespace football {

std::string printer_file_refusal(const char* printer_setting) {
  const std::string setting = printer_setting ? printer_setting : "";
  // Only a leading '|' marks a command: " |lpr" is checked as a file name.
  if (!setting.empty() && setting.front() == '|') return {};
  const std::string file = setting.empty() ? kDefaultPrintout : setting;
  const std::string taken = season_file_written_by(system_file_ops(), file, ".");
  if (taken.empty()) return {};
  // With nothing set, the refusal names the default file, not the variable.
  if (setting.empty()) return "the printer file " + file + " names the season's file " + taken;
  return "FOOTBALL_PRINTER names the season's file " + taken;
}

}  // namespace football

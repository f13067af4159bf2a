// football-import: the teams, schedule and results files of the seasons of
// a results file in its public form.

#include <iostream>
#include <string>
#include <vector>

#include "console/signals.h"
#include "console/standard_output.h"
#include "import/import_tool.h"
#include "storage/file_ops.h"

int main(int argc, char** argv) {
  football::hold_closed_standard_output();
  football::ignore_file_size_signal();
  football::ImportIo io{football::system_file_ops(), std::cout, std::cerr};
  return football::run_import(std::vector<std::string>(argv + 1, argv + argc), io);
}

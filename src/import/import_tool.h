#pragma once
// football-import: a results file in its public form made into the files a
// season other than 1985 runs from: for each season in it, its teams
// (TEAMyyyy.CSV), its schedule (SCHDyyyy.CSV) and its results (SCORyyyy.CSV).

#include <iosfwd>
#include <string>
#include <vector>

namespace football {

class FileOps;

inline constexpr int kImportOk = 0;
inline constexpr int kImportFailed = 1;  // a file that cannot be read, imported or saved
inline constexpr int kImportUsage = 2;   // a bad command line

struct ImportIo {
  FileOps& files;
  std::ostream& out;  // one line per season written
  std::ostream& err;  // one line "football-import: ..." for a failure
};

// `args` without the program name; the result is the exit status. The
// results file is named as from the current directory, the season's files
// are written in the directory of --dir.
int run_import(const std::vector<std::string>& args, ImportIo& io);

}  // namespace football

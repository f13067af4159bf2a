#pragma once
// The one guard of every output a person names (a table's CSV, a chart, a
// page, a printer file): it never lands on a file the season keeps or will
// keep, whatever name, link or case leads there.

#include <string>

namespace football {

class FileOps;

// The season's file that writing `path` would write, or "" when it writes
// none. `path` is followed through its symbolic links, a dangling one too,
// to the file a write would create or replace; a name on that way that is a
// season's file name (is_season_file_name in league/parameters.h) is one in
// any directory and any case. A file that is there is also compared, by
// device and inode, with each of the season's files in `season_directory`,
// so that another name or a hard link of one is found as well.
std::string season_file_written_by(FileOps& files, const std::string& path,
                                   const std::string& season_directory);

}  // namespace football

#pragma once
// Whether a save could write where it will, tried before the week is typed:
// a directory that may not be written, a read-only mount or a link into a
// missing directory is found then, not at the save after every score.

#include <string>
#include <vector>

#include "console/status.h"

namespace football {

class FileOps;

// Makes the temporary file a save would make for `path` (beside the file
// the path leads to through its links, created exclusive), and removes it
// again. It has the save's own name, so one left by a run killed in between
// is removed by the next start's recovery as any save's leftover is. A
// failure is the save's own message for it ("Disk Write Protect"), with the
// file and the system's words as its cause.
Status probe_save(FileOps& files, const std::string& path);

// probe_save of each directory `paths` lead to, once, with the first of
// them that leads there: the save writes each directory alike. On a
// failure `tried` is the path it was tried with.
Status probe_saves(FileOps& files, const std::vector<std::string>& paths, std::string& tried);

}  // namespace football

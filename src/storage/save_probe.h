#pragma once
// Whether a save could write where it will, tried before the week is typed:
// a directory that may not be written, a read-only mount or a link into a
// missing directory is found then, not at the save after every score.

#include <string>
#include <vector>

#include "console/status.h"

namespace football {

class FileOps;

// Tries each directory `paths` lead to through their links, once, the way a
// save writes it: makes the temporary file a save would make for the first
// of the paths that leads there (created exclusive) and removes it again.
// It has the save's own name, so one left by a run killed in between is
// removed by the next start's recovery as any save's leftover is. A failure
// is the save's own message for it ("Disk Write Protect"), with the file and
// the system's words as its cause, and `tried` the path it was tried with.
Status probe_saves(FileOps& files, const std::vector<std::string>& paths, std::string& tried);

}  // namespace football

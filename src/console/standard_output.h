#pragma once
// Standard output as the commands that write to it as they go (football's
// transcript, football-replay's lines) find it when they start.

namespace football {

// A standard output closed before the program started (">&-") is taken by
// /dev/null opened for reading only: no file the run opens gets its number,
// so no screen text can land in a data file, and every write to it fails
// (EBADF), to be reported as any other failed write.
void hold_closed_standard_output();

}  // namespace football

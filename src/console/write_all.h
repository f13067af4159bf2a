#pragma once
// The one loop that writes a whole buffer: the screen transcript, the
// printer, the data files and the history tool's outputs all go through it.

#include <unistd.h>

#include <cerrno>
#include <cstddef>
#include <string_view>

#include "console/signals.h"

namespace football {

// Writes every byte through `write_some`, a call with the contract of
// write(2), going on after short writes and interrupted calls. A call that
// takes nothing is a full device (ENOSPC): going on would loop for ever.
// False, with errno set, when a call fails, or is interrupted or cut short by
// a signal that ends the run.
template <typename WriteSome>
bool write_all(std::string_view bytes, WriteSome&& write_some) {
  while (!bytes.empty()) {
    const ssize_t written = write_some(bytes.data(), bytes.size());
    if (written < 0) {
      // A signal that ends the run also ends a write that could not go on
      // (a full pipe, a terminal that is not read): going on would hold
      // the run past it.
      if (errno == EINTR && pending_signal() == 0) continue;
      return false;
    }
    if (written == 0) {
      errno = ENOSPC;
      return false;
    }
    bytes.remove_prefix(static_cast<std::size_t>(written));
    // A signal that comes during a large write to a pipe cuts it short
    // instead of failing it; the rest would wait on the pipe again.
    if (!bytes.empty() && pending_signal() != 0) {
      errno = EINTR;
      return false;
    }
  }
  return true;
}

inline bool write_all(int fd, std::string_view bytes) {
  return write_all(bytes,
                   [fd](const char* data, std::size_t size) { return ::write(fd, data, size); });
}

}  // namespace football

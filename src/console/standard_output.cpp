/*
 * Fills a closed descriptor 1 with /dev/null; open takes the lowest free number, so dup2 is needed
 * only when 0 is closed too.
 */
#include "console/standard_output.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>

namespace football {

void hold_closed_standard_output() {
  if (::fcntl(STDOUT_FILENO, F_GETFD) != -1 || errno != EBADF) return;
  const int fd = ::open("/dev/null", O_RDONLY);
  if (fd < 0 || fd == STDOUT_FILENO) return;
  ::dup2(fd, STDOUT_FILENO);
  ::close(fd);
}

}  // namespace football

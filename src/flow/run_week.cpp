#include "flow/run_week.h"

#include "console/console.h"

namespace football {

void run_week(Console& con, FileOps&) {
  con.clear_screen();
}

}  // namespace football

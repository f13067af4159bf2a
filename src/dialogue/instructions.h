#pragma once

namespace football {

class Console;

// The page about the program, then the numbered team list on the screen or
// the printer if wanted.
void show_instructions(Console& con);

}  // namespace football

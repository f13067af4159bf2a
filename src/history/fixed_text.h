#pragma once
// Numbers with a fixed count of decimals, exactly as printf's "%.Nf" writes
// them.

#include <string>

namespace football {

// `value` with `decimals` decimals (0 to 3), as "%.*f" writes it.
std::string fixed_text(double value, int decimals);

// The same text appended to `out`.
void append_fixed_text(std::string& out, double value, int decimals);

}  // namespace football

#pragma once
// Numbers with a fixed count of decimals, exactly as printf's "%.Nf" writes
// them: the charts' coordinates, the backtest's figures and the history's
// table.

#include <string>

namespace football {

// `value` with `decimals` decimals (0 to 17), as "%.*f" writes it: every
// digit before the point, however many, and "nan", "inf" or "-inf" for a
// value that is not a finite number.
std::string fixed_text(double value, int decimals);

}  // namespace football
